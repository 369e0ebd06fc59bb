#include "AnalysisFixture.h"
#include "PerformanceReport.h"
#include "ReportPeriod.h"
#include "WindowRegistry.h"
#include "frmReportSelectionPerformanceReport.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

class TestPerformanceReport : public QObject
{
    Q_OBJECT

private slots:
    void rankingOrderAndTopN_data();
    void rankingOrderAndTopN();
    void rankingRefusesBadCountAndDates();
    void briefReportPrintsRankingAndTitles();
    void detailReportListsTransactionsOfRankedEntriesOnly();
    void printedReportRewritesTheRanking();
    void badRequestsAreRefusedWithAMessage();
    void dialogFollowsTheKind();
};

namespace {

// One column of the saved ranking, row after row.
QStringList rankedKeys(const AnalysisFixture& f, const PerformanceKindInfo& kind, int column = 0)
{
    QStringList keys;
    QSqlQuery q(f.db.main());
    q.exec(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(kind.savedQuery)));
    while (q.next())
        keys << q.value(column).toString();
    return keys;
}

} // namespace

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
    QTest::newRow("dates bottom 1, any other word")
        << "date(s)"
        << "" << 1 << "2024/03/01" << 0 << QStringList{"2024/03/01"};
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
    const QString sql = BuildPerformanceRankingSQL(k->kind, topBottom, n, start, "2024/03/07");
    QVERIFY(SetStoredViewSQL(f.db.main(), QLatin1String(k->savedQuery), sql));
    QCOMPARE(rankedKeys(f, *k, column), keys);
}

void TestPerformanceReport::rankingRefusesBadCountAndDates()
{
    for (int n : {0, -1, kMaxPerformanceEntries + 1})
        QVERIFY(BuildPerformanceRankingSQL(PerformanceKind::Customer, "Top", n, "2024/03/01",
                                           "2024/03/07")
                    .isEmpty());
    QVERIFY(BuildPerformanceRankingSQL(PerformanceKind::Date, "Top", 3, "2024/03/01') OR (1=1",
                                       "2024/03/07")
                .isEmpty());
    QVERIFY(!BuildPerformanceRankingSQL(PerformanceKind::Date, "Top", kMaxPerformanceEntries,
                                        "2024/03/01", "2024/03/07")
                 .isEmpty());
}

void TestPerformanceReport::briefReportPrintsRankingAndTitles()
{
    AnalysisFixture f;
    const PerformanceKindInfo* k = performanceKind("Month(s)");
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
    QCOMPARE(printedTexts(run, "txtPageHeaderReportName").value(0),
             QStringLiteral("Performance Report - Month (Feb 29, 2024 - Mar 07, 2024)"));
    QCOMPARE(printedTexts(run, "txtPerformanceReportTopBottom").value(0),
             QStringLiteral("Bottom 2 Months"));
    QCOMPARE(printedTexts(run, "fldOrderYearMonth"), (QStringList{"2024/03", "2024/02"}));
    QCOMPARE(printedTexts(run, "fldMonthlyProfit"), (QStringList{"110.00", "500.00"}));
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
        QVERIFY2(PreparePerformanceDetailReport(*k, "Top", 1, "2024/03/01", "2024/03/07",
                                                "InvoiceID", true, *detail),
                 c.kind);
        const auto run = detail->run();
        QVERIFY2(run.ok(), qPrintable(run.error.message()));
        QCOMPARE(printedTexts(run, c.groupField), c.groups);
        QCOMPARE(printedTexts(run, c.lineField), c.lines);
        QCOMPARE(printedTexts(run, "txtPerformanceReportTopBottom").value(0),
                 PerformanceRankingLine(*k, "Top", 1));
        QCOMPARE(printedTexts(run, "txtTitle").value(0),
                 QStringLiteral("%1 (Mar 01, 2024 - Mar 07, 2024)").arg(QLatin1String(k->title)));
    }
}

void TestPerformanceReport::printedReportRewritesTheRanking()
{
    AnalysisFixture f;
    QTemporaryDir out;
    QStringList printed;
    setPrinterSetup([&](QPrinter& printer, bool askUser, QWidget*) {
        const QString file = out.filePath(QStringLiteral("printed.pdf"));
        printed << file;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return !askUser;
    });
    QVERIFY(GeneratePerformanceReport("Top", 1, "month(s)", "2024/03/01", "2024/03/31", "OrderDate",
                                      false, true, false, false));
    setPrinterSetup({});
    QCOMPARE(printed.size(), 1);
    QVERIFY(QFileInfo(printed.first()).size() > 0);
    QCOMPARE(AppGlobals::CurrentReportName, QStringLiteral("crpPerReportMonthDetail"));
    QCOMPARE(rankedKeys(f, *performanceKind("Month(s)")), QStringList{"2024/03"});
    QVERIFY(WindowRegistry::windowsNamed("frmReportPreview").isEmpty());
    QVERIFY(f.messages.log.isEmpty());
}

void TestPerformanceReport::badRequestsAreRefusedWithAMessage()
{
    AnalysisFixture f;
    const PerformanceKindInfo* k = performanceKind("Customer(s)");
    const QString before =
        f.db.scalar("SELECT sql FROM sqlite_master WHERE name = 'qryPerReportCustomerRecordBrief'")
            .toString();
    QVERIFY(!GeneratePerformanceReport("Top", 10, k->kindText, "2024/03/08", "2024/03/01", "",
                                       false, false, true, false));
    QCOMPARE(f.messages.log.size(), 1);
    QCOMPARE(f.messages.log.last().text, ReportPeriod::reversedRangeText());
    QVERIFY(!GeneratePerformanceReport("Top", 0, k->kindText, "2024/03/01", "2024/03/08", "", false,
                                       false, true, false));
    QCOMPARE(f.messages.log.size(), 2);
    QCOMPARE(f.messages.log.last().text, QStringLiteral("The number of entries must be 1 to 200."));
    QCOMPARE(f.db.scalar("SELECT sql FROM sqlite_master WHERE name = "
                         "'qryPerReportCustomerRecordBrief'")
                 .toString(),
             before);
    QVERIFY(WindowRegistry::windowsNamed("frmReportPreview").isEmpty());
}

void TestPerformanceReport::dialogFollowsTheKind()
{
    AnalysisFixture f;
    frmReportSelectionPerformanceReport dialog;
    dialog.show();
    QCOMPARE(dialog.cboPerformanceReportEntryNumber->count(), 200);
    QCOMPARE(dialog.cboPerformanceReportType->count(), 6);
    QCOMPARE(GetSelectedSettingFieldName(dialog.cboPerformanceReportSortBy),
             QStringLiteral("OrderDate"));
    dialog.cboPerformanceReportTimeSpanType->setCurrentText("between");
    dialog.cboPerformanceReportType->setCurrentText("Month(s)");
    QCOMPARE(dialog.cboPerformanceReportTimeSpanType->currentText(), QStringLiteral("for"));
    QVERIFY(dialog.cboPerformanceReportTypePeriod->isVisible());
    QCOMPARE(GetSelectedSettingFieldName(dialog.cboPerformanceReportSortBy),
             QStringLiteral("OrderDate"));
    QCOMPARE(dialog.cboPerformanceReportSortBy->count(), 4);

    dialog.cboPerformanceReportTimeSpanType->setCurrentText("between");
    dialog.dtpPerformanceReportStartDate->setDate(QDate(2024, 3, 8));
    dialog.dtpPerformanceReportEndDate->setDate(QDate(2024, 3, 1));
    QTest::mouseClick(dialog.cmdPreviewReport, Qt::LeftButton);
    QCOMPARE(f.messages.log.size(), 1);
    QCOMPARE(f.messages.log.first().text, ReportPeriod::reversedRangeText());
    QVERIFY(dialog.isVisible());
}

QTEST_MAIN(TestPerformanceReport)
#include "tst_PerformanceReport.moc"
