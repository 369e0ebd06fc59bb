/*
 * Tests the performance report chain from the ranking query to the printed page.
 * BuildPerformanceRankingSQL turns a kind, a Top/Bottom word, an entry count and a period into
 * ranking SQL, and SetStoredViewSQL saves it as that kind's saved view.
 * PreparePerformanceBriefReport and PreparePerformanceDetailReport then set up report instances
 * that read the view, so the view must be saved before a report runs. GeneratePerformanceReport
 * and the selection dialog drive the same path from request arguments and user input. Each test
 * builds its own AnalysisFixture database and checks saved rows, printed texts or logged messages.
 */
#include "AnalysisFixture.h"
#include "ControlFillers.h"
#include "DateBoxes.h"
#include "PerformanceReport.h"
#include "ReportPeriod.h"
#include "WindowRegistry.h"
#include "frmReportSelectionPerformanceReport.h"

#include <QComboBox>
#include <QPrinter>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

// QtTest runs each private slot as a test function and feeds rankingOrderAndTopN one row at a time
// from rankingOrderAndTopN_data.
class TestPerformanceReport : public QObject
{
    Q_OBJECT

private slots:
    // Found by QtTest through the _data suffix; its columns must match the QFETCH calls in
    // rankingOrderAndTopN by name and type.
    void rankingOrderAndTopN_data();
    void rankingOrderAndTopN();
    void rankingKeepsTiesAtTheBorder();
    void reportsPrintTheTiedEntries();
    void rankingRefusesBadCountAndDates();
    void briefReportPrintsRankingAndTitles();
    void rankingChangedElsewhereIsSavedAgain();
    void detailReportListsTransactionsOfRankedEntriesOnly();
    void printedReportRewritesTheRanking();
    void badRequestsAreRefusedWithAMessage();
    void dialogFollowsTheKind();
};

namespace {

// One column of the saved ranking, row after row.
QStringList rankedKeys(const AnalysisFixture& f, const PerformanceKindInfo& kind, int column = 0)
{
    // The keys come back in the view's own row order, so comparing the whole list checks the
    // ranking order as well as its members.
    QStringList keys;
    QSqlQuery q(f.db.main());
    // SELECT * makes the column index depend on the view's column layout. The exec result is not
    // checked: on failure the list stays empty and the caller's comparison fails.
    q.exec(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(kind.savedQuery)));
    while (q.next())
        keys << q.value(column).toString();
    return keys;
}

// Four invoices of 2024/04/29 - 2024/05/02 with their own customer,
// salesperson, product, category and day: A (profit 3 x 0.1, a double that
// is not 0.3), B 0.3, C 0.1, D 0.1. April (A, C) and May (B, D)
// tie as well.
void addTies(AnalysisFixture& f)
{
    // Invoice A's line sells 3 units at 0.1 profit each. The sum 0.1+0.1+0.1 is
    // 0.30000000000000004 in double, so A ties with B only if the ranking treats that as equal to
    // 0.3.
    f.invoice(11, "INVA", "2024/04/29", 11, "CA", "Ann Co", 11, "SA", "Sal A", 0.3, 0, 0);
    f.line(11, 11, "PA", "Apple", "Cat A", 0, 0.1, 3);
    f.invoice(12, "INVB", "2024/05/01", 12, "CB", "Bee Co", 12, "SB", "Sal B", 0.3, 0, 0);
    f.line(12, 12, "PB", "Bean", "Cat B", 0, 0.3, 1);
    f.invoice(13, "INVC", "2024/04/30", 13, "CC", "Cee Co", 13, "SC", "Sal C", 0.1, 0, 0);
    f.line(13, 13, "PC", "Corn", "Cat C", 0, 0.1, 1);
    f.invoice(14, "INVD", "2024/05/02", 14, "CD", "Dee Co", 14, "SD", "Sal D", 0.1, 0, 0);
    f.line(14, 14, "PD", "Date", "Cat D", 0, 0.1, 1);
}

// The profits of the saved ranking, as printed.
QStringList rankedProfits(const AnalysisFixture& f, const PerformanceKindInfo& kind)
{
    QStringList profits;
    QSqlQuery q(f.db.main());
    q.exec(QStringLiteral("SELECT %1 FROM %2")
               .arg(QLatin1String(kind.profitField), QLatin1String(kind.savedQuery)));
    while (q.next())
        profits << QString::number(q.value(0).toDouble(), 'f', 2);
    return profits;
}

} // namespace

void TestPerformanceReport::rankingKeepsTiesAtTheBorder()
{
    AnalysisFixture f;
    QVERIFY2(f.db.isValid(), qPrintable(f.db.error()));
    addTies(f);
    struct Case
    {
        const char* topBottom;
        int n;
        QStringList profits;
        QStringList months;
    };
    // Top 1 keeps A and B, which tie at 0.30, and Bottom 1 keeps C and D at 0.10. Bottom 3 returns
    // four rows: C and D, then A and B tied for third place. Only two months exist, April 0.1+0.3
    // and May 0.3+0.1, both 0.40, so every case yields both.
    const QList<Case> cases = {
        {"Top", 1, {"0.30", "0.30"}, {"0.40", "0.40"}},
        {"Bottom", 1, {"0.10", "0.10"}, {"0.40", "0.40"}},
        // No tie at the border: exactly n.
        {"Top", 2, {"0.30", "0.30"}, {"0.40", "0.40"}},
        {"Bottom", 3, {"0.10", "0.10", "0.30", "0.30"}, {"0.40", "0.40"}},
    };
    int count = 0;
    // performanceKinds returns the table of kinds and writes its length into count, so the loop
    // covers the whole table.
    const PerformanceKindInfo* kinds = performanceKinds(&count);
    for (int i = 0; i < count; ++i) {
        const PerformanceKindInfo& k = kinds[i];
        for (const Case& c : cases) {
            const QString sql =
                BuildPerformanceRankingSQL(k.kind, c.topBottom, c.n, "2024/04/29", "2024/05/02");
            // The same fixture's view is replaced for each case, so each comparison reads only the
            // latest saved SQL.
            QVERIFY(SetStoredViewSQL(f.db.main(), QLatin1String(k.savedQuery), sql));
            // The Month kind ranks the summed months of the tie data, not single invoices, so it
            // has its own expected list.
            QCOMPARE(rankedProfits(f, k), k.kind == PerformanceKind::Month ? c.months : c.profits);
        }
    }
}

void TestPerformanceReport::reportsPrintTheTiedEntries()
{
    struct Case
    {
        const char* kind;
        const char* briefField;
        const char* groupField;
    };
    const QList<Case> cases = {
        {"Customer(s)", "fldCustomerName", "fldGroupName"},
        {"Salesperson(s)", "fldSalesPersonName", "fldGroupName"},
        {"Product(s)", "fldBriefDescription", "fldGroupName"},
        {"Product Categori(es)", "fldCategory", "fldGroupCategory"},
        {"Date(s)", "fldOrderDate", "fldGroupOrderDate"},
        {"Month(s)", "fldOrderYearMonth", "fldGroupOrderYearMonth"},
    };
    // A fresh fixture per kind keeps one kind's saved view from affecting another.
    for (const Case& c : cases) {
        AnalysisFixture f;
        addTies(f);
        // performanceKind looks up the kind entry by its display text.
        const PerformanceKindInfo* k = performanceKind(c.kind);
        QVERIFY(SetStoredViewSQL(
            f.db.main(), QLatin1String(k->savedQuery),
            BuildPerformanceRankingSQL(k->kind, "Top", 1, "2024/04/29", "2024/05/02")));
        auto brief = ReportInstance::create(QLatin1String(k->briefReport));
        QVERIFY(PreparePerformanceBriefReport(*k, "Top", 1, "2024/04/29", "2024/05/02", *brief));
        const auto briefRun = brief->run();
        QVERIFY2(briefRun.ok(), qPrintable(briefRun.error.message()));
        // Top 1 over the tie data must print two entries (A and B, or April and May), not one.
        QVERIFY2(printedTexts(briefRun, c.briefField).size() == 2, c.kind);
        QCOMPARE(printedTexts(briefRun, "txtPerformanceReportTopBottom").value(0),
                 PerformanceRankingLine(*k, "Top", 1));

        auto detail = ReportInstance::create(QLatin1String(k->detailReport));
        QVERIFY(PreparePerformanceDetailReport(*k, "Top", 1, "2024/04/29", "2024/05/02",
                                               "OrderDate", false, *detail));
        const auto detailRun = detail->run();
        QVERIFY2(detailRun.ok(), qPrintable(detailRun.error.message()));
        // The detail report prints one group heading per ranked entry, so the tie also gives two
        // groups.
        QVERIFY2(printedTexts(detailRun, c.groupField).size() == 2, c.kind);
    }
}

void TestPerformanceReport::rankingOrderAndTopN_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("topBottom");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("keys");

    // Period 2024/03/01 - 2024/03/07 holds INV1, INV2 and INV3 (both borders):
    // Alpha 60 before Beta 50, Bob 70 before Ann 40. Column 4 is the person's ID.
    QTest::newRow("customers top 2") << "Customer(s)"
                                     << "Top" << 2 << "2024/03/01" << 4 << QStringList{"C1", "C2"};
    QTest::newRow("customers bottom 1") << "Customer(s)"
                                        << "Bottom" << 1 << "2024/03/01" << 4 << QStringList{"C2"};
    // "TOP" in capitals still ranks top down; asking for 5 returns only the two salespersons that
    // exist.
    QTest::newRow("salespersons top")
        << "Salesperson(s)"
        << "TOP" << 5 << "2024/03/01" << 4 << QStringList{"SP2", "SP1"};
    QTest::newRow("products top 1") << "Product(s)"
                                    << "Top" << 1 << "2024/03/01" << 0 << QStringList{"1"};
    QTest::newRow("products bottom 5")
        << "Product(s)"
        << "Bottom" << 5 << "2024/03/01" << 0 << QStringList{"2", "1"};
    QTest::newRow("categories") << "Product Categori(es)"
                                << "Top" << 10 << "2024/03/01" << 0
                                << QStringList{"Office", "Furniture"};
    QTest::newRow("dates top") << "Date(s)"
                               << "Top" << 10 << "2024/03/01" << 0
                               << QStringList{"2024/03/07", "2024/03/01"};
    // Kind text in lower case still matches, and an empty word acts as Bottom: the earliest-ranked
    // date, 2024/03/01, is the one kept.
    QTest::newRow("dates bottom 1, any other word")
        << "date(s)"
        << "" << 1 << "2024/03/01" << 0 << QStringList{"2024/03/01"};
    // Starting on 2024/02/29 brings February into the period. February's profit, 500.00, ranks
    // above March's 110.00.
    QTest::newRow("months cut by the period")
        << "Month(s)"
        << "Top" << 2 << "2024/02/29" << 0 << QStringList{"2024/02", "2024/03"};
    QTest::newRow("months bottom") << "Month(s)"
                                   << "Bottom" << 1 << "2024/02/29" << 0 << QStringList{"2024/03"};
}

void TestPerformanceReport::rankingOrderAndTopN()
{
    QFETCH(QString, kind);
    QFETCH(QString, topBottom);
    QFETCH(int, n);
    QFETCH(QString, start);
    QFETCH(int, column);
    QFETCH(QStringList, keys);
    AnalysisFixture f;
    QVERIFY2(f.db.isValid(), qPrintable(f.db.error()));
    const PerformanceKindInfo* k = performanceKind(kind);
    QVERIFY(k);
    // The end date stays at 2024/03/07 for every row; only the start varies.
    const QString sql = BuildPerformanceRankingSQL(k->kind, topBottom, n, start, "2024/03/07");
    QVERIFY(SetStoredViewSQL(f.db.main(), QLatin1String(k->savedQuery), sql));
    QCOMPARE(rankedKeys(f, *k, column), keys);
}

void TestPerformanceReport::rankingRefusesBadCountAndDates()
{
    // Zero, negative and one past kMaxPerformanceEntries all give empty SQL instead of a query.
    for (int n : {0, -1, kMaxPerformanceEntries + 1})
        QVERIFY(BuildPerformanceRankingSQL(PerformanceKind::Customer, "Top", n, "2024/03/01",
                                           "2024/03/07")
                    .isEmpty());
    // A start date carrying a quote and extra SQL text is refused with an empty result rather than
    // built into the query.
    QVERIFY(BuildPerformanceRankingSQL(PerformanceKind::Date, "Top", 3, "2024/03/01') OR (1=1",
                                       "2024/03/07")
                .isEmpty());
    // kMaxPerformanceEntries itself is accepted, so the upper bound is inclusive.
    QVERIFY(!BuildPerformanceRankingSQL(PerformanceKind::Date, "Top", kMaxPerformanceEntries,
                                        "2024/03/01", "2024/03/07")
                 .isEmpty());
}

void TestPerformanceReport::briefReportPrintsRankingAndTitles()
{
    AnalysisFixture f;
    const PerformanceKindInfo* k = performanceKind("Month(s)");
    // The view must hold the Bottom 2 ranking before the brief report runs, because the report
    // reads its rows from it.
    QVERIFY(SetStoredViewSQL(
        f.db.main(), QLatin1String(k->savedQuery),
        BuildPerformanceRankingSQL(k->kind, "Bottom", 2, "2024/02/29", "2024/03/07")));
    auto brief = ReportInstance::create(QLatin1String(k->briefReport));
    QVERIFY(brief);
    QVERIFY(PreparePerformanceBriefReport(*k, "Bottom", 2, "2024/02/29", "2024/03/07", *brief));
    const auto run = brief->run();
    QVERIFY2(run.ok(), qPrintable(run.error.message()));
    QCOMPARE(printedTexts(run, "txtPageHeaderCompanyName").value(0),
             QStringLiteral("Quince & Co."));
    // The report name joins the kind's title with the period, both dates printed as "Mon dd,
    // yyyy".
    QCOMPARE(printedTexts(run, "txtPageHeaderReportName").value(0),
             QStringLiteral("Performance Report - Month (Feb 29, 2024 - Mar 07, 2024)"));
    QCOMPARE(printedTexts(run, "txtPerformanceReportTopBottom").value(0),
             QStringLiteral("Bottom 2 Months"));
    // Bottom order lists March (110.00) before February (500.00), ascending by profit.
    QCOMPARE(printedTexts(run, "fldOrderYearMonth"), (QStringList{"2024/03", "2024/02"}));
    QCOMPARE(printedTexts(run, "fldMonthlyProfit"), (QStringList{"110.00", "500.00"}));
}

// Another connection changes the saved ranking between two runs of the same request; the
// second run saves it again and prints the request's rows, not the changed ones.
void TestPerformanceReport::rankingChangedElsewhereIsSavedAgain()
{
    AnalysisFixture f;
    const PerformanceKindInfo* k = performanceKind("Month(s)");
    // The lambda returns a marker list when saving fails, so the comparison shows that failure
    // instead of comparing printed text.
    const auto runBottom2 = [&] {
        if (!SetStoredViewSQL(
                f.db.main(), QLatin1String(k->savedQuery),
                BuildPerformanceRankingSQL(k->kind, "Bottom", 2, "2024/02/29", "2024/03/07")))
            return QStringList{QStringLiteral("not saved")};
        auto brief = ReportInstance::create(QLatin1String(k->briefReport));
        PreparePerformanceBriefReport(*k, "Bottom", 2, "2024/02/29", "2024/03/07", *brief);
        return printedTexts(brief->run(), "fldOrderYearMonth");
    };
    const QStringList bottom2{"2024/03", "2024/02"};
    QCOMPARE(runBottom2(), bottom2);
    // A second run of the identical request must give the same rows.
    QCOMPARE(runBottom2(), bottom2);

    // The second connection opens the same database file, so its change is visible to the main
    // connection.
    const DbResult<QSqlDatabase> other = OpenADOConnection(QString(), f.db.main().databaseName());
    QVERIFY(other.has_value());
    {
        QSqlQuery q(*other);
        // Replacing the view with a Top 1 ranking leaves it out of step with the Bottom 2 request
        // the lambda keeps making.
        QVERIFY(q.exec(QStringLiteral("DROP VIEW ") + QLatin1String(k->savedQuery)));
        QVERIFY(q.exec(
            QStringLiteral("CREATE VIEW %1 AS %2")
                .arg(QLatin1String(k->savedQuery),
                     BuildPerformanceRankingSQL(k->kind, "Top", 1, "2024/02/29", "2024/03/07"))));
    }
    CloseADOConnection(other->connectionName());
    // This passes only if the save step rewrites the view even though the request itself did not
    // change.
    QCOMPARE(runBottom2(), bottom2);
}

void TestPerformanceReport::detailReportListsTransactionsOfRankedEntriesOnly()
{
    struct Case
    {
        const char* kind;
        const char* groupField;
        QStringList groups;
        const char* lineField;
        QStringList lines;
    };
    // Top 1 of 2024/03/01 - 2024/03/07, transactions by InvoiceID descending.
    const QList<Case> cases = {
        {"Customer(s)", "fldGroupName", {"Alpha"}, "fldInvoiceID", {"INV3", "INV1"}},
        {"Salesperson(s)", "fldGroupName", {"Bob"}, "fldInvoiceID", {"INV3", "INV2"}},
        {"Product(s)", "fldGroupName", {"Pen"}, "fldInvoiceID", {"INV3", "INV1"}},
        {"Product Categori(es)", "fldGroupCategory", {"Office"}, "fldInvoiceID", {"INV3", "INV1"}},
        {"Date(s)", "fldGroupOrderDate", {"Mar 07, 2024"}, "fldInvoiceID", {"INV3", "INV2"}},
    };
    for (const Case& c : cases) {
        AnalysisFixture f;
        const PerformanceKindInfo* k = performanceKind(c.kind);
        QVERIFY(SetStoredViewSQL(
            f.db.main(), QLatin1String(k->savedQuery),
            BuildPerformanceRankingSQL(k->kind, "Top", 1, "2024/03/01", "2024/03/07")));
        auto detail = ReportInstance::create(QLatin1String(k->detailReport));
        QVERIFY2(detail, c.kind);
        // "InvoiceID" with true sorts the transactions by InvoiceID descending, so INV3 prints
        // first.
        QVERIFY2(PreparePerformanceDetailReport(*k, "Top", 1, "2024/03/01", "2024/03/07",
                                                "InvoiceID", true, *detail),
                 c.kind);
        const auto run = detail->run();
        QVERIFY2(run.ok(), qPrintable(run.error.message()));
        QCOMPARE(printedTexts(run, c.groupField), c.groups);
        QCOMPARE(printedTexts(run, c.lineField), c.lines);
        QCOMPARE(printedTexts(run, "txtPerformanceReportTopBottom").value(0),
                 PerformanceRankingLine(*k, "Top", 1));
        // The detail title uses the kind's own title followed by the same formatted period.
        QCOMPARE(printedTexts(run, "txtTitle").value(0),
                 QStringLiteral("%1 (Mar 01, 2024 - Mar 07, 2024)").arg(QLatin1String(k->title)));
    }
}

void TestPerformanceReport::printedReportRewritesTheRanking()
{
    AnalysisFixture f;
    QTemporaryDir out;
    QStringList printed;
    // The hook sends any print to a PDF in the temporary folder and records its path. It returns
    // true only when no dialog is asked for.
    setPrinterSetup([&](QPrinter& printer, bool askUser, QWidget*) {
        const QString file = out.filePath(QStringLiteral("printed.pdf"));
        printed << file;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return !askUser;
    });
    // The kind text is given in lower case and still resolves to Month(s).
    QVERIFY(GeneratePerformanceReport("Top", 1, "month(s)", "2024/03/01", "2024/03/31", "OrderDate",
                                      false, true, false, false));
    // Clearing the hook keeps later tests from printing into this folder.
    setPrinterSetup({});
    QCOMPARE(printed.size(), 1);
    // A non-empty file shows the report was really rendered, not just set up.
    QVERIFY(QFileInfo(printed.first()).size() > 0);
    QCOMPARE(AppGlobals::CurrentReportName, QStringLiteral("crpPerReportMonthDetail"));
    // Printing rewrote the Month view to the request's Top 1 of March, 2024/03.
    QCOMPARE(rankedKeys(f, *performanceKind("Month(s)")), QStringList{"2024/03"});
    // Printing opens no preview window and logs no message.
    QVERIFY(WindowRegistry::windowsNamed("frmReportPreview").isEmpty());
    QVERIFY(f.messages.log.isEmpty());
}

void TestPerformanceReport::badRequestsAreRefusedWithAMessage()
{
    AnalysisFixture f;
    const PerformanceKindInfo* k = performanceKind("Customer(s)");
    // The view's stored SQL is captured so the test can show the refused requests leave it
    // untouched.
    const QString before =
        f.db.scalar("SELECT sql FROM sqlite_master WHERE name = 'qryPerReportCustomerRecordBrief'")
            .toString();
    // An end date before the start is refused with ReportPeriod's reversed-range text as the only
    // message.
    QVERIFY(!GeneratePerformanceReport("Top", 10, k->kindText, "2024/03/08", "2024/03/01", "",
                                       false, false, true, false));
    QCOMPARE(f.messages.log.size(), 1);
    QCOMPARE(f.messages.log.last().text, ReportPeriod::reversedRangeText());
    // A count of 0 is refused with its own message, added as the second log entry.
    QVERIFY(!GeneratePerformanceReport("Top", 0, k->kindText, "2024/03/01", "2024/03/08", "", false,
                                       false, true, false));
    QCOMPARE(f.messages.log.size(), 2);
    QCOMPARE(f.messages.log.last().text, QStringLiteral("The number of entries must be 1 to 200."));
    QCOMPARE(f.db.scalar("SELECT sql FROM sqlite_master WHERE name = "
                         "'qryPerReportCustomerRecordBrief'")
                 .toString(),
             before);
    // Neither refusal opens a preview.
    QVERIFY(WindowRegistry::windowsNamed("frmReportPreview").isEmpty());
}

void TestPerformanceReport::dialogFollowsTheKind()
{
    AnalysisFixture f;
    frmReportSelectionPerformanceReport dialog;
    dialog.show();
    // The entry count list offers 200 choices, and the kind list six kinds.
    QCOMPARE(dialog.cboPerformanceReportEntryNumber->count(), 200);
    QCOMPARE(dialog.cboPerformanceReportType->count(), 6);
    QCOMPARE(GetSelectedSettingFieldName(dialog.sortBy()), QStringLiteral("OrderDate"));
    // Setting "between" first shows that choosing Month(s) forces the criterion to "for" and shows
    // the period list.
    dialog.criterion()->setCurrentText("between");
    dialog.cboPerformanceReportType->setCurrentText("Month(s)");
    QCOMPARE(dialog.criterion()->currentText(), QStringLiteral("for"));
    QVERIFY(dialog.periodList()->isVisible());
    QCOMPARE(GetSelectedSettingFieldName(dialog.sortBy()), QStringLiteral("OrderDate"));
    // Month(s) keeps OrderDate as the sort and offers four sort fields.
    QCOMPARE(dialog.sortBy()->count(), 4);

    // "between" is chosen again after Month(s) so the reversed start and end dates take effect.
    dialog.criterion()->setCurrentText("between");
    dialog.startDate()->setDate(QDate(2024, 3, 8));
    dialog.endDate()->setDate(QDate(2024, 3, 1));
    QTest::mouseClick(dialog.cmdPreviewReport, Qt::LeftButton);
    // Preview with a reversed range logs one message and leaves the dialog open.
    QCOMPARE(f.messages.log.size(), 1);
    QCOMPARE(f.messages.log.first().text, ReportPeriod::reversedRangeText());
    QVERIFY(dialog.isVisible());
}

// QTEST_MAIN builds the application object the dialog test needs; the moc include is required
// because the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestPerformanceReport)
#include "tst_PerformanceReport.moc"
