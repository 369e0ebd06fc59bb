/*
 * Tests the sales report from end to end. Period words are turned into start dates and titles, and
 * SalesReportSummary figures are turned into report texts. The brief and detail layouts are filled
 * by PrepareSalesReport and run, and GenerateSalesReport is checked under its progress window and
 * on a reversed range. The selection dialog's controls, checks and preview are tested too. Every
 * test except the period-word pair builds an AnalysisFixture and reads its database and its
 * message log. Printed values are read back with printedTexts from a run's document.
 */
#include "AnalysisFixture.h"
#include "ControlFillers.h"
#include "DateBoxes.h"
#include "ProgressWindowProbe.h"
#include "ReportPeriod.h"
#include "ReportPreviewWidget.h"
#include "SalesReport.h"
#include "SalesReportSummary.h"
#include "WindowRegistry.h"
#include "frmReportPreview.h"
#include "frmReportSelectionSalesReport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

class TestSalesReport : public QObject
{
    Q_OBJECT

private slots:
    void periodWords_data();
    void periodWords();
    void totalsOfAPeriodIncludeBothBorders();
    void emptyValuesCaseByCase();
    void zeroRevenueKeepsTheReportsOwnRatioTexts();
    void briefReportPrintsTheFigures();
    void detailReportListsThePeriodInChosenOrder();
    void figuresAreReadUnderModalProgress();
    void unknownSortFieldKeepsTheDateOrder();
    void reversedRangeIsRefused();
    void dialogRefusesReversedRangeAndStaysOpen();
    void dialogReportsTheTypedPeriod();
    void dialogShowsTheControlsOfEachCriterion();
};

void TestSalesReport::periodWords_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("title");
    // Each row gives the word, the end date, the start date ReportPeriod::startDate must return,
    // and the SalesReportTitle. The "THIS WEEK" and "this quarter" rows show that case is ignored.
    QTest::newRow("today") << "Today"
                           << "2024/03/07"
                           << "2024/03/07"
                           << "Daily Sales Report";
    QTest::newRow("week, any case") << "THIS WEEK"
                                    << "2024/03/07"
                                    << "2024/03/01"
                                    << "Weekly Sales Report";
    QTest::newRow("month") << "This Month"
                           << "2024/03/31"
                           << "2024/03/01"
                           << "Monthly Sales Report";
    QTest::newRow("quarter") << "this quarter"
                             << "2024/03/31"
                             << "2023/12/31"
                             << "Quarterly Sales Report";
    QTest::newRow("year, leap") << "This Year"
                                << "2024/12/31"
                                << "2024/01/02"
                                << "Yearly Sales Report";
    // With no word, the start is empty and the title carries no period.
    QTest::newRow("no word") << ""
                             << "2024/03/07"
                             << ""
                             << "Sales Report";
}

void TestSalesReport::periodWords()
{
    QFETCH(QString, word);
    QFETCH(QString, end);
    QFETCH(QString, start);
    QFETCH(QString, title);
    // Both calls take only the texts, so no database is needed.
    QCOMPARE(ReportPeriod::startDate(word, end), start);
    QCOMPARE(SalesReportTitle(word), title);
}

void TestSalesReport::totalsOfAPeriodIncludeBothBorders()
{
    AnalysisFixture f;
    QVERIFY2(f.db.isValid(), qPrintable(f.db.error()));
    const auto s = SalesReportSummary::compute(f.db.main(), "2024/03/01", "2024/03/07");
    QVERIFY(s);
    // From 4 products, 3 transactions, 190.00 revenue and 110.00 profit: 4 / 3 = 1.33, 190 / 3 =
    // 63.33, 110 / 3 = 36.67, and 110 / 190 = 57.89 percent.
    const QList<QPair<QString, QString>> expected = {
        {"txtTotalRevenue", "190.00"},
        {"txtTotalProductCost", "80.00"},
        {"txtTotalProfit", "110.00"},
        {"txtTotalTax", "19.00"},
        {"txtTotalShippingAndHandling", "7.50"},
        {"txtTotalNumberOfProductSold", "4"},
        {"txtTotalNumberOfTransaction", "3"},
        {"txtNumberOfProductSoldPerTransaction", "1.33"},
        {"txtRevenuePerTransaction", "63.33"},
        {"txtProfitPerTransaction", "36.67"},
        {"txtPercentageProfit", "57.89"},
    };
    // texts() gives report field names paired with their texts, in this order.
    QCOMPARE(s->texts(), expected);
}

void TestSalesReport::emptyValuesCaseByCase()
{
    struct Case
    {
        const char* name;
        double subTotal; // of one invoice on 2024/05/01; < 0: no invoice
        double cost;
        double price;
        double quantity; // of its one line; 0: no line
        QStringList texts;
    };
    // With no invoice, all eleven texts are empty. Zero revenue gives only seven pairs, with no
    // ratio entries at all. With no line, the product count, products per transaction, profit per
    // transaction and percentage are empty. A cost of 30 on revenue of 10 gives −200.00. Thousands
    // are grouped with commas.
    const QList<Case> cases = {
        {"no invoices", -1, 0, 0, 0, QStringList(11, QString())},
        {"zero revenue: no ratios",
         0,
         10,
         0,
         2,
         {"0.00", "20.00", "-20.00", "0.00", "0.00", "2", "1"}},
        {"zero quantity and profit",
         50,
         0,
         0,
         0,
         {"50.00", "0.00", "0.00", "0.00", "0.00", "", "1", "", "50.00", "", ""}},
        {"negative profit",
         10,
         30,
         10,
         1,
         {"10.00", "30.00", "-20.00", "0.00", "0.00", "1", "1", "1.00", "10.00", "-20.00",
          "-200.00"}},
        {"thousands",
         1234,
         1,
         1,
         1234,
         {"1,234.00", "1,234.00", "0.00", "0.00", "0.00", "1,234", "1", "1,234.00", "1,234.00", "",
          ""}},
    };
    for (const Case& c : cases) {
        // A fixture is built for each case, and only that case's invoice 6 and its line are added
        // to it.
        AnalysisFixture f;
        if (c.subTotal >= 0)
            f.invoice(6, "INV6", "2024/05/01", 1, "C1", "Alpha", 1, "SP1", "Ann", c.subTotal, 0, 0);
        if (c.quantity != 0)
            f.line(6, 1, "P1", "Pen", "Office", c.cost, c.price, c.quantity);
        const auto s = SalesReportSummary::compute(f.db.main(), "2024/05/01", "2024/05/01");
        QVERIFY2(s, c.name);
        QStringList texts;
        for (const auto& t : s->texts())
            texts << t.second;
        QVERIFY2(texts == c.texts, qPrintable(QStringLiteral("%1: %2").arg(
                                       QLatin1String(c.name), texts.join(QLatin1Char('|')))));
    }
}

void TestSalesReport::zeroRevenueKeepsTheReportsOwnRatioTexts()
{
    AnalysisFixture f;
    f.invoice(6, "INV6", "2024/05/01", 1, "C1", "Alpha", 1, "SP1", "Ann", 0, 0, 0);
    auto report = ReportInstance::create("crpSalesReportBriefTimeSpan");
    QVERIFY(report);
    // Both fields are given texts first, so it shows which of them applyTo overwrites.
    QVERIFY(report->setText("txtPercentageProfit", "n/a"));
    QVERIFY(report->setText("txtTotalRevenue", "old"));
    const auto s = SalesReportSummary::compute(f.db.main(), "2024/05/01", "2024/05/01");
    QVERIFY(s->applyTo(*report));
    QCOMPARE(report->text("txtTotalRevenue"), QStringLiteral("0.00"));
    // Zero revenue gives no percentage entry, so the field keeps the text it had.
    QCOMPARE(report->text("txtPercentageProfit"), QStringLiteral("n/a"));

    // A period without invoices empties them.
    const auto none = SalesReportSummary::compute(f.db.main(), "2024/06/01", "2024/06/01");
    // With no invoices, every text comes back empty and both fields are cleared.
    QVERIFY(none->applyTo(*report));
    QCOMPARE(report->text("txtTotalRevenue"), QString());
    QCOMPARE(report->text("txtPercentageProfit"), QString());
}

void TestSalesReport::briefReportPrintsTheFigures()
{
    AnalysisFixture f;
    auto report = ReportInstance::create("crpSalesReportBriefTimeSpan");
    QVERIFY(report);
    const auto s = SalesReportSummary::compute(f.db.main(), "2024/03/01", "2024/03/07");
    QVERIFY(PrepareSalesReport(*report, *s, "Weekly Sales Report", "2024/03/01", "2024/03/07",
                               "InvoiceID", true));
    const auto run = report->run();
    QVERIFY2(run.ok(), qPrintable(run.error.message()));
    QCOMPARE(run.document->pages.size(), 1);
    QCOMPARE(printedTexts(run, "txtReportHeaderCompanyName"), QStringList{"Quince & Co."});
    // The header joins the title with the period, both dates written as "Mar 01, 2024".
    QCOMPARE(printedTexts(run, "txtReportHeaderReportName"),
             QStringList{"Weekly Sales Report (Mar 01, 2024 - Mar 07, 2024)"});
    QCOMPARE(printedTexts(run, "txtTotalRevenue"), QStringList{"190.00"});
    QCOMPARE(printedTexts(run, "txtPercentageProfit"), QStringList{"57.89"});
    QCOMPARE(report->orientation(), 2);
}

void TestSalesReport::detailReportListsThePeriodInChosenOrder()
{
    AnalysisFixture f;
    auto report = ReportInstance::create("crpSalesReportDetailTimeSpan");
    QVERIFY(report);
    const auto s = SalesReportSummary::compute(f.db.main(), "2024/03/01", "2024/03/07");
    QVERIFY(PrepareSalesReport(*report, *s, "Sales Report", "2024/03/01", "2024/03/07", "InvoiceID",
                               true));
    const auto run = report->run();
    QVERIFY2(run.ok(), qPrintable(run.error.message()));
    // With InvoiceID as the sort field, the three invoices of the week print from INV3 down to
    // INV1.
    QCOMPARE(printedTexts(run, "fldInvoiceID"), (QStringList{"INV3", "INV2", "INV1"}));
    // The group sum printed on the detail layout matches the summary's revenue.
    QCOMPARE(printedTexts(run, "fldSumSubTotal"), QStringList{"190.00"});
    QCOMPARE(printedTexts(run, "txtTotalRevenue"), QStringList{"190.00"});
    QCOMPARE(printedTexts(run, "txtTitle").value(0),
             QStringLiteral("Sales Report (Mar 01, 2024 - Mar 07, 2024)"));
}

void TestSalesReport::figuresAreReadUnderModalProgress()
{
    AnalysisFixture f;
    QString shownTotal;
    // Called with the window that opens. It reads the revenue the preview prints, then closes the
    // preview.
    ProgressWindowProbe probe([&](QWidget* preview) {
        if (auto* window = qobject_cast<frmReportPreview*>(preview))
            shownTotal =
                printedTexts({window->crViewer->document(), ReportError()}, "txtTotalRevenue")
                    .value(0);
        preview->close();
    });
    QVERIFY(GenerateSalesReport("", "2024/03/01", "2024/03/07", "OrderDate", false, false, true,
                                false));
    // The probe records the progress window's texts and whether it was modal. gone() then checks
    // that no progress window is left.
    QCOMPARE(probe.texts.value(0), QStringLiteral("Reading the sales figures…"));
    QVERIFY(probe.modal);
    QVERIFY(ProgressWindowProbe::gone());
    QCOMPARE(shownTotal, QStringLiteral("190.00"));
}

void TestSalesReport::unknownSortFieldKeepsTheDateOrder()
{
    AnalysisFixture f;
    auto report = ReportInstance::create("crpSalesReportDetailTimeSpan");
    const auto s = SalesReportSummary::compute(f.db.main(), "2024/02/01", "2024/03/31");
    // The sort field names no known column. The report must still run and keep the date order.
    QVERIFY(PrepareSalesReport(*report, *s, "Sales Report", "2024/02/01", "2024/03/31",
                               "InvoiceID; DROP TABLE tblInvoice", true));
    const auto run = report->run();
    QVERIFY2(run.ok(), qPrintable(run.error.message()));
    // Five invoices fall in February and March, and INV4 heads them.
    QCOMPARE(printedTexts(run, "fldInvoiceID").first(), QStringLiteral("INV4"));
    QCOMPARE(printedTexts(run, "fldInvoiceID").size(), 5);
}

void TestSalesReport::reversedRangeIsRefused()
{
    AnalysisFixture f;
    // Cleared first, so that an empty name afterwards shows the refused call set none.
    AppGlobals::CurrentReportName.clear();
    QVERIFY(!GenerateSalesReport("", "2024/03/08", "2024/03/01", "OrderDate", false, false, true,
                                 false));
    QCOMPARE(f.messages.log.size(), 1);
    QCOMPARE(f.messages.log.first().text, ReportPeriod::reversedRangeText());
    QVERIFY(AppGlobals::CurrentReportName.isEmpty());
    // No preview window was opened or registered.
    QVERIFY(WindowRegistry::windowsNamed("frmReportPreview").isEmpty());
}

void TestSalesReport::dialogRefusesReversedRangeAndStaysOpen()
{
    AnalysisFixture f;
    frmReportSelectionSalesReport dialog;
    dialog.show();
    dialog.criterion()->setCurrentText("between");
    dialog.startDate()->setDate(QDate(2024, 3, 8));
    dialog.endDate()->setDate(QDate(2024, 3, 1));
    QTest::mouseClick(dialog.cmdPrintReport, Qt::LeftButton);
    QCOMPARE(f.messages.log.size(), 1);
    QCOMPARE(f.messages.log.first().text, ReportPeriod::reversedRangeText());
    QVERIFY(dialog.isVisible());
    // QDialog's result is 0 when it was not accepted; the dialog stays shown for the user to
    // correct the dates.
    QCOMPARE(dialog.result(), 0);
}

// The dates typed into the dialog's date boxes, a month by its name or its
// number, are the period reported. A day that its month lacks is told as
// typed and reports nothing.
void TestSalesReport::dialogReportsTheTypedPeriod()
{
    AnalysisFixture f;
    frmReportSelectionSalesReport dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.criterion()->setCurrentText("between");
    // The box is given focus and the test waits until focus arrives. It types into whichever
    // widget then holds focus, which may be an editor inside the box.
    const auto type = [](DateBox* box, const QString& text) {
        box->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(box->hasFocus());
        QTest::keyClicks(QApplication::focusWidget(), text);
    };
    type(dialog.startDate(), QStringLiteral("Mar 1, 2024"));
    type(dialog.endDate(), QStringLiteral("2/30/2024"));
    QTest::mouseClick(dialog.cmdPreviewReport, Qt::LeftButton);
    // The message quotes the date as typed and gives the month's real range of days.
    QCOMPARE(f.messages.messageTexts(),
             QStringList{QStringLiteral(
                 "\"2/30/2024\" is not a date: the days of February 2024 are 1 to 29.")});
    QVERIFY(dialog.isVisible());
    // Focus goes back to the end date so the user can type it again.
    QTRY_VERIFY(dialog.endDate()->hasFocus());

    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3/7/2024"));
    // The preview read as it shows, then closed.
    QString title;
    QString revenue;
    // Every 10 ms, while the click below is still inside the preview, the timer looks for the
    // preview as the active modal widget. It reads the preview's title and revenue, then closes
    // it.
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&title, &revenue] {
        if (auto* preview = qobject_cast<frmReportPreview*>(QApplication::activeModalWidget())) {
            const ReportInstance::RunResult shown{preview->crViewer->document(), ReportError()};
            title = printedTexts(shown, "txtReportHeaderReportName").value(0);
            revenue = printedTexts(shown, "txtTotalRevenue").value(0);
            preview->close();
        }
    });
    look.start(10);
    QTest::mouseClick(dialog.cmdPreviewReport, Qt::LeftButton);
    QCOMPARE(title, QStringLiteral("Sales Report (Mar 01, 2024 - Mar 07, 2024)"));
    QCOMPARE(revenue, QStringLiteral("190.00"));
    // The valid period adds no second message.
    QCOMPARE(f.messages.log.size(), 1);
}

void TestSalesReport::dialogShowsTheControlsOfEachCriterion()
{
    AnalysisFixture f;
    frmReportSelectionSalesReport dialog;
    dialog.show();
    // The dialog opens on Today. Sorting is off but its field is preset to OrderDate, and there
    // are two sort directions.
    QCOMPARE(dialog.periodList()->currentText(), QStringLiteral("Today"));
    QVERIFY(!dialog.sortBy()->isEnabled());
    QCOMPARE(GetSelectedSettingFieldName(dialog.sortBy()), QStringLiteral("OrderDate"));
    QCOMPARE(dialog.cboReportSortDirection->count(), 2);
    struct Case
    {
        const char* criterion;
        bool period, start, andLabel, end;
    };
    // "on" shows only the start date, "between" shows the start date, the "and" caption and the
    // end date, and "for" shows only the period list.
    for (const Case& c :
         {Case{"on", false, true, false, false}, Case{"between", false, true, true, true},
          Case{"for", true, false, false, false}}) {
        dialog.criterion()->setCurrentText(c.criterion);
        QCOMPARE(dialog.periodList()->isVisible(), c.period);
        QCOMPARE(dialog.startDate()->isVisible(), c.start);
        QCOMPARE(dialog.andLabel()->isVisible(), c.andLabel);
        QCOMPARE(dialog.endDate()->isVisible(), c.end);
    }
    // The click is 5 pixels from the left and halfway down, so it lands on the box at the start of
    // the check box.
    QTest::mouseClick(dialog.chkGenerateDetailedReport, Qt::LeftButton, {},
                      QPoint(5, dialog.chkGenerateDetailedReport->height() / 2));
    // Ticking the detailed report turns on both the sort field and its direction.
    QVERIFY(dialog.sortBy()->isEnabled());
    QVERIFY(dialog.cboReportSortDirection->isEnabled());
}

QTEST_MAIN(TestSalesReport)
#include "tst_SalesReport.moc"
