// Running definitions on a fixture: what lands on which page.

#include "ReportFixture.h"

#include "DataSourceRegistry.h"
#include "ReportInstance.h"
#include "ReportPainter.h"
#include "ReportProgress.h"
#include "ReportRowSet.h"

#include <QBuffer>
#include <QDir>
#include <QRandomGenerator>
#include <QScopeGuard>

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

// Page geometry is in twips. The body of each page is 16838 minus twice the margin (720 at top and
// at bottom), minus the 600 header and the 400 footer, which leaves 14398 twips for the other
// bands.
constexpr int PageHeight = 16838; // A4 portrait
constexpr int Margin = 720;
constexpr int HeaderHeight = 600;
constexpr int FooterHeight = 400;

// Builds the page header and page footer sections that most tests share. Callers append their own
// bands after these two, so the detail section of listing() sits at index 2.
QJsonArray pageSections()
{
    return {Def::section("PageHeaderSection1", "pageHeader", HeaderHeight,
                         {Def::text("txtTitle", "Sales Listing", 0, 0, 6000),
                          Def::text("lblProduct", "Product", 1500, 300, 3000)}),
            Def::section("PageFooterSection1", "pageFooter", FooterHeight,
                         {Def::special("txtPageNofM", "pageNofM", 0, 100, 3000)})};
}

// Builds the three detail fields: SaleID, Product and Amount. Amount is formatted with a thousands
// pattern and aligned right, so tests can check formatted money texts such as "1.25" and "125.00".
QJsonArray detailObjects()
{
    return {Def::field("fldSaleID", "SaleID", 0, 0, 1400),
            Def::field("fldProduct", "Product", 1500, 0, 3000),
            Def::field("fldAmount", "Amount", 5000, 0, 2000, "##,##0.00", "right")};
}

// Builds the standard listing definition: the shared page sections plus a details band of the
// given height. The default SQL orders by SaleID, so row order on the pages follows the IDs.
QJsonObject listing(int detailHeight,
                    const QString& sql = QStringLiteral("SELECT * FROM tblSale ORDER BY SaleID"))
{
    QJsonArray sections = pageSections();
    sections.append(Def::section("DetailSection1", "details", detailHeight, detailObjects()));
    return Def::report("crpTestListing", sql, sections);
}

// Gives how many detail bands fit on one page body, using integer division, so a partial band is
// dropped. For example, rowsPerPage(300) = 14398 / 300 = 47. Pass extra for other bands on the
// same page; a 1000-twip report header gives (14398 - 1000) / 300 = 44.
int rowsPerPage(int detailHeight, int extra = 0)
{
    return (PageHeight - 2 * Margin - HeaderHeight - FooterHeight - extra) / detailHeight;
}

// Parses the JSON through the real definition loader. A parse error is only logged, and an
// instance is still returned, so a broken definition shows up in the caller's later comparisons
// rather than stopping here.
std::unique_ptr<ReportInstance> instanceOf(const QJsonObject& json)
{
    ReportError error;
    ReportDefinition def = ReportDefinition::fromJson(Def::bytes(json), QString(), &error);
    if (error)
        qWarning() << error.message();
    return std::make_unique<ReportInstance>(def);
}

// Runs the instance once and returns its document. On failure it logs the error and passes on the
// run result's document, so callers QVERIFY the pointer before using it.
std::shared_ptr<const ReportDocument> runOk(ReportInstance& instance)
{
    auto result = instance.run();
    if (!result.ok())
        qWarning() << "run failed:" << result.error.message();
    return result.document;
}

// Records what the engine reports while it is installed.
class RecordingProgress : public ReportProgress
{
public:
    // setWatcher returns the watcher that was installed before, and the destructor puts it back.
    // Instances therefore nest and must end in reverse order; each test keeps one on the stack for
    // its whole body.
    RecordingProgress() : m_previous(setWatcher(this)) {}
    ~RecordingProgress() override { setWatcher(m_previous); }

    // Each statement adds two entries: "start " or "closed " when it begins, then "end " when it
    // finishes, each followed by the connection name.
    QStringList statements; // "start <connection>" / "end <connection>"
    // One (done, total) pair for each advanced() call, kept in call order.
    QList<QPair<qint64, qint64>> steps;

    void statementStarted(const QSqlDatabase& db) override
    {
        // Writes "closed " instead of "start " when the connection is not open as the statement
        // begins, so a later check that expects "start" catches that case.
        statements << (db.isOpen() ? "start " : "closed ") + db.connectionName();
    }
    void statementFinished(const QSqlDatabase& db) override
    {
        statements << "end " + db.connectionName();
    }
    void advanced(qint64 done, qint64 total) override { steps.append({done, total}); }

private:
    // The watcher to restore on destruction. It may be null if none was installed before.
    ReportProgress* m_previous;
};

} // namespace

class TestReportRun : public QObject
{
    Q_OBJECT

private slots:
    void textsLandOnTheirPages();
    void progressOfRunAndPdf();
    void pageHeaderAndFooterOnEveryPage();
    void noDetailRowIsSplit();
    void reportHeaderPrecedesPageHeaderOnFirstPage();
    void groupFootersCarryTheirSums();
    void groupHeaderIsNotOrphaned();
    void repeatedGroupHeader();
    void groupsSortedBySummary();
    void groupsKeptTogether();
    void sortFieldsOfTheInstance();
    void parameterIsBoundNotPasted();
    void secondRunReadsFreshRows();
    void rowsReadBackFromDiskKeepTheirValues();
    void formatEventChangesObjects();
    void subreportRunsPerRowWithLink();
    void canGrowTextPushesTheSection();
    void noRowsStillGivesOnePage();
    void errorsAreReported_data();
    void errorsAreReported();
    void instancesAreIndependent();
    void fieldNamesOfTheRecordSource();
    void storedPagesReadBackWhole();
    void sortedRowsKeepTheRunnersOrder_data();
    void sortedRowsKeepTheRunnersOrder();
    void sortedRunFollowsChangedColumns();
    void longReportReadsItsRowsBack();
    void spooledPagesReadBackInAnyOrder();
    void spoolThatCannotBeWrittenFailsTheRun();
    void placedBandsPrintWhatTheRunWouldLayOut_data();
    void placedBandsPrintWhatTheRunWouldLayOut();
};

// With 100 rows and 47 rows per page, the pages hold 47, 47 and 6 products. The test checks the
// first page in full, the first product on page 2, and the last product and row count on page 3.
void TestReportRun::textsLandOnTheirPages()
{
    ReportFixture fx;
    QVERIFY(fx.createSales(100));
    auto report = instanceOf(listing(300));
    auto doc = runOk(*report);
    QVERIFY(doc);
    const int perPage = rowsPerPage(300);
    // Pins the arithmetic, so a change to the page constants fails here with a clear number rather
    // than in the page-count checks below.
    QCOMPARE(perPage, 47);
    QCOMPARE(doc->pageCount(), 3);
    QStringList expectedFirst;
    for (int i = 1; i <= perPage; ++i)
        expectedFirst << QStringLiteral("Product %1").arg(i);
    QCOMPARE(doc->pages[0].textsOf("fldProduct"), expectedFirst);
    QCOMPARE(doc->pages[1].textsOf("fldProduct").first(), QStringLiteral("Product 48"));
    QCOMPARE(doc->pages[2].textsOf("fldProduct").last(), QStringLiteral("Product 100"));
    // 100 - 2 * 47 = 6 rows are left for the third page.
    QCOMPARE(doc->pages[2].textsOf("fldProduct").size(), 100 - 2 * perPage);
    // Number formatting: 1,000 * 1.25 = 125.00 ; row 100 = 125.00, row 1 = 1.25
    QCOMPARE(doc->pages[0].textsOf("fldAmount").first(), QStringLiteral("1.25"));
    QCOMPARE(doc->pages[2].textsOf("fldAmount").last(), QStringLiteral("125.00"));
}

// Checks the progress callbacks that run and PDF output send. The watcher must be installed before
// run() so the statement start and end are recorded.
void TestReportRun::progressOfRunAndPdf()
{
    ReportFixture fx;
    QVERIFY(fx.createSales(100));
    auto report = instanceOf(listing(300));
    RecordingProgress progress;
    auto doc = runOk(*report);
    QVERIFY(doc);
    QCOMPARE(progress.statements.size(), 2);
    // The engine's connection name starts with "reportengine-"; an entry starting "closed " would
    // mean the statement began on a connection that was not open.
    QVERIFY(progress.statements[0].startsWith("start reportengine-"));
    // mid(6) drops the six characters of "start ", leaving the connection name. The finish must be
    // reported on the same connection as the start.
    QCOMPARE(progress.statements[1], "end " + progress.statements[0].mid(6));
    // The run advances once per row read, with the row total already known at the first step (1 of
    // 100).
    QCOMPARE(progress.steps.size(), 100);
    QCOMPARE(progress.steps.first(), (QPair<qint64, qint64>(1, 100)));
    QCOMPARE(progress.steps.last(), (QPair<qint64, qint64>(100, 100)));

    // Steps are cleared so that only the painter's calls are compared below.
    progress.steps.clear();
    QBuffer pdf;
    QVERIFY(pdf.open(QIODevice::WriteOnly));
    // The test expects writePdf to return a value that converts to false here, and then one
    // progress step per page, counted against the 3 pages.
    QVERIFY(!ReportPainter::writePdf(*doc, &pdf));
    QCOMPARE(progress.steps, (QList<QPair<qint64, qint64>>{{1, 3}, {2, 3}, {3, 3}}));
}

// 120 rows at 47 a page fill three pages (47, 47, 26). Every page must carry the title and its own
// "Page N of 3" text, where the total is known only once all pages exist.
void TestReportRun::pageHeaderAndFooterOnEveryPage()
{
    ReportFixture fx;
    QVERIFY(fx.createSales(120));
    auto report = instanceOf(listing(300));
    auto doc = runOk(*report);
    QVERIFY(doc);
    QCOMPARE(doc->pageCount(), 3);
    for (int p = 0; p < doc->pageCount(); ++p) {
        const ReportPage& page = doc->pages[size_t(p)];
        QCOMPARE(page.textsOf("txtTitle"), QStringList{"Sales Listing"});
        QCOMPARE(page.textsOf("txtPageNofM"),
                 QStringList{QStringLiteral("Page %1 of 3").arg(p + 1)});
        for (const ReportPrimitive& prim : page.primitives) {
            if (prim.objectName == "txtTitle")
                QCOMPARE(prim.rect.top(), Margin);
            if (prim.objectName == "txtPageNofM") // at the bottom of the sheet
                QCOMPARE(prim.rect.top(), PageHeight - Margin - FooterHeight + 100);
        }
    }
}

void TestReportRun::noDetailRowIsSplit()
{
    ReportFixture fx;
    QVERIFY(fx.createSales(100));
    // A detail band of 333 twips with a second line of objects: rows never straddle pages.
    QJsonObject def = listing(333);
    // The JSON is edited in place: sections[2] is the details band, because pageSections() puts
    // the page header and footer first.
    QJsonArray sections = def["sections"].toArray();
    QJsonObject details = sections[2].toObject();
    QJsonArray objects = details["objects"].toArray();
    // A second object at top 90 inside the 333-twip band, so each row has two lines of primitives
    // that must stay on the same page.
    objects.append(Def::field("fldDate", "SaleDate", 0, 90, 1400, "MMM dd, yyyy"));
    details["objects"] = objects;
    sections[2] = details;
    def["sections"] = sections;
    auto report = instanceOf(def);
    auto doc = runOk(*report);
    QVERIFY(doc);
    // 16838 - 720 - 400 = 15718: the lowest twip that detail primitives may reach.
    const int bodyBottom = PageHeight - Margin - FooterHeight;
    QHash<QString, int> pageOfProduct, pageOfDate;
    for (int p = 0; p < doc->pageCount(); ++p) {
        int previousBand = -1;
        for (const ReportPrimitive& prim : doc->pages[size_t(p)].primitives) {
            // Only primitives of the details section are checked; header and footer bands sit
            // outside the body.
            if (prim.section != quint8(ReportSection::Kind::Details))
                continue;
            QVERIFY2(prim.rect.top() + 333 - prim.rect.top() % 1 <= bodyBottom + 333,
                     "inside the body");
            QVERIFY(prim.rect.top() >= Margin + HeaderHeight);
            // No detail primitive may cross into the footer area, which would be the sign of a
            // band split across two pages.
            QVERIFY(prim.rect.top() + prim.rect.height() <= bodyBottom);
            if (prim.objectName == "fldProduct")
                pageOfProduct.insert(prim.text, p), previousBand = prim.band;
            if (prim.objectName == "fldDate") {
                QCOMPARE(prim.band, previousBand); // same band as the product of its row
                pageOfDate.insert(prim.text, p);
            }
        }
    }
    // Both hashes are keyed by text, so 100 distinct entries in each means every row printed its
    // product and its date once.
    QCOMPARE(pageOfProduct.size(), 100);
    QCOMPARE(pageOfDate.size(), 100);
    // The first row's date is printed through the "MMM dd, yyyy" pattern of the added field.
    QCOMPARE(doc->pages[0].textsOf("fldDate").first(), QStringLiteral("Jan 01, 2024"));
    // 14398 / 333 = 43 rows a page; (100 + 42) / 43 = 3 pages by ceiling division.
    const int perPage = rowsPerPage(333);
    QCOMPARE(doc->pages[0].textsOf("fldProduct").size(), perPage);
    QCOMPARE(doc->pageCount(), (100 + perPage - 1) / perPage);
}

void TestReportRun::reportHeaderPrecedesPageHeaderOnFirstPage()
{
    ReportFixture fx;
    QVERIFY(fx.createSales(60));
    QJsonObject def = listing(300);
    QJsonArray sections = def["sections"].toArray();
    // Prepended, so the report header is the first section and prints before the page header on
    // page 1.
    sections.prepend(Def::section("secReportHeader", "reportHeader", 1000,
                                  {Def::text("txtCompanyName", "ACME Ltd", 0, 0, 6000)}));
    sections.append(
        Def::section("ReportFooterSection1", "reportFooter", 300,
                     {Def::summary("fldGrandTotal", "sum", "Amount", 5000, 0, 2000, "##,##0.00")}));
    def["sections"] = sections;
    auto report = instanceOf(def);
    auto doc = runOk(*report);
    QVERIFY(doc);
    const ReportPage& first = doc->pages[0];
    int companyTop = -1, titleTop = -1;
    for (const ReportPrimitive& p : first.primitives) {
        if (p.objectName == "txtCompanyName")
            companyTop = p.rect.top();
        if (p.objectName == "txtTitle")
            titleTop = p.rect.top();
    }
    // The report header takes the top margin of the first page, and the page header follows 1000
    // twips lower, the report header's height.
    QCOMPARE(companyTop, Margin);
    QCOMPARE(titleTop, Margin + 1000);
    // Page 1 loses 1000 twips to the report header: (14398 - 1000) / 300 = 44 rows.
    QCOMPARE(first.textsOf("fldProduct").size(), rowsPerPage(300, 1000));
    // The report header appears on page 1 only.
    QCOMPARE(doc->pages[1].textsOf("txtCompanyName").size(), 0);
    // Grand total after the last row: sum of i * 1.25 for i = 1..60 = 2287.50
    QCOMPARE(doc->pages.back().textsOf("fldGrandTotal"), QStringList{"2,287.50"});
}

// Three customers over 30 sales. Each group footer holds sum, count, max and average, and the
// report footer holds the grand total. The SQL has no ORDER BY, so grouping alone decides the
// order C1, C2, C3.
void TestReportRun::groupFootersCarryTheirSums()
{
    ReportFixture fx;
    // The IDs checked at the end (1, 4, 7 ... 28 for C1) show that customers are dealt to sales in
    // turn.
    QVERIFY(fx.createSales(30, 3));
    QJsonArray sections = pageSections();
    sections.append(Def::section("ghrCustomer", "groupHeader", 300,
                                 {Def::field("fldCustomer", "'Customer ' & Customer", 0, 0, 4000)},
                                 "grpCustomer"));
    sections.append(Def::section("DetailSection1", "details", 250, detailObjects()));
    sections.append(
        Def::section("GroupFooterSection1", "groupFooter", 300,
                     {Def::summary("fldGroupSum", "sum", "Amount", 5000, 0, 2000, "##,##0.00"),
                      Def::summary("fldGroupCount", "count", "SaleID", 3000, 0, 1000),
                      Def::summary("fldGroupMax", "max", "Quantity", 2000, 0, 800),
                      Def::summary("fldGroupAvg", "avg", "Amount", 7200, 0, 1500, "0.000")},
                     "grpCustomer"));
    sections.append(
        Def::section("ReportFooterSection1", "reportFooter", 300,
                     {Def::summary("fldTotal", "sum", "Amount", 5000, 0, 2000, "##,##0.00")}));
    // The group is named in both section definitions by "grpCustomer"; its key is the Customer
    // column.
    QJsonArray groups{QJsonObject{{"name", "grpCustomer"}, {"field", "Customer"}}};
    auto report =
        instanceOf(Def::report("crpGroups", "SELECT * FROM tblSale", sections, {}, groups));
    auto doc = runOk(*report);
    QVERIFY(doc);
    QCOMPARE(doc->pageCount(), 1);
    const ReportPage& page = doc->pages[0];
    QCOMPARE(page.textsOf("fldCustomer"),
             (QStringList{"Customer C1", "Customer C2", "Customer C3"}));

    // The expected sums, from SQL.
    QStringList sums, counts, avgs;
    // The expected footer values come from SQL aggregates, formatted with the same FieldFormat
    // patterns, so the test compares the engine's sums against the database rather than against
    // hand-made numbers.
    QSqlQuery q(fx.database());
    QVERIFY(q.exec("SELECT SUM(Amount), COUNT(SaleID), AVG(Amount) FROM tblSale GROUP BY Customer "
                   "ORDER BY Customer"));
    while (q.next()) {
        FieldFormat f = FieldFormat::fromPattern("##,##0.00");
        sums << f.format(q.value(0));
        counts << q.value(1).toString();
        avgs << FieldFormat::fromPattern("0.000").format(q.value(2));
    }
    QCOMPARE(page.textsOf("fldGroupSum"), sums);
    QCOMPARE(page.textsOf("fldGroupCount"), counts);
    QCOMPARE(page.textsOf("fldGroupAvg"), avgs);
    // Quantity runs from 1 to 7 in a cycle, and each group of 10 sales contains one with quantity
    // 7.
    QCOMPARE(page.textsOf("fldGroupMax"), (QStringList{"7", "7", "7"}));
    QCOMPARE(page.textsOf("fldTotal"), QStringList{"581.25"}); // 1.25 * 465

    // Each group's footer comes after its own rows and before the next header.
    QStringList order;
    // Only the customer headers and the group sums are kept, in print order, to check that the
    // bands interleave header, footer, header, footer.
    for (const ReportPrimitive& p : page.primitives)
        if (p.objectName == "fldCustomer" || p.objectName == "fldGroupSum")
            order << p.objectName;
    QCOMPARE(order, (QStringList{"fldCustomer", "fldGroupSum", "fldCustomer", "fldGroupSum",
                                 "fldCustomer", "fldGroupSum"}));
    QStringList firstGroupIds;
    // Collects the IDs printed before the first group footer: the rows of C1, in their SQL order.
    for (const ReportPrimitive& p : page.primitives) {
        if (p.objectName == "fldGroupSum")
            break;
        if (p.objectName == "fldSaleID")
            firstGroupIds << p.text;
    }
    QCOMPARE(firstGroupIds, (QStringList{"1", "4", "7", "10", "13", "16", "19", "22", "25", "28"}));
}

// 200 sales over 4 customers, with a 400-twip group header. A header may not end a page on its
// own; it has to move to the next page together with at least one row of its group.
void TestReportRun::groupHeaderIsNotOrphaned()
{
    ReportFixture fx;
    QVERIFY(fx.createSales(200, 4));
    QJsonArray sections = pageSections();
    sections.append(Def::section("ghrCustomer", "groupHeader", 400,
                                 {Def::field("fldCustomer", "Customer", 0, 0, 4000)},
                                 "grpCustomer"));
    sections.append(Def::section("DetailSection1", "details", 300, detailObjects()));
    QJsonArray groups{QJsonObject{{"name", "grpCustomer"}, {"field", "Customer"}}};
    auto report =
        instanceOf(Def::report("crpGroups", "SELECT * FROM tblSale", sections, {}, groups));
    auto doc = runOk(*report);
    QVERIFY(doc);
    for (const ReportPage& page : doc->pages) {
        // The last body band of a page is never a group header.
        int lastBodyBand = -1;
        bool lastWasHeader = false;
        // Primitives of one band share a band number. A new band number starts a new band, and the
        // flag records whether that band is a group header, so after the loop it describes the
        // last body band of the page.
        for (const ReportPrimitive& p : page.primitives) {
            if (p.section == quint8(ReportSection::Kind::Details) ||
                p.section == quint8(ReportSection::Kind::GroupHeader)) {
                if (p.band != lastBodyBand) {
                    lastBodyBand = p.band;
                    lastWasHeader = p.section == quint8(ReportSection::Kind::GroupHeader);
                }
            }
        }
        QVERIFY(!lastWasHeader);
    }
}

// One customer, so all 120 rows form a single group that runs over several pages. With
// repeatHeader set, the group header, and only it, prints "C1" once at the top of every page.
void TestReportRun::repeatedGroupHeader()
{
    ReportFixture fx;
    QVERIFY(fx.createSales(120, 1));
    QJsonArray sections = pageSections();
    sections.append(Def::section("ghrCustomer", "groupHeader", 300,
                                 {Def::field("fldCustomer", "Customer", 0, 0, 4000)},
                                 "grpCustomer"));
    sections.append(Def::section("DetailSection1", "details", 300, detailObjects()));
    QJsonArray groups{
        QJsonObject{{"name", "grpCustomer"}, {"field", "Customer"}, {"repeatHeader", true}}};
    auto report =
        instanceOf(Def::report("crpGroups", "SELECT * FROM tblSale", sections, {}, groups));
    auto doc = runOk(*report);
    QVERIFY(doc);
    QVERIFY(doc->pageCount() >= 3);
    for (const ReportPage& page : doc->pages)
        QCOMPARE(page.textsOf("fldCustomer"), QStringList{"C1"});
}

void TestReportRun::groupsSortedBySummary()
{
    ReportFixture fx;
    // Creates an empty sales table, so the rows inserted below are the only data.
    QVERIFY(fx.createSales(0));
    // Customer B has the largest total, A the smallest.
    const QList<QPair<QString, double>> rows{{"A", 1}, {"B", 50}, {"C", 20},
                                             {"A", 2}, {"B", 1},  {"C", 5}};
    int id = 0;
    for (const auto& [customer, amount] : rows)
        QVERIFY(
            fx.exec("INSERT INTO tblSale (SaleID, Customer, Product, Quantity, Amount, SaleDate) "
                    "VALUES (?, ?, 'P', 1, ?, '2024/01/01')",
                    {++id, customer, amount}));
    QJsonArray sections{Def::section("ghrCustomer", "groupHeader", 300,
                                     {Def::field("fldCustomer", "Customer", 0, 0, 2000)},
                                     "grpCustomer"),
                        Def::section("DetailSection1", "details", 300, detailObjects())};
    // The group is ordered by the sum of Amount over its rows, descending, instead of by the
    // customer value.
    QJsonArray groups{
        QJsonObject{{"name", "grpCustomer"},
                    {"field", "Customer"},
                    {"direction", "descending"},
                    {"sortBy", QJsonObject{{"summary", "sum"}, {"field", "Amount"}}}}};
    // Rows inside each group are sorted by Amount, descending.
    QJsonArray sortFields{QJsonObject{{"field", "Amount"}, {"direction", "descending"}}};
    auto report = instanceOf(
        Def::report("crpRank", "SELECT * FROM tblSale", sections, {}, groups, sortFields));
    auto doc = runOk(*report);
    QVERIFY(doc);
    // B (51), C (25), A (3). Inside each group the rows go by Amount, descending: B gives IDs 2
    // (50) and 5 (1), C gives 3 (20) and 6 (5), A gives 4 (2) and 1 (1).
    QCOMPARE(doc->pages[0].textsOf("fldCustomer"), (QStringList{"B", "C", "A"}));
    QCOMPARE(doc->pages[0].textsOf("fldSaleID"), (QStringList{"2", "5", "3", "6", "4", "1"}));
    // The "first group sort field" turned ascending: the smallest total first.
    report->groups()[0].direction = SortDirection::Ascending;
    doc = runOk(*report);
    QCOMPARE(doc->pages[0].textsOf("fldCustomer"), (QStringList{"A", "C", "B"}));
}

// 12 customers of 10 sales each, with keepTogether on the customer group and on a product group
// inside it. No customer's rows may be spread over two pages.
void TestReportRun::groupsKeptTogether()
{
    ReportFixture fx;
    QVERIFY(fx.createSales(120, 12)); // 12 customers of 10 sales each
    QJsonArray sections = pageSections();
    sections.append(Def::section("ghrCustomer", "groupHeader", 300,
                                 {Def::field("fldCustomer", "Customer", 0, 0, 4000)},
                                 "grpCustomer"));
    // A zero-height product header with no objects. It only adds an inner group level with its own
    // keepTogether flag.
    sections.append(Def::section("ghrProduct", "groupHeader", 0, {}, "grpProduct"));
    sections.append(Def::section("DetailSection1", "details", 300, detailObjects()));
    sections.append(Def::section("gftCustomer", "groupFooter", 300,
                                 {Def::summary("fldCount", "count", "", 0, 0, 1000)},
                                 "grpCustomer"));
    QJsonArray groups{
        QJsonObject{{"name", "grpCustomer"}, {"field", "Customer"}, {"keepTogether", true}},
        QJsonObject{{"name", "grpProduct"}, {"field", "Product"}, {"keepTogether", true}}};
    auto report = instanceOf(Def::report("crpKept", "SELECT * FROM tblSale", sections, {}, groups));
    auto doc = runOk(*report);
    QVERIFY(doc);
    QHash<QString, QSet<int>> pagesOfCustomer;
    for (int p = 0; p < doc->pageCount(); ++p) {
        QString customer;
        for (const ReportPrimitive& prim : doc->pages[size_t(p)].primitives) {
            if (prim.objectName == "fldCustomer")
                customer = prim.text;
            if (prim.objectName == "fldProduct") {
                // fldCustomer is the header band, so a row seen before any header on the same page
                // would mean a group started without it.
                QVERIFY(!customer.isEmpty()); // never rows of a group without its header
                pagesOfCustomer[customer].insert(p);
            }
            if (prim.objectName == "fldCount")
                QCOMPARE(prim.text, QStringLiteral("10"));
        }
    }
    QCOMPARE(pagesOfCustomer.size(), 12);
    for (const auto& pages : pagesOfCustomer)
        QCOMPARE(pages.size(), 1);
    // 3600 twips a group, 14398 a page body: three groups a page.
    QCOMPARE(doc->pageCount(), 4);
    QCOMPARE(doc->pages[0].textsOf("fldCustomer").size(), 3);
}

void TestReportRun::sortFieldsOfTheInstance()
{
    ReportFixture fx;
    QVERIFY(fx.createSales(10));
    auto report = instanceOf(listing(300, "SELECT * FROM tblSale"));
    // runOk is called again on each line, so each line runs the instance anew with the sort fields
    // in place at that moment.
    QCOMPARE(runOk(*report)->pages[0].textsOf("fldSaleID").first(), QStringLiteral("1"));
    report->addSortField("Amount", SortDirection::Descending);
    // 10 rows with Amount rising with the ID, so a descending Amount sort puts ID 10 first.
    QCOMPARE(runOk(*report)->pages[0].textsOf("fldSaleID").first(), QStringLiteral("10"));
    // sortFields() gives the instance's own list; removing the first entry drops the Amount sort
    // before the two new keys are added.
    report->sortFields().removeFirst();
    report->addSortField("Quantity", SortDirection::Ascending);
    report->addSortField("SaleID", SortDirection::Descending);
    // Quantity = i % 7 + 1: the smallest (1) for i = 7, then i = 14 (none: 10 rows) ...
    QCOMPARE(runOk(*report)->pages[0].textsOf("fldSaleID").mid(0, 3), (QStringList{"7", "8", "1"}));
    // A sort field that is no column fails the run with a reason.
    report->addSortField("NoSuchColumn", SortDirection::Ascending);
    auto result = report->run();
    QVERIFY(!result.ok());
    // An unknown sort column is reported as a definition error, not a query error, and its message
    // names the column.
    QCOMPARE(result.error.kind(), ReportError::Definition);
    QVERIFY(result.error.message().contains("NoSuchColumn"));
}

void TestReportRun::parameterIsBoundNotPasted()
{
    ReportFixture fx;
    QVERIFY(fx.createSales(5));
    const QString tricky = QStringLiteral("O'Brien \"100%\" _ ; DROP TABLE tblSale; --");
    // The inserts list no columns, so the values follow the table's column order: SaleID,
    // Customer, Product, Quantity, Amount, SaleDate.
    QVERIFY(fx.exec("INSERT INTO tblSale VALUES (100, 'Z', ?, 1, 9.5, '2024/02/02')", {tricky}));
    QVERIFY(fx.exec("INSERT INTO tblSale VALUES (101, 'Z', ?, 1, 9.5, '2024/02/02')",
                    {QStringLiteral("O'Brien \"100x\" _ ; DROP TABLE tblSale; --")}));
    QJsonObject def =
        listing(300, "SELECT * FROM tblSale WHERE Product = :ProductName -- :NotAParameter\n"
                     "AND ':also not' <> '' ORDER BY SaleID");
    def["parameters"] = QJsonArray{QJsonObject{{"name", "ProductName"}}};
    auto report = instanceOf(def);
    // Parameters are numbered from 1 in declaration order; number 2 does not exist, and setting it
    // returns false.
    QVERIFY(report->setParameter(1, tricky));
    QCOMPARE(report->parameter(1).toString(), tricky);
    auto doc = runOk(*report);
    QVERIFY(doc);
    QCOMPARE(doc->pages[0].textsOf("fldSaleID"), QStringList{"100"});
    QCOMPARE(doc->pages[0].textsOf("fldProduct"), QStringList{tricky});
    // Given another value: the other row.
    QVERIFY(report->setParameter(1, QStringLiteral("Product 3")));
    QCOMPARE(runOk(*report)->pages[0].textsOf("fldSaleID"), QStringList{"3"});
    QVERIFY(!report->setParameter(2, "no such parameter"));
    // Setting a parameter by name ignores case: "productname" reaches the declared "ProductName".
    QVERIFY(report->setParameter("productname", "Product 4"));
    QCOMPARE(runOk(*report)->pages[0].textsOf("fldSaleID"), QStringList{"4"});
    // Parameters are also readable in formulas.
    QCOMPARE(ReportRowSet::positionalSql("a = :x AND b = ':y' AND c = :z::int", nullptr),
             QStringLiteral("a = ? AND b = ':y' AND c = ?::int"));
}

// More rows than stay in memory: those read back from the temporary file keep each value,
// its type and whether it is null, read in any order.
void TestReportRun::rowsReadBackFromDiskKeepTheirValues()
{
    ReportFixture fx;
    // 1500 rows from a recursive CTE. The columns mix integer, real, non-ASCII text, nulls on
    // every third row, an empty text, a blob, a plain NULL, a large integer and two bound values,
    // so each kind of value has to survive being stored and read back.
    const QString sql = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 1499) "
        "SELECT i, i * 0.25 - 7, 'Grüße ' || i, CASE WHEN i % 3 = 0 THEN NULL ELSE i END, '', "
        "x'00ff' || CAST(i AS BLOB), NULL, 9007199254740993, :text AS \"Bound Text\", "
        ":number * 2 AS Doubled FROM n");
    // The keys carry no leading colon, while QSqlQuery::bindValue below is given ":text" and
    // ":number".
    const QHash<QString, QVariant> bound{{"text", QStringLiteral("Straße")}, {"number", 2.5}};
    std::vector<QVariantList> expected;
    // The expected rows are read directly with QSqlQuery, binding the same values, so the row set
    // is compared against Qt's own results.
    QSqlQuery q(fx.database());
    QVERIFY(q.prepare(sql));
    q.bindValue(":text", bound["text"]);
    q.bindValue(":number", bound["number"]);
    QVERIFY(q.exec());
    QStringList names;
    // Column names include the aliases "Bound Text" and "Doubled", and the row set must report the
    // same names.
    for (int c = 0; c < q.record().count(); ++c)
        names << q.record().fieldName(c);
    while (q.next()) {
        QVariantList row;
        for (int c = 0; c < q.record().count(); ++c)
            row.append(q.value(c));
        expected.push_back(row);
    }
    ReportError error;
    const ReportRowSet rows = ReportRowSet::query(fx.database(), sql, bound, &error);
    QVERIFY(!error);
    QCOMPARE(rows.rowCount(), 1500);
    QCOMPARE(rows.columns(), names);
    // Rows are read from both ends and the middle, out of sequence, so the reader must seek to
    // each row and not just stream.
    for (int r : {1499, 0, 700, 1, 1498, 200, 1300}) {
        const QVariant* values = rows.row(r);
        for (int c = 0; c < rows.columnCount(); ++c) {
            const QVariant& want = expected[size_t(r)][c];
            // The meta type is compared on its own because QVariant equality can hold across
            // numeric types; an int read back as a double would otherwise pass.
            QCOMPARE(values[c].metaType(), want.metaType());
            QCOMPARE(values[c].isNull(), want.isNull());
            QCOMPARE(values[c], want);
        }
    }
}

// The instance keeps no rows between runs: an update and an insert made after the first run show
// up in the second.
void TestReportRun::secondRunReadsFreshRows()
{
    ReportFixture fx;
    QVERIFY(fx.createSales(3));
    auto report = instanceOf(listing(300));
    QCOMPARE(runOk(*report)->pages[0].textsOf("fldProduct").size(), 3);
    QVERIFY(fx.exec("UPDATE tblSale SET Product = 'Changed' WHERE SaleID = 2"));
    QVERIFY(fx.exec("INSERT INTO tblSale VALUES (4, 'C1', 'Added', 1, 1.0, '2024/03/01')"));
    auto doc = runOk(*report);
    QCOMPARE(doc->pages[0].textsOf("fldProduct"),
             (QStringList{"Product 1", "Changed", "Product 3", "Added"}));
    // A data source re-registered on another file (an archive) is read from there.
    ReportFixture other;
    QVERIFY(other.createSales(1));
    // Registers the "testdata" name again, pointing at the other fixture's file; the next run
    // reads the single sale from there.
    DataSourceRegistry::instance().registerDataSource("testdata", other.databasePath());
    QCOMPARE(runOk(*report)->pages[0].textsOf("fldProduct"), QStringList{"Product 1"});
}

void TestReportRun::formatEventChangesObjects()
{
    ReportFixture fx;
    QVERIFY(fx.createSales(6));
    QJsonObject def = listing(300);
    QJsonArray sections = def["sections"].toArray();
    // A report header holding a picture with no file set; the format handler below supplies the
    // file and moves and resizes the picture.
    sections.prepend(Def::section("secReportHeader", "reportHeader", 1200,
                                  {QJsonObject{{"type", "picture"},
                                               {"name", "picCompanyLogo"},
                                               {"left", 0},
                                               {"top", 0},
                                               {"width", 600},
                                               {"height", 600}}}));
    def["sections"] = sections;
    auto report = instanceOf(def);

    const QString logo = QDir(fx.path()).filePath("logo.png");
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(logo));
    const QString fallback = QDir(fx.path()).filePath("notfound.png");
    QImage blue(4, 4, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    QVERIFY(blue.save(fallback));

    QString logoPath = logo;
    int headerCalls = 0;
    // The handler captures logoPath by reference, so changing the variable before a later run
    // changes the picture that run loads.
    report->setFormatHandler("secReportHeader",
                             [&](ReportSection& section, const SectionFormatContext& ctx) {
                                 ++headerCalls;
                                 // The report header is formatted only on the first page; the
                                 // count checked later confirms it is formatted once.
                                 QCOMPARE(ctx.pageNumber(), 1);
                                 ReportObject* pic = section.object("picCompanyLogo");
                                 QVERIFY(pic);
                                 pic->setPicturePath(logoPath);
                                 pic->setFallbackPicturePath(fallback);
                                 pic->setLeft(1000);
                                 pic->setTop(100);
                                 pic->setWidth(2000);
                                 pic->setHeight(1000);
                             });
    report->setFormatHandler(
        "DetailSection1", [](ReportSection& section, const SectionFormatContext& ctx) {
            // Amounts are 1.25 times the row number, so rows 5 (6.25) and 6 (7.50) are hidden, and
            // row 4 (5.00) is not above 5.0 and stays.
            const bool big = ctx.value("Amount").toDouble() > 5.0;
            section.object("fldAmount")->setHidden(big);
            section.object("fldProduct")->setText(QString()); // a field's text is never shown
            ReportFont f = section.object("fldProduct")->font();
            // Records are numbered from 1 here, so only the row of "Product 2" gets a bold product
            // font.
            f.bold = ctx.recordNumber() == 2;
            section.object("fldProduct")->setFont(f);
        });
    auto doc = runOk(*report);
    QVERIFY(doc);
    QCOMPARE(headerCalls, 1);
    QCOMPARE(doc->pages[0].textsOf("fldAmount"), (QStringList{"1.25", "2.50", "3.75", "5.00"}));
    bool foundImage = false;
    for (const ReportPrimitive& p : doc->pages[0].primitives) {
        if (p.type == ReportPrimitive::Type::Image) {
            foundImage = true;
            // The handler's left and top are relative to the band, which starts at the page
            // margin, and its width and height replace the designed 600 x 600.
            QCOMPARE(p.rect, QRect(Margin + 1000, Margin + 100, 2000, 1000));
            QCOMPARE(p.image.pixelColor(0, 0), QColor(Qt::red));
        }
        if (p.objectName == "fldProduct")
            QCOMPARE(doc->fonts[size_t(p.font)].bold, p.text == "Product 2");
    }
    QVERIFY(foundImage);

    // A missing logo file shows the fallback picture.
    logoPath = QDir(fx.path()).filePath("missing.bmp");
    doc = runOk(*report);
    for (const ReportPrimitive& p : doc->pages[0].primitives)
        if (p.type == ReportPrimitive::Type::Image)
            QCOMPARE(p.image.pixelColor(0, 0), QColor(Qt::blue));
}

// Each customer row runs the sales subreport once, passing its CustomerID through the link to the
// subreport's Customer parameter. The subreport's bands print inside the detail band and push the
// rest of the band down.
void TestReportRun::subreportRunsPerRowWithLink()
{
    ReportFixture fx;
    QVERIFY(fx.createSales(9, 3));
    QVERIFY(fx.exec("CREATE TABLE tblCustomer (CustomerID TEXT, Name TEXT)"));
    QVERIFY(fx.exec(
        "INSERT INTO tblCustomer VALUES ('C1', 'First'), ('C2', 'Second'), ('C3', 'Third')"));
    QJsonObject sub = Def::report(
        "crpSalesOfCustomer", "SELECT * FROM tblSale WHERE Customer = :Customer ORDER BY SaleID",
        {Def::section("secReportHeader", "reportHeader", 250,
                      {Def::text("txtSubTitle", "Sales:", 0, 0, 1500)}),
         Def::section("DetailSection1", "details", 250,
                      {Def::field("fldSubSaleID", "SaleID", 0, 0, 1000)}),
         Def::section("ReportFooterSection1", "reportFooter", 250,
                      {Def::summary("fldSubSum", "sum", "Amount", 0, 0, 1500, "0.00")})},
        {QJsonObject{{"name", "Customer"}}});
    // The subreport definition is stored in the fixture under its name, and the subreport object
    // refers to it by that name in "report".
    fx.writeDefinition("crpSalesOfCustomer", Def::bytes(sub));
    QJsonObject subreport{
        {"type", "subreport"},
        {"name", "crpSalesOfCustomer"},
        {"report", "crpSalesOfCustomer"},
        {"left", 2000},
        {"top", 300},
        {"width", 5000},
        {"height", 300},
        {"links", QJsonArray{QJsonObject{{"field", "CustomerID"}, {"parameter", "Customer"}}}}};
    QJsonObject main =
        Def::report("crpCustomers", "SELECT * FROM tblCustomer ORDER BY CustomerID",
                    {Def::section("DetailSection1", "details", 900,
                                  {Def::field("fldName", "Name", 0, 0, 2000), subreport,
                                   Def::text("txtAfter", "end of customer", 0, 700, 2000)})});
    auto report = instanceOf(main);
    // The subreport is loaded when the main instance is built, before any run.
    QVERIFY(report->subreport("crpSalesOfCustomer"));
    auto doc = runOk(*report);
    QVERIFY(doc);
    QStringList seq;
    for (const ReportPrimitive& p : doc->pages[0].primitives)
        if (p.type == ReportPrimitive::Type::Text)
            seq << p.text;
    // C1 has IDs 1, 4, 7: 12 * 1.25 = 15.00. C2 has 2, 5, 8 (18.75), and C3 has 3, 6, 9 (22.50).
    QCOMPARE(seq, (QStringList{"First",  "Sales:", "1", "4", "7", "15.00", "end of customer",
                               "Second", "Sales:", "2", "5", "8", "18.75", "end of customer",
                               "Third",  "Sales:", "3", "6", "9", "22.50", "end of customer"}));
    // The subreport's objects stand at the subreport's place, and after it the section goes on.
    int subTop = -1, nameTop = -1, afterTop = -1;
    for (const ReportPrimitive& p : doc->pages[0].primitives) {
        // Only the first occurrence of each text is taken, which belongs to the first customer's
        // band.
        if (p.text == "Sales:" && subTop < 0) {
            subTop = p.rect.top();
            QCOMPARE(p.rect.left(), Margin + 2000);
        }
        if (p.objectName == "fldName" && nameTop < 0)
            nameTop = p.rect.top();
        if (p.objectName == "txtAfter" && afterTop < 0)
            afterTop = p.rect.top();
    }
    QCOMPARE(subTop, nameTop + 300);
    QCOMPARE(afterTop, nameTop + 300 + 5 * 250 + 100); // 5 subreport bands, then 700 - 600
    // The producer sets the subreport's own texts.
    QVERIFY(report->subreport("crpSalesOfCustomer")->setText("txtSubTitle", "Sold:"));
    QCOMPARE(runOk(*report)->pages[0].textsOf("txtSubTitle").size(), 3);
    QCOMPARE(runOk(*report)->pages[0].textsOf("txtSubTitle").first(), QStringLiteral("Sold:"));
}

// Row 1 gets a product text long enough to wrap onto several lines. With canGrow set, that field's
// height grows and pushes the next row down by the same amount.
void TestReportRun::canGrowTextPushesTheSection()
{
    ReportFixture fx;
    QVERIFY(fx.createSales(2));
    QVERIFY(fx.exec("UPDATE tblSale SET Product = ? WHERE SaleID = 1",
                    {QString("A long product description that needs several lines ").repeated(4)}));
    QJsonObject def = listing(300);
    QJsonArray sections = def["sections"].toArray();
    QJsonObject details = sections[2].toObject();
    QJsonArray objects = details["objects"].toArray();
    QJsonObject product = objects[1].toObject();
    // objects[1] is fldProduct, the second of the detail objects.
    product["canGrow"] = true;
    objects[1] = product;
    details["objects"] = objects;
    sections[2] = details;
    def["sections"] = sections;
    auto report = instanceOf(def);
    auto doc = runOk(*report);
    QVERIFY(doc);
    int firstTop = -1, firstHeight = -1, secondTop = -1;
    for (const ReportPrimitive& p : doc->pages[0].primitives) {
        if (p.objectName == "fldProduct" && firstTop < 0) {
            firstTop = p.rect.top();
            firstHeight = p.rect.height();
            QVERIFY(p.flags & Qt::TextWordWrap);
        } else if (p.objectName == "fldProduct") {
            secondTop = p.rect.top();
        }
    }
    QVERIFY(firstHeight > 3 * 240);
    // The second row starts after the first row's 300-twip band plus whatever the grown field
    // added beyond 240 twips.
    QCOMPARE(secondTop, firstTop + 300 + firstHeight - 240);
}

// An empty record source still gives one page, with page header and footer, and "Page 1 of 1".
void TestReportRun::noRowsStillGivesOnePage()
{
    ReportFixture fx;
    QVERIFY(fx.createSales(0));
    auto report = instanceOf(listing(300));
    auto doc = runOk(*report);
    QVERIFY(doc);
    QCOMPARE(doc->pageCount(), 1);
    QCOMPARE(doc->pages[0].textsOf("txtTitle"), QStringList{"Sales Listing"});
    QCOMPARE(doc->pages[0].textsOf("txtPageNofM"), QStringList{"Page 1 of 1"});
    QVERIFY(doc->pages[0].textsOf("fldProduct").isEmpty());
}

// Each row breaks one thing: an unknown data source, SQL syntax, a missing table, an undeclared
// placeholder, a field that is no column, or a formula that does not parse. Each row expects its
// own error kind.
void TestReportRun::errorsAreReported_data()
{
    QTest::addColumn<QString>("dataSource");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("kind");
    QTest::newRow("unregistered data source") << "nowhere"
                                              << "SELECT * FROM tblSale"
                                              << "SaleID" << int(ReportError::DataSource);
    QTest::newRow("bad sql") << "testdata"
                             << "SELEC * FROM tblSale"
                             << "SaleID" << int(ReportError::Query);
    QTest::newRow("no such table") << "testdata"
                                   << "SELECT * FROM tblNone"
                                   << "SaleID" << int(ReportError::Query);
    QTest::newRow("unknown placeholder") << "testdata"
                                         << "SELECT * FROM tblSale WHERE SaleID = :nope"
                                         << "SaleID" << int(ReportError::Query);
    QTest::newRow("unknown column") << "testdata"
                                    << "SELECT * FROM tblSale"
                                    << "NoSuchColumn" << int(ReportError::Definition);
    QTest::newRow("bad formula") << "testdata"
                                 << "SELECT * FROM tblSale"
                                 << "(Amount + " << int(ReportError::Definition);
}

void TestReportRun::errorsAreReported()
{
    QFETCH(QString, dataSource);
    QFETCH(QString, sql);
    QFETCH(QString, field);
    QFETCH(int, kind);
    ReportFixture fx;
    QVERIFY(fx.createSales(3));
    QJsonObject def = Def::report(
        "crpBroken", sql,
        {Def::section("DetailSection1", "details", 300, {Def::field("fldX", field, 0, 0, 1000)})});
    // Def::report puts the data source name inside "recordSource"; it is overridden here so the
    // first row can name an unregistered source.
    QJsonObject source = def["recordSource"].toObject();
    source["dataSource"] = dataSource;
    def["recordSource"] = source;
    auto report = instanceOf(def);
    auto result = report->run();
    QVERIFY(!result.ok());
    // A failed run returns no document at all, not an empty or partial one.
    QVERIFY(!result.document);
    QCOMPARE(int(result.error.kind()), kind);
    QVERIFY(!result.error.message().isEmpty());
}

// Two instances built from the same stored definition. Title text, orientation and paper size set
// on one must not reach the other.
void TestReportRun::instancesAreIndependent()
{
    ReportFixture fx;
    QVERIFY(fx.createSales(3));
    fx.writeDefinition("crpTestListing", Def::bytes(listing(300)));
    ReportError error;
    auto a = ReportInstance::create("crpTestListing", &error);
    auto b = ReportInstance::create("crpTestListing", &error);
    QVERIFY2(a && b, qPrintable(error.message()));
    QVERIFY(a->setText("txtTitle", "First window"));
    // setText works on text objects only. A field and an unknown name both return false.
    QVERIFY(!a->setText("fldProduct", "a field is no text object"));
    QVERIFY(!a->setText("txtNoSuchObject", "x"));
    a->setOrientation(ReportPageSetup::Landscape);
    a->setPaperSize(ReportPageSetup::Letter);
    QCOMPARE(runOk(*a)->pages[0].textsOf("txtTitle"), QStringList{"First window"});
    // runOk runs again on each call, so these lines check settings that persist across runs of a.
    QCOMPARE(runOk(*a)->pageSize, QSize(15840, 12240));
    QCOMPARE(runOk(*b)->pages[0].textsOf("txtTitle"), QStringList{"Sales Listing"});
    QCOMPARE(runOk(*b)->pageSize, QSize(11906, 16838));
    // create reports an unknown report name as a definition error.
    QVERIFY(!ReportInstance::create("crpNoSuchReport", &error));
    QCOMPARE(error.kind(), ReportError::Definition);
}

void TestReportRun::fieldNamesOfTheRecordSource()
{
    ReportFixture fx;
    QVERIFY(fx.createSales(3));
    // The SQL ends in a semicolon and uses the :c parameter, which has no value; field names must
    // still come back, including the Amount column under its alias Total.
    QJsonObject def = listing(
        300, "SELECT SaleID, Amount AS Total FROM tblSale WHERE Customer = :c ORDER BY SaleID;");
    def["parameters"] = QJsonArray{QJsonObject{{"name", "c"}}};
    auto report = instanceOf(def);
    ReportError error;
    QCOMPARE(report->fieldNames(&error), (QStringList{"SaleID", "Total"}));
    QVERIFY(!error);
    // setRecordSourceSql swaps the query on this instance. A bad column gives an empty name list
    // and a Query error.
    report->setRecordSourceSql("SELECT nope FROM tblSale");
    QVERIFY(report->fieldNames(&error).isEmpty());
    QCOMPARE(error.kind(), ReportError::Query);
}

// A page store must give back every property of each primitive exactly: negative coordinates, zero
// height, colors with alpha, a non-ASCII text, a line and an image.
void TestReportRun::storedPagesReadBackWhole()
{
    QImage logo(4, 3, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ReportPrimitive text;
    text.valueKind = ReportPrimitive::ValueKind::Number;
    text.section = 3;
    text.borders = 0b1010;
    text.font = 2;
    text.flags = int(Qt::AlignRight | Qt::TextWordWrap);
    text.lineWidth = 15;
    text.band = 41;
    text.color = 0xff102030;
    text.fillColor = 0x80405060;
    text.rect = QRect(-20, 30, 1400, 0);
    text.number = -1234.5678;
    text.text = QStringLiteral("(1,234.57) \u00e9");
    text.objectName = QStringLiteral("fldAmount");
    text.numberFormat = QStringLiteral("#,##0.00");
    ReportPrimitive line;
    line.type = ReportPrimitive::Type::Line;
    line.line = QLine(10, 20, 3000, 20);
    line.objectName = QStringLiteral("fldAmount");
    ReportPrimitive picture;
    picture.type = ReportPrimitive::Type::Image;
    picture.rect = QRect(0, 0, 400, 300);
    picture.image = logo;

    ReportPageStore store;
    // Three pages: a full one, one holding only the picture, and an empty one.
    store.push_back(ReportPage{{text, line, picture}});
    store.push_back(ReportPage{{picture}});
    store.push_back(ReportPage());
    text.text = QStringLiteral("Page 1 of 3");
    // Page 0 is replaced after later pages were added; reading it back must give the replacement,
    // with its changed text.
    store.replace(0, ReportPage{{text, line, picture}});

    QCOMPARE(store.size(), size_t(3));
    // operator[] returns the page by value, so the copy stays valid however the store handles its
    // pages.
    const ReportPage first = store[0];
    QCOMPARE(first.primitives.size(), size_t(3));
    const ReportPrimitive& t = first.primitives[0];
    QCOMPARE(t.type, ReportPrimitive::Type::Text);
    QCOMPARE(t.valueKind, text.valueKind);
    QCOMPARE(t.section, text.section);
    QCOMPARE(t.borders, text.borders);
    QCOMPARE(t.font, text.font);
    QCOMPARE(t.flags, text.flags);
    QCOMPARE(t.lineWidth, text.lineWidth);
    QCOMPARE(t.band, text.band);
    QCOMPARE(t.color, text.color);
    QCOMPARE(t.fillColor, text.fillColor);
    QCOMPARE(t.rect, text.rect);
    QCOMPARE(t.number, text.number);
    QCOMPARE(t.text, QStringLiteral("Page 1 of 3"));
    QCOMPARE(t.objectName, text.objectName);
    QCOMPARE(t.numberFormat, text.numberFormat);
    // A text primitive carries no image, and a line no number format, after the round trip.
    QVERIFY(t.image.isNull());
    QCOMPARE(first.primitives[1].type, ReportPrimitive::Type::Line);
    QCOMPARE(first.primitives[1].line, line.line);
    QCOMPARE(first.primitives[1].objectName, line.objectName);
    QVERIFY(first.primitives[1].numberFormat.isEmpty());
    QCOMPARE(first.primitives[2].image, logo);
    QCOMPARE(store[1].primitives.at(0).image, logo);
    QVERIFY(store.back().primitives.empty());
    int pages = 0;
    // Iterating the store visits all three pages; only the empty third page has no primitives.
    for (const ReportPage& page : store)
        pages += page.primitives.empty() ? 0 : 1;
    QCOMPARE(pages, 2);
}

void TestReportRun::sortedRowsKeepTheRunnersOrder_data()
{
    // Values in the order of their IDs 1, 2, ...; ties keep that order. SQLite's NOCASE
    // folds ASCII only, and it puts every number before every text.
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QString>("direction");
    QTest::addColumn<QStringList>("ids");
    // IDs 1 to 5 hold b, A, a, B, c. Ascending without regard to case gives A(2), a(3), b(1),
    // B(4), c(5), with ties kept in ID order.
    QTest::newRow("case of ASCII letters") << QVariantList{"b", "A", "a", "B", "c"} << "ascending"
                                           << QStringList{"2", "3", "1", "4", "5"};
    QTest::newRow("case beyond ASCII") << QVariantList{"\u00e9", "\u00c9", "e", "f", "\u00e9"}
                                       << "ascending" << QStringList{"3", "4", "1", "2", "5"};
    // Nulls sort first (2, 4), then empty texts (3, 5), then "a" (1).
    QTest::newRow("nulls and empty texts") << QVariantList{"a", QVariant(), "", QVariant(), ""}
                                           << "ascending" << QStringList{"2", "4", "3", "5", "1"};
    // The numbers 2.5, 3 and 10 (IDs 3, 5, 1) come before the texts "9" and "abc" (IDs 2, 4),
    // because a numeric-looking text still counts as text.
    QTest::newRow("numbers and numeric texts")
        << QVariantList{10, "9", 2.5, "abc", 3} << "ascending"
        << QStringList{"3", "5", "2", "1", "4"};
    // Descending: b and B (1, 3), then a and A (2, 5), and the null (4) last. Ties keep ID order
    // in both directions.
    QTest::newRow("descending with ties") << QVariantList{"b", "a", "B", QVariant(), "A"}
                                          << "descending" << QStringList{"1", "3", "2", "5", "4"};
    QTest::newRow("in order already, with ties")
        << QVariantList{"a", "A", "b", "b", "c"} << "ascending"
        << QStringList{"1", "2", "3", "4", "5"};
    QTest::newRow("in order but the last") << QVariantList{"a", "b", "c", "d", "A"} << "ascending"
                                           << QStringList{"1", "5", "2", "3", "4"};
    // Too many out of order to sort after reading: SQLite sorts them.
    QVariantList zigzag;
    // Even i gives 'z' counting down, odd i gives 'a' counting up: z, a, y, b ... 40 letters with
    // many repeats. The expected IDs come from a stable sort of the values, with IDs numbered from
    // 1.
    for (int i = 0; i < 40; ++i)
        zigzag << QString(QChar(i % 2 ? u'a' + i / 2 : u'z' - i / 2));
    QList<int> byValue;
    for (int i = 0; i < zigzag.size(); ++i)
        byValue << i;
    std::stable_sort(byValue.begin(), byValue.end(), [&zigzag](int a, int b) {
        return zigzag[a].toString() < zigzag[b].toString();
    });
    QStringList zigzagIds;
    for (int i : byValue)
        zigzagIds << QString::number(i + 1);
    QTest::newRow("many out of order") << zigzag << "ascending" << zigzagIds;
}

// Each value is stored in a column with no declared type, so SQLite keeps its own type. The same
// order is expected from a plain sort field and from a group keyed on the values.
void TestReportRun::sortedRowsKeepTheRunnersOrder()
{
    QFETCH(QVariantList, values);
    QFETCH(QString, direction);
    QFETCH(QStringList, ids);
    ReportFixture fx;
    QVERIFY(fx.exec("CREATE TABLE tblOdd (ID INTEGER, V)"));
    for (int i = 0; i < values.size(); ++i)
        QVERIFY(fx.exec("INSERT INTO tblOdd VALUES (?, ?)", {i + 1, values[i]}));
    QJsonArray sections{
        Def::section("DetailSection1", "details", 250, {Def::field("fldID", "ID", 0, 0, 1000)})};
    QJsonArray sort{QJsonObject{{"field", "V"}, {"direction", direction}}};
    auto report = instanceOf(
        Def::report("crpOdd", "SELECT * FROM tblOdd ORDER BY ID", sections, {}, {}, sort));
    auto doc = runOk(*report);
    QVERIFY(doc);
    QCOMPARE(doc->allTexts(), ids);

    // The same order as the key of a group, the IDs sorted within it.
    QJsonArray groups{QJsonObject{{"name", "grpV"}, {"field", "V"}, {"direction", direction}}};
    report =
        instanceOf(Def::report("crpOddGroups", "SELECT * FROM tblOdd ORDER BY ID", sections, {},
                               groups, {QJsonObject{{"field", "ID"}, {"direction", "ascending"}}}));
    doc = runOk(*report);
    QVERIFY(doc);
    QCOMPARE(doc->allTexts(), ids);
}

void TestReportRun::sortedRunFollowsChangedColumns()
{
    ReportFixture fx;
    QVERIFY(fx.exec("CREATE TABLE tblPair (A, B)"));
    QVERIFY(fx.exec("INSERT INTO tblPair VALUES (1, 'z'), (2, 'y'), (3, 'x')"));
    // The report reads a view, so the columns behind the same SQL can change between runs.
    QVERIFY(fx.exec("CREATE VIEW qryPair AS SELECT A AS ID, B AS V FROM tblPair"));
    QJsonArray sections{
        Def::section("DetailSection1", "details", 250, {Def::field("fldID", "ID", 0, 0, 1000)})};
    QJsonArray sort{QJsonObject{{"field", "V"}, {"direction", "ascending"}}};
    auto report =
        instanceOf(Def::report("crpPair", "SELECT * FROM qryPair", sections, {}, {}, sort));
    auto doc = runOk(*report);
    QVERIFY(doc);
    // V ascending: x (3), y (2), z (1).
    QCOMPARE(doc->allTexts(), (QStringList{"3", "2", "1"}));
    // The same SQL now yields its columns the other way round: the key is found anew.
    QVERIFY(fx.exec("DROP VIEW qryPair"));
    // The view now gives V first and ID second. The sort key must be looked up by name again, not
    // by its old position.
    QVERIFY(fx.exec("CREATE VIEW qryPair AS SELECT B AS V, A AS ID FROM tblPair"));
    doc = runOk(*report);
    QVERIFY(doc);
    QCOMPARE(doc->allTexts(), (QStringList{"3", "2", "1"}));
    // The field names the run learnt last, until the schema changes.
    QCOMPARE(report->fieldNames(), (QStringList{"V", "ID"}));
    QVERIFY(fx.exec("DROP VIEW qryPair"));
    QVERIFY(fx.exec("CREATE VIEW qryPair AS SELECT A AS ID, B AS Letter FROM tblPair"));
    // After the view is dropped and made again with a new column name, fieldNames returns the new
    // names.
    QCOMPARE(report->fieldNames(), (QStringList{"ID", "Letter"}));
}

void TestReportRun::longReportReadsItsRowsBack()
{
    // More rows than the runner keeps in memory: the group header sums need the group's rows
    // before they are laid out, the report footer all of them.
    constexpr int Rows = 3000;
    ReportFixture fx;
    // 3000 sales over 7 customers. The group header shows each group's sum before its rows, so the
    // whole group must be read before it is laid out, and the footer needs all rows.
    QVERIFY(fx.createSales(Rows, 7));
    QJsonArray sections = pageSections();
    sections.append(
        Def::section("ghrCustomer", "groupHeader", 250,
                     {Def::field("fldCustomer", "Customer", 0, 0, 1400),
                      Def::summary("fldGroupSum", "sum", "Amount", 5000, 0, 2000, "##,##0.00")},
                     "grpCustomer"));
    sections.append(Def::section("DetailSection1", "details", 250, detailObjects()));
    sections.append(
        Def::section("ReportFooterSection1", "reportFooter", 300,
                     {Def::summary("fldTotal", "sum", "Amount", 5000, 0, 2000, "##,##0.00")}));
    QJsonArray groups{QJsonObject{{"name", "grpCustomer"}, {"field", "Customer"}}};
    QJsonArray sort{QJsonObject{{"field", "SaleID"}, {"direction", "descending"}}};
    auto report =
        instanceOf(Def::report("crpLong", "SELECT * FROM tblSale", sections, {}, groups, sort));
    // Collects the SaleID of each row that the Format handler sees during the run.
    QStringList seenByHandler;
    report->setFormatHandler("DetailSection1",
                             [&seenByHandler](ReportSection&, const SectionFormatContext& ctx) {
                                 seenByHandler << ctx.value("SaleID").toString();
                             });
    auto doc = runOk(*report);
    QVERIFY(doc);

    const FieldFormat money = FieldFormat::fromPattern("##,##0.00");
    QStringList customers, sums, ids;
    for (int c = 1; c <= 7; ++c) {
        customers << QStringLiteral("C%1").arg(c);
        double sum = 0;
        // Starts at the largest ID not above 3000 that belongs to customer c, then steps down by
        // 7. For c = 1, 2999 % 7 = 3 gives 2997 first, matching the descending SaleID sort.
        for (int id = Rows - (Rows - c) % 7; id >= 1; id -= 7) {
            ids << QString::number(id);
            sum += id * 1.25;
        }
        sums << money.format(sum);
    }
    QStringList printedCustomers, printedSums, printedIds, total;
    for (const ReportPage& page : doc->pages) {
        printedCustomers += page.textsOf("fldCustomer");
        printedSums += page.textsOf("fldGroupSum");
        printedIds += page.textsOf("fldSaleID");
        total += page.textsOf("fldTotal");
    }
    QCOMPARE(printedCustomers, customers);
    QCOMPARE(printedSums, sums);
    QCOMPARE(printedIds, ids);
    // Only the tail is compared: the handler may see rows more than once, but its last pass must
    // match the printed order.
    QCOMPARE(seenByHandler.mid(seenByHandler.size() - ids.size()), ids);
    // 1.25 * 3000 * 3001 / 2 = 5626875, formatted as money.
    QCOMPARE(total, QStringList{money.format(1.25 * Rows * (Rows + 1) / 2)});
    QCOMPARE(doc->pages.back().textsOf("txtPageNofM"),
             QStringList{QStringLiteral("Page %1 of %1").arg(doc->pageCount())});
}

namespace {

// A page of a text that does not compress and a page-number text: a few dozen of them
// outgrow the memory the store keeps pages in.
ReportPage bulkyPage(QRandomGenerator& random, int length = 16000)
{
    // 16000 random letters per body, so the text barely compresses and each page is large.
    QString body;
    for (int c = 0; c < length; ++c)
        body += QChar(u'a' + random.bounded(26));
    ReportPrimitive text;
    text.text = body;
    text.objectName = QStringLiteral("fldBody");
    ReportPrimitive number;
    number.objectName = QStringLiteral("txtPageNofM");
    return ReportPage{{text, number}};
}

// A page-number template with {N} and {M}. Pages pushed with it read back with their own number
// and the store's current page count.
const std::vector<ReportPageNumberText> pageNofM{{1, QStringLiteral("Page {N} of {M}")}};

} // namespace

void TestReportRun::spooledPagesReadBackInAnyOrder()
{
    constexpr int Pages = 40;
    // A fixed seed, so the bodies, and the point where the store starts writing pages to its file,
    // are the same on every run.
    QRandomGenerator random(12);
    QStringList bodies;
    ReportPageStore store;
    for (int i = 0; i < Pages; ++i) {
        // Large pages go to the file compressed, small ones as they are.
        const ReportPage page = bulkyPage(random, i % 3 ? 16000 : 200);
        bodies += page.textsOf("fldBody");
        QVERIFY(store.push_back(page, pageNofM));
    }
    // Reads all pages forward, then backward, then alternately from the two ends, so pages are
    // fetched in an order unlike the order they were written.
    QList<int> order;
    for (int i = 0; i < Pages; ++i)
        order << i;
    for (int i = Pages - 1; i >= 0; --i)
        order << i;
    for (int i = 0; i < Pages; ++i)
        order << (i % 2 ? Pages - 1 - i : i);
    for (int i : order) {
        const ReportPage page = store[size_t(i)];
        QCOMPARE(page.textsOf("fldBody"), QStringList{bodies[i]});
        QCOMPARE(page.textsOf("txtPageNofM"),
                 QStringList{QStringLiteral("Page %1 of %2").arg(i + 1).arg(Pages)});
    }
    // One more page changes the total. Page 1, read again, now says "of 41", so {M} is filled in
    // when the page is read.
    QVERIFY(store.push_back(ReportPage()));
    QCOMPARE(store[0].textsOf("txtPageNofM"),
             QStringList{QStringLiteral("Page 1 of %1").arg(Pages + 1)});
    QVERIFY(store.error().isEmpty());
}

// TMPDIR points at a regular file, so no temporary file can be made there. A run large enough to
// need its spool has to fail, and the error must name the path.
void TestReportRun::spoolThatCannotBeWrittenFailsTheRun()
{
    ReportFixture fx;
    QVERIFY(fx.createSales(3000));
    // A file where the temp folder should be: nothing can be made in it.
    const QString notAFolder = QDir(fx.path()).filePath("notAFolder");
    QFile file(notAFolder);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // The old TMPDIR is saved, and the guard restores it on every exit, including an early return
    // from a failed QVERIFY, so later tests get the usual temp folder.
    const QByteArray previous = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(notAFolder));
    const auto restore = qScopeGuard([&previous] { qputenv("TMPDIR", previous); });
    // 3000 rows at 250 twips a band give enough pages that the run needs its temporary file.
    auto report = instanceOf(listing(250));
    const auto result = report->run();
    QVERIFY(!result.ok());
    QVERIFY(result.error.message().contains("notAFolder"));

    // Pages: the first ones stay in memory, the store says so when it cannot go on.
    QRandomGenerator random(12);
    ReportPageStore store;
    bool kept = true;
    // The loop stops at the first push_back that returns false; the pages pushed before it stay
    // readable.
    for (int i = 0; i < 40 && kept; ++i)
        kept = store.push_back(bulkyPage(random), pageNofM);
    QVERIFY(!kept);
    QVERIFY(store.error().contains("notAFolder"));
    QVERIFY(store.size() > 1);
    // The pages kept in memory still get their page count, taken from what the store holds.
    QCOMPARE(store[0].textsOf("txtPageNofM"),
             QStringList{QStringLiteral("Page 1 of %1").arg(store.size())});
}

namespace {

// Every property of every primitive of a page, a line each.
QStringList described(const ReportPage& page)
{
    // One line per primitive with every field in a fixed order, so two pages compare equal only if
    // each primitive matches field by field. An image is shown by its cacheKey, or 0 when there is
    // none.
    QStringList out;
    for (const ReportPrimitive& p : page.primitives)
        out << QStringLiteral("%1 %2 %3 %4 f%5 %6 w%7 b%8 %9 %10 [%11,%12 %13x%14] [%15,%16 "
                              "%17,%18] %19 \"%20\" %21 %22 %23")
                   .arg(int(p.type))
                   .arg(int(p.valueKind))
                   .arg(p.section)
                   .arg(p.borders)
                   .arg(p.font)
                   .arg(p.flags)
                   .arg(p.lineWidth)
                   .arg(p.band)
                   .arg(p.color, 0, 16)
                   .arg(p.fillColor, 0, 16)
                   .arg(p.rect.x())
                   .arg(p.rect.y())
                   .arg(p.rect.width())
                   .arg(p.rect.height())
                   .arg(p.line.x1())
                   .arg(p.line.y1())
                   .arg(p.line.x2())
                   .arg(p.line.y2())
                   .arg(p.number)
                   .arg(p.text, p.objectName, p.numberFormat)
                   .arg(p.image.isNull() ? 0 : p.image.cacheKey());
    return out;
}

} // namespace

void TestReportRun::placedBandsPrintWhatTheRunWouldLayOut_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("detailHeight");
    QTest::addColumn<QJsonArray>("sort");
    // Three layouts: more rows than stay in memory, sorted in SQL; 400 rows sorted on a formula
    // the runner evaluates; and 5 rows whose detail band of 20000 twips is taller than the page.
    QTest::newRow("rows beyond memory, sorted by SQLite")
        << 3000 << 250 << QJsonArray{QJsonObject{{"field", "SaleID"}, {"direction", "descending"}}};
    QTest::newRow("sorted by the runner")
        << 400 << 250
        << QJsonArray{QJsonObject{{"field", "Quantity * 1"}, {"direction", "ascending"}}};
    QTest::newRow("taller than a page") << 5 << 20000 << QJsonArray();
}

void TestReportRun::placedBandsPrintWhatTheRunWouldLayOut()
{
    // Detail bands whose objects print only their row are laid out when their page is read;
    // the same report with a Format handler is laid out during the run. Both must print the
    // same primitives, whatever order the pages are read in.
    QFETCH(int, rows);
    QFETCH(int, detailHeight);
    QFETCH(QJsonArray, sort);
    ReportFixture fx;
    QVERIFY(fx.createSales(rows, 7));
    // The added objects cover a date format, a formula with no field, a hidden field, record
    // number, print date, a label, a line, and a filled box, so every kind of primitive is
    // compared.
    QJsonObject dateField = Def::field("fldDate", "SaleDate", 7200, 0, 1400);
    dateField.insert("format", QJsonObject{{"type", "date"}, {"pattern", "dd.MM.yyyy"}});
    QJsonObject doubled = Def::field("fldDoubled", QString(), 8700, 0, 1200, "0.00", "right");
    // Without "field", the object takes its value from the formula only.
    doubled.remove("field");
    doubled.insert("formula", "Amount * 2");
    QJsonObject hidden = Def::field("fldHidden", "Customer", 9000, 0, 900);
    hidden.insert("visible", false);
    QJsonArray objects = detailObjects();
    for (const QJsonValue& o :
         {QJsonValue(dateField), QJsonValue(doubled), QJsonValue(hidden),
          QJsonValue(Def::special("fldRecord", "recordNumber", 10000, 0, 600)),
          QJsonValue(Def::special("fldPrinted", "printDate", 10000, 0, 600, "yyyy")),
          QJsonValue(Def::text("lblEach", "each", 10700, 0, 500)),
          QJsonValue(QJsonObject{{"type", "line"},
                                 {"name", "linUnder"},
                                 {"left", 0},
                                 {"top", detailHeight - 20},
                                 {"right", 10000},
                                 {"bottom", detailHeight - 20}}),
          QJsonValue(QJsonObject{{"type", "box"},
                                 {"name", "boxMark"},
                                 {"left", 10600},
                                 {"top", detailHeight > 10000 ? 17000 : 20},
                                 {"width", 100},
                                 {"height", 100},
                                 {"fillColor", "#cc3300"}})})
        objects.append(o);
    QJsonObject detail = Def::section("DetailSection1", "details", detailHeight, objects);
    detail.insert("backColor", "#eef4ff");
    QJsonArray sections = pageSections();
    sections.append(detail);
    sections.append(
        Def::section("ghrCustomer", "groupHeader", 250,
                     {Def::field("fldCustomer", "Customer", 0, 0, 1400),
                      Def::summary("fldGroupSum", "sum", "Amount", 5000, 0, 2000, "##,##0.00")},
                     "grpCustomer"));
    sections.append(
        Def::section("ReportFooterSection1", "reportFooter", 300,
                     {Def::summary("fldTotal", "sum", "Amount", 5000, 0, 2000, "##,##0.00")}));
    const QJsonArray groups{QJsonObject{{"name", "grpCustomer"}, {"field", "Customer"}}};
    const QJsonObject json =
        Def::report("crpPlaced", "SELECT * FROM tblSale", sections, {}, groups, sort);

    auto placed = instanceOf(json);
    auto laidOut = instanceOf(json);
    // The handler does nothing. Its only effect is to send this instance through the layout done
    // during the run, so any difference between the two documents comes from the layout path
    // alone.
    laidOut->setFormatHandler("PageFooterSection1",
                              [](ReportSection&, const SectionFormatContext&) {});
    const auto placedDoc = runOk(*placed);
    const auto laidOutDoc = runOk(*laidOut);
    QVERIFY(placedDoc && laidOutDoc);
    QCOMPARE(placedDoc->pageCount(), laidOutDoc->pageCount());
    QVERIFY(placedDoc->pageCount() > 1);
    QCOMPARE(placedDoc->fonts.size(), laidOutDoc->fonts.size());
    QList<int> order;
    // Reads every third page from the last one back, then all pages forward, so some pages are
    // read more than once and out of order.
    for (int i = placedDoc->pageCount() - 1; i >= 0; i -= 3)
        order << i;
    for (int i = 0; i < placedDoc->pageCount(); ++i)
        order << i;
    for (int i : order)
        QCOMPARE(described(placedDoc->pages[size_t(i)]), described(laidOutDoc->pages[size_t(i)]));
    int printedIds = 0;
    for (const ReportPage& page : placedDoc->pages)
        printedIds += int(page.textsOf("fldSaleID").size());
    // Each row prints its ID exactly once, even when its band is taller than a page.
    QCOMPARE(printedIds, rows);
    QVERIFY(placedDoc->pages.error().isEmpty());
}

QTEST_MAIN(TestReportRun)
#include "tst_reportrun.moc"
