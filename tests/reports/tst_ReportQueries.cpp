// The rankings and the sales figures read the invoices in one grouped pass;
// here they are checked against the plain queries over the figure views, on a
// generated database with ties, invoices without lines or names, and null
// categories.

#include "Currency.h"
#include "InvoiceFigureSql.h"
#include "PerformanceReport.h"
#include "SalesReportSummary.h"
#include "TestDatabases.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <cmath>
#include <map>

// Holds one generated database for the ranking and summary checks. QtTest runs initTestCase before
// any other slot, so its rows are in place for each of them. salesAmountsAreSummedInvoiceByInvoice
// builds a database of its own instead.
class TestReportQueries : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rankingsMatchTheFigureViews();
    void salesFiguresMatchTheDailyFigures();
    void salesAmountsAreSummedInvoiceByInvoice();

private:
    // Created in initTestCase and kept for the whole run, so every later test that reads
    // m_db->main() sees the 400 generated invoices and their lines.
    std::unique_ptr<TestDatabases> m_db;
};

namespace {

using Row = QStringList;

// Numbers to ten-thousandths, so that sums taken in another order compare equal.
QList<Row> rowsOf(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q(db);
    // A failed prepare or exec only warns, and the loop below then reads no rows; the caller's
    // isEmpty check or comparison is what makes the test fail.
    if (!q.prepare(sql))
        qWarning() << q.lastError().text() << sql;
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        qWarning() << q.lastError().text() << sql;
    QList<Row> rows;
    while (q.next()) {
        Row row;
        // Every integer or double column is rounded and printed to four decimals. A COUNT of 3
        // reads "3.0000" on both sides, 2.00004 becomes "2.0000" and 2.00006 becomes "2.0001".
        // Text and null columns go through toString, so a null reads as an empty string.
        for (int c = 0; c < q.record().count(); ++c) {
            const QVariant v = q.value(c);
            const bool number = v.typeId() == QMetaType::Double ||
                                v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int;
            row << (number ? QString::number(std::round(v.toDouble() * 1e4) / 1e4, 'f', 4)
                           : v.toString());
        }
        rows << row;
    }
    return rows;
}

// One ranking kind, paired with the plain grouped query it must agree with and the column of that
// query that holds the profit, which topWithTies and tiesSorted key on.
struct Reference
{
    PerformanceKind kind;
    const char* sql; // every entry of the period, :order on the profit
    // Zero-based. For customers, 13 is SUM(f.Profit), after five name and id columns, the count
    // and seven sums; for months, 8 is SUM(d.DailyProfit), which comes before the transaction
    // count.
    int profitColumn;
};

// Each query binds the period's first and last date in that order. The customer and salesperson
// queries leave out entries with an empty name. The category query puts null and empty categories
// together under ''.
const Reference kReferences[] = {
    {PerformanceKind::Customer,
     "SELECT f.CustomerFirstName, f.CustomerLastName, f.CustomerName, "
     "f.CustomerInternalUniqueID, f.CustomerID, COUNT(f.InvoiceInternalUniqueID), "
     "SUM(f.SubTotal), SUM(f.Tax), SUM(f.FreightCost), SUM(f.Deposit), SUM(f.InvoiceTotal), "
     "SUM(f.TotalProductQuantity), SUM(f.TotalProductCost), SUM(f.Profit) "
     "FROM qryInvoiceFigureByInvoiceInternalUniqueID f WHERE f.OrderDate >= ? AND "
     "f.OrderDate <= ? AND f.CustomerName <> '' GROUP BY f.CustomerFirstName, "
     "f.CustomerLastName, f.CustomerName, f.CustomerInternalUniqueID, f.CustomerID",
     13},
    {PerformanceKind::SalesPerson,
     "SELECT f.SalesPersonFirstName, f.SalesPersonLastName, f.SalesPersonName, "
     "f.SalesPersonInternalUniqueID, f.SalesPersonID, COUNT(f.InvoiceInternalUniqueID), "
     "SUM(f.SubTotal), SUM(f.Tax), SUM(f.FreightCost), SUM(f.Deposit), SUM(f.InvoiceTotal), "
     "SUM(f.TotalProductQuantity), SUM(f.TotalProductCost), SUM(f.Profit) "
     "FROM qryInvoiceFigureByInvoiceInternalUniqueID f WHERE f.OrderDate >= ? AND "
     "f.OrderDate <= ? AND f.SalesPersonName <> '' GROUP BY f.SalesPersonFirstName, "
     "f.SalesPersonLastName, f.SalesPersonName, f.SalesPersonInternalUniqueID, f.SalesPersonID",
     13},
    {PerformanceKind::Product,
     "SELECT p.ProductInternalUniqueID, p.ProductID, p.BriefDescription, "
     "SUM(p.TotalProductQuantity), SUM(p.TotalProductCost), SUM(p.TotalProductRevenue), "
     "SUM(p.Profit) FROM qryProductFigureByProductInternalUniqueID_Date_Deal p "
     "WHERE p.OrderDate >= ? AND p.OrderDate <= ? "
     "GROUP BY p.ProductInternalUniqueID, p.ProductID, p.BriefDescription",
     6},
    {PerformanceKind::ProductCategory,
     "SELECT COALESCE(p.Category, ''), SUM(p.TotalProductQuantity), SUM(p.TotalProductCost), "
     "SUM(p.TotalProductRevenue), SUM(p.Profit) "
     "FROM qryProductFigureByProductInternalUniqueID_Date_Deal p "
     "WHERE p.OrderDate >= ? AND p.OrderDate <= ? GROUP BY COALESCE(p.Category, '')",
     4},
    {PerformanceKind::Date,
     "SELECT f.OrderDate, COUNT(f.InvoiceInternalUniqueID), SUM(f.SubTotal), SUM(f.Tax), "
     "SUM(f.FreightCost), SUM(f.Deposit), SUM(f.InvoiceTotal), SUM(f.TotalProductQuantity), "
     "SUM(f.TotalProductCost), SUM(f.Profit) FROM qryInvoiceFigureByInvoiceInternalUniqueID f "
     "WHERE f.OrderDate >= ? AND f.OrderDate <= ? GROUP BY f.OrderDate",
     9},
    {PerformanceKind::Month,
     "SELECT d.OrderYearMonth, SUM(d.DailySubTotal), SUM(d.DailyTax), SUM(d.DailyFreightCost), "
     "SUM(d.DailyDeposit), SUM(d.DailyInvoiceTotal), SUM(d.DailyProductQuantity), "
     "SUM(d.DailyProductCost), SUM(d.DailyProfit), SUM(d.DailyTransactionNumber) "
     "FROM qryInvoiceFigureByDate d WHERE d.OrderDate >= ? AND d.OrderDate <= ? "
     "GROUP BY d.OrderYearMonth",
     8},
};

// The first n entries by profit and every entry tying with the n-th, as the
// TOP of a ranking gives them; ties in key order.
QList<Row> topWithTies(QList<Row> all, int profitColumn, bool top, int n)
{
    // The comparison uses the four-decimal profit text read back as a double. stable_sort keeps
    // rows of equal profit in the order the query returned them.
    std::stable_sort(all.begin(), all.end(), [&](const Row& a, const Row& b) {
        const double pa = a.at(profitColumn).toDouble();
        const double pb = b.at(profitColumn).toDouble();
        return top ? pa > pb : pa < pb;
    });
    // With profits 9, 7, 7, 7, 5 and n = 3, last is "7" and end moves from 3 to 4, so four rows
    // stay. When there are no more than n rows, all of them are kept.
    if (all.size() > n) {
        const QString last = all.at(n - 1).at(profitColumn);
        qsizetype end = n;
        while (end < all.size() && all.at(end).at(profitColumn) == last)
            ++end;
        all = all.mid(0, end);
    }
    return all;
}

// Rows of equal profit in one order, so that the two sides compare.
QList<Row> tiesSorted(QList<Row> rows, int profitColumn)
{
    // Each run of rows with the same profit text is sorted as string lists, so [B, 5][A, 5] and
    // [A, 5][B, 5] both become [A, 5][B, 5]. Only the order inside a run changes; a row out of
    // profit order still makes the two sides differ.
    for (qsizetype i = 0; i < rows.size();) {
        qsizetype j = i;
        while (j < rows.size() && rows.at(j).at(profitColumn) == rows.at(i).at(profitColumn))
            ++j;
        std::sort(rows.begin() + i, rows.begin() + j);
        i = j;
    }
    return rows;
}

} // namespace

void TestReportQueries::initTestCase()
{
    m_db = std::make_unique<TestDatabases>();
    // Stops the whole case at once if the databases could not be opened, with their error as the
    // message.
    QVERIFY2(m_db->isValid(), qPrintable(m_db->error()));
    // 400 invoices over two years: 7 customers and 5 salespersons (one of each
    // without a name), every tenth invoice without lines, amounts that tie.
    QVERIFY(m_db->exec(QStringLiteral(
        "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 400) "
        "INSERT INTO tblInvoice (InvoiceInternalUniqueID, InvoiceID, OrderDate, OrderYearMonth, "
        "OrderYear, CustomerInternalUniqueID, CustomerID, CustomerFirstName, CustomerLastName, "
        "CustomerName, SalesPersonInternalUniqueID, SalesPersonID, SalesPersonFirstName, "
        "SalesPersonLastName, SalesPersonName, SubTotal, Tax, FreightCost, Deposit, "
        "InvoiceTotal) SELECT k, printf('INV%04d', k), d, substr(d, 1, 7), substr(d, 1, 4), "
        "k % 7, printf('C%d', k % 7), 'F', 'L', CASE k % 7 WHEN 0 THEN '' ELSE printf('Cu %d', "
        "k % 7) END, k % 5, printf('S%d', k % 5), 'F', 'L', CASE k % 5 WHEN 0 THEN '' ELSE "
        "printf('Sp %d', k % 5) END, (k % 9) * 10.1, (k % 9) * 1.01, k % 3, k % 2, "
        "(k % 9) * 11.11 + k % 3 FROM (SELECT k, strftime('%Y/%m/%d', '2023-01-01', '+' || "
        "(k * 730 / 400) || ' days') AS d FROM n)")));
    QVERIFY(m_db->exec(QStringLiteral(
        "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 1200) "
        "INSERT INTO tblInvoiceProduct (InvoiceInternalUniqueID, ProductInternalUniqueID, "
        "ProductID, BriefDescription, Category, UnitCost, UnitPrice, DiscountRate, "
        "PurchasedQuantity) SELECT (k - 1) / 3 + 1, (k - 1) % 3 * 10 + k % 10, "
        "printf('P%d', k % 10), 'Item', CASE k % 6 WHEN 0 THEN NULL ELSE printf('Cat %d', "
        "k % 4) END, k % 4 + 0.1, k % 4 * 1.5 + 0.2, k % 3 * 5, k % 3 + 1 "
        "FROM n WHERE ((k - 1) / 3 + 1) % 10 <> 0")));
}

// Every kind is checked over both periods, in both directions, and with n of 1, 3 and 200. The
// ranking SQL must return exactly the reference rows that topWithTies keeps, once ties are put in
// one order.
void TestReportQueries::rankingsMatchTheFigureViews()
{
    // The second period covers every generated date. With n = 200, a kind that has no more than
    // 200 entries, such as the six named customers, comes back whole.
    const QStringList periods[] = {{"2023/03/15", "2023/11/30"}, {"1000/01/01", "3000/12/31"}};
    for (const Reference& ref : kReferences) {
        for (const QStringList& period : periods) {
            const QList<Row> all =
                rowsOf(m_db->main(), QLatin1String(ref.sql), {period[0], period[1]});
            // Without this, an empty reference and an empty ranking would compare equal and the
            // check would pass on nothing.
            QVERIFY(!all.isEmpty());
            for (const bool top : {true, false}) {
                for (const int n : {1, 3, 200}) {
                    // The built text is run without bound values, so it must carry the period
                    // itself.
                    const QString sql = BuildPerformanceRankingSQL(ref.kind, top ? "Top" : "Bottom",
                                                                   n, period[0], period[1]);
                    const QList<Row> got = rowsOf(m_db->main(), sql);
                    const QList<Row> want = topWithTies(all, ref.profitColumn, top, n);
                    // The message gives the kind as its number, then the direction, n and the two
                    // dates joined by '-'.
                    QVERIFY2(tiesSorted(got, ref.profitColumn) ==
                                 tiesSorted(want, ref.profitColumn),
                             qPrintable(QStringLiteral("kind %1, %2 %3, %4")
                                            .arg(int(ref.kind))
                                            .arg(top ? "top" : "bottom")
                                            .arg(n)
                                            .arg(period.join('-'))));
                }
            }
        }
    }
}

// The summary is checked against the sums of the daily view. Revenue is matched with
// DailySubTotal, shipping and handling with DailyFreightCost, and transactions with
// DailyTransactionNumber.
void TestReportQueries::salesFiguresMatchTheDailyFigures()
{
    for (const QStringList& period :
         {QStringList{"2023/03/15", "2023/11/30"}, QStringList{"1000/01/01", "3000/12/31"}}) {
        const QList<Row> want = rowsOf(
            m_db->main(),
            QStringLiteral("SELECT SUM(DailySubTotal), SUM(DailyTax), SUM(DailyFreightCost), "
                           "SUM(DailyProductQuantity), SUM(DailyProductCost), SUM(DailyProfit), "
                           "SUM(DailyTransactionNumber) FROM qryInvoiceFigureByDate "
                           "WHERE OrderDate >= ? AND OrderDate <= ?"),
            {period[0], period[1]});
        // An empty result means the figures could not be computed.
        const auto s = SalesReportSummary::compute(m_db->main(), period[0], period[1]);
        QVERIFY(s);
        // Each figure is printed to four decimals, the same way rowsOf prints the reference, so
        // the two rows compare text for text.
        const Row got = {QString::number(s->revenue.toDouble(), 'f', 4),
                         QString::number(s->tax.toDouble(), 'f', 4),
                         QString::number(s->shippingAndHandling.toDouble(), 'f', 4),
                         QString::number(s->productsSold, 'f', 4),
                         QString::number(s->productCost.toDouble(), 'f', 4),
                         QString::number(s->profit.toDouble(), 'f', 4),
                         QString::number(double(s->transactions), 'f', 4)};
        // value(0) is the one aggregate row. It is an empty list if the query failed.
        QCOMPARE(got, want.value(0));
    }
}

// Each invoice's amount is taken to ten-thousandths before it is added, halves to even,
// exactly as the invoices' own amounts are; a total out of range fails.
void TestReportQueries::salesAmountsAreSummedInvoiceByInvoice()
{
    // Rows of its own, in databases of its own: in the shared ones, the other tests would
    // count them (a total that no amount can hold among them).
    TestDatabases db;
    QVERIFY2(db.isValid(), qPrintable(db.error()));
    // 2029: halves of a ten-thousandth, whose rounding decides the total.
    QVERIFY(db.exec(QStringLiteral(
        "INSERT INTO tblInvoice (InvoiceInternalUniqueID, InvoiceID, OrderDate, SubTotal, Tax, "
        "FreightCost) VALUES (901, 'H1', '2029/01/01', 0.03125, 0.09375, 1), "
        "(902, 'H2', '2029/01/02', 0.03125, 0.15625, NULL), "
        "(903, 'H3', '2029/01/03', -0.03125, 2.5, 0.5)")));
    // Invoice 902's line has a 50 discount on 0.0625 over three units. Invoice 903's line has a
    // cost of 1.00005, another half of a ten-thousandth.
    QVERIFY(db.exec(QStringLiteral(
        "INSERT INTO tblInvoiceProduct (InvoiceInternalUniqueID, ProductInternalUniqueID, "
        "UnitCost, UnitPrice, DiscountRate, PurchasedQuantity) VALUES "
        "(901, 1, 0.03125, 0.0625, 50, 1), (902, 1, 0.0001, 0.0625, 50, 3), "
        "(903, 2, 1.00005, 2, 0, 1)")));
    const auto s = SalesReportSummary::compute(db.main(), "2029/01/01", "2029/12/31");
    QVERIFY(s);
    // Each invoice's figure is turned into a Currency and its raw count is added per column, so
    // want holds the invoice-by-invoice sums. std::map starts each column at zero on first use.
    std::map<int, qint64> want;
    QSqlQuery q(db.main());
    QVERIFY(q.exec(
        QStringLiteral("SELECT SubTotal, Tax, FreightCost, TotalProductCost, Profit FROM "
                       "qryInvoiceFigureByInvoiceInternalUniqueID WHERE OrderDate LIKE '2029/%'")));
    while (q.next()) {
        for (int c = 0; c < 5; ++c)
            want[c] += Currency::fromDouble(q.value(c).toDouble())->raw();
    }
    // Revenue is compared with SubTotal, tax with Tax, shipping and handling with FreightCost,
    // then product cost and profit.
    QCOMPARE(s->revenue.raw(), want[0]);
    QCOMPARE(s->tax.raw(), want[1]);
    QCOMPARE(s->shippingAndHandling.raw(), want[2]);
    QCOMPARE(s->productCost.raw(), want[3]);
    QCOMPARE(s->profit.raw(), want[4]);
    // 0.03125 is 312.5 ten-thousandths; halving to even gives 312. The sum is 312 + 312 − 312 =
    // 312, whereas rounding the total once would also land on 312 only by chance of the order.
    QCOMPARE(s->revenue.raw(), 312);
    // The three 2029 invoices count once each, lines or not.
    QCOMPARE(s->transactions, 3);

    // 2030: two subtotals whose sum no amount can hold.
    QVERIFY(db.exec(QStringLiteral(
        "INSERT INTO tblInvoice (InvoiceInternalUniqueID, InvoiceID, OrderDate, SubTotal) "
        "VALUES (911, 'O1', '2030/01/01', 5e14), (912, 'O2', '2030/01/02', 5e14)")));
    // The whole of 2030 holds both 5e14 subtotals, and their sum is refused. A single day holds
    // only invoice 911, whose one amount is accepted.
    QVERIFY(!SalesReportSummary::compute(db.main(), "2030/01/01", "2030/12/31"));
    QVERIFY(SalesReportSummary::compute(db.main(), "2030/01/01", "2030/01/01"));
}

QTEST_MAIN(TestReportQueries)
#include "tst_ReportQueries.moc"
