/*
 * Checks quotation records without windows: header saves with copied customer and salesperson
 * fields, header validation, line snapshots and copies, figure sums, discount rates, and
 * conversion into invoices with their due dates, stock moves and rollback. Fixture opens a fresh
 * test database, points the program folder at it and loads options. Its helpers add products and
 * raw lines, read stock as quantity over purchased quantity, count rows and create a saved
 * quotation header. Lines from addLine go in by plain SQL, so they carry ProductID 'P' and move no
 * stock, unlike lines added through DocumentLines.
 */
#include "AppGlobals.h"
#include "DocumentFigures.h"
#include "DocumentKind.h"
#include "DocumentLines.h"
#include "DocumentRecord.h"
#include "DocumentValidation.h"
#include "OptionsRecord.h"
#include "QuotationConversion.h"
#include "StartUp.h"
#include "TestDatabases.h"

#include <QtTest>

namespace {

struct Fixture
{
    TestDatabases db;

    Fixture()
    {
        setProgramFolder(db.programFolder());
        LoadOptions();
    }

    // Unlike the editor tests, these products have no discount or tax, so a line of n units costs
    // 10 × n.
    QString addProduct(const QString& id, int quantity) const
    {
        db.exec("INSERT INTO tblProduct (ProductID, BriefDescription, UnitPrice, UnitCost, "
                "DiscountRate, TaxRate, Quantity, PurchasedQuantity) "
                "VALUES (?, ?, 10, 4, 0, 0, ?, 0)",
                {id, id, quantity});
        return db.scalar("SELECT ProductInternalUniqueID FROM tblProduct WHERE ProductID = ?", {id})
            .toString();
    }

    // Written by SQL with ProductID and description 'P' and unit cost 4, bypassing DocumentLines
    // and its checks.
    void addLine(const QString& quotationKey, const QString& productKey, int quantity,
                 double price = 10, double discount = 0, double tax = 0) const
    {
        db.exec(
            "INSERT INTO tblQuotationProduct (QuotationInternalUniqueID, "
            "ProductInternalUniqueID, ProductID, BriefDescription, UnitCost, UnitPrice, "
            "DiscountRate, TaxRate, PurchasedQuantity) VALUES (?, ?, 'P', 'P', 4, ?, ?, ?, ?)",
            {quotationKey.toLongLong(), productKey.toLongLong(), price, discount, tax, quantity});
    }

    // Gives quantity in stock and quantity purchased as "stock/purchased", e.g. "10/0" for a fresh
    // product of 10.
    QString stock(const QString& productKey) const
    {
        return db
            .scalar("SELECT CAST(Quantity AS INTEGER) || '/' || CAST(PurchasedQuantity AS INTEGER) "
                    "FROM tblProduct WHERE ProductInternalUniqueID = ?",
                    {productKey.toLongLong()})
            .toString();
    }

    int count(const QString& sql, const QVariantList& values = {}) const
    {
        return db.scalar(sql, values).toInt();
    }

    // insertHeader creates the row, and its key is taken as a success. save then fills in the
    // remaining fields. The formatted amounts are stored as numbers: "1,234.50" becomes 1234.5 and
    // the total "1,300.00" becomes 1300, which the conversion test reads back.
    QString quotation(const QString& id, const QString& terms) const
    {
        const QString key = *DocumentRecord(DocumentKind::quotation())
                                 .insertHeader(id, QDate(2024, 1, 1), QDate(2024, 1, 31));
        DocumentRecord::Header h;
        h.id = id;
        h.date = QDate(2024, 1, 1);
        h.due = QDate(2024, 1, 31);
        h.paymentTerms = terms;
        h.baseCurrency = h.reportingCurrency = "USD";
        h.subTotal = "1,234.50";
        h.total = "1,300.00";
        h.freightCost = "65.5";
        h.footer = "  Thanks  ";
        h.layoutName = "Q layout";
        // The result of this save is not checked here.
        DocumentRecord(DocumentKind::quotation()).save(key, h, true);
        return key;
    }
};

} // namespace

class tst_QuotationRecords : public QObject
{
    Q_OBJECT

private slots:
    // The customer has an empty first name and a padded last name and city; the salesperson has a
    // padded ID and padded names.
    void saveWritesHeaderAndPartyCopies()
    {
        Fixture f;
        f.db.exec("INSERT INTO tblCustomer (CustomerID, FirstName, LastName, BACity) "
                  "VALUES ('C1', '', ' Smith ', ' Town ')");
        f.db.exec("INSERT INTO tblSalesPerson (SalesPersonID, FirstName, LastName) "
                  "VALUES (' S1 ', ' Ann ', 'Lee ')");
        const QString key = f.quotation("Q1", "30");
        DocumentRecord::Header h;
        h.id = " q1 ";
        h.date = QDate(2024, 12, 15);
        h.due = QDate(2025, 1, 14);
        h.customerKey = f.db.scalar("SELECT CustomerInternalUniqueID FROM tblCustomer").toString();
        h.salesPersonKey =
            f.db.scalar("SELECT SalesPersonInternalUniqueID FROM tblSalesPerson").toString();
        h.subTotal = "1,234.50";
        // Expected: the ID trimmed to "q1", the valid year and month taken from the due date, and
        // the subtotal without its separator. The customer name becomes " Smith", while the last
        // name and city keep their blanks. The salesperson name becomes "Ann Lee" and the ID "S1".
        QVERIFY(DocumentRecord(DocumentKind::quotation()).save(key, h, true));
        QCOMPARE(f.db.scalar("SELECT QuotationID || '|' || QuotationValidYearMonth || '|' || "
                             "SubTotal || '|' || CustomerName || '|' || CustomerLastName || '|' || "
                             "CustomerBACity || '|' || SalesPersonName || '|' || SalesPersonID "
                             "FROM tblQuotation")
                     .toString(),
                 QString("q1|2025/01|1234.5| Smith| Smith | Town |Ann Lee|S1"));

        // A header that is gone is no success.
        DocumentRecord(DocumentKind::quotation()).remove(key);
        QVERIFY(!DocumentRecord(DocumentKind::quotation()).save(key, h, true));
    }

    // Each row gives the ID, base currency, spot rate, freight, other charges and the expected
    // message number, with 0 meaning accepted. The existing quotations are "q1", the one being
    // edited, and "Q2".
    void validation_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("spot");
        QTest::addColumn<QString>("freight");
        QTest::addColumn<QString>("others");
        QTest::addColumn<int>("message");
        QTest::newRow("empty id") << ""
                                  << "USD"
                                  << "1"
                                  << "0"
                                  << "0" << 701;
        QTest::newRow("no base currency") << "Q9"
                                          << ""
                                          << "1"
                                          << "0"
                                          << "0" << 164;
        QTest::newRow("negative spot rate") << "Q9"
                                            << "USD"
                                            << "-0.4"
                                            << "0"
                                            << "0" << 161;
        QTest::newRow("negative freight") << "Q9"
                                          << "USD"
                                          << "1"
                                          << "-0.2"
                                          << "0" << 703;
        QTest::newRow("text freight") << "Q9"
                                      << "USD"
                                      << "1"
                                      << "abc"
                                      << "0" << 703;
        QTest::newRow("negative others") << "Q9"
                                         << "USD"
                                         << "1"
                                         << "0"
                                         << "-3" << 158;
        QTest::newRow("too big") << "Q9"
                                 << "USD"
                                 << "1"
                                 << "3000000000"
                                 << "0" << 902;
        // An ID of blanks only gets 702, not the empty-ID message 701.
        QTest::newRow("blanks only") << "   "
                                     << "USD"
                                     << "1"
                                     << "0"
                                     << "0" << 702;
        // IDs are compared without regard to case, so "q2" clashes with Q2.
        QTest::newRow("other's id, other case") << "q2"
                                                << "USD"
                                                << "1"
                                                << "0"
                                                << "0" << 702;
        // The quotation's own ID in another case is accepted, along with an empty spot rate, empty
        // others and freight written with a thousands separator.
        QTest::newRow("own id, other case") << "Q1"
                                            << "USD"
                                            << ""
                                            << "1,234.50"
                                            << "" << 0;
        QTest::newRow("free id") << "Q9"
                                 << "USD"
                                 << "1"
                                 << "0"
                                 << "0" << 0;
    }
    void validation()
    {
        QFETCH(QString, id);
        QFETCH(QString, base);
        QFETCH(QString, spot);
        QFETCH(QString, freight);
        QFETCH(QString, others);
        QFETCH(int, message);
        Fixture f;
        const QString own = f.quotation("q1", "0");
        f.quotation("Q2", "0");
        // The third field is "USD" in every row, and the last is left empty.
        DocumentValidation::Input input{id, base, "USD", spot, freight, others, {}};
        // Passing the current ID "q1" and its key lets validation tell the quotation's own ID from
        // a clash.
        const DbResult<int> checked =
            DocumentValidation::validate(DocumentKind::quotation(), input, "q1", own);
        QVERIFY(checked.has_value());
        QCOMPARE(*checked, message);
        // On acceptance, validate fills in a blank spot rate and blank others, so neither comes
        // back empty.
        if (message == 0)
            QCOMPARE(input.spotRate.isEmpty() || input.others.isEmpty(), false);
    }

    void snapshotRestoresLinesAndCopyLeavesOthers()
    {
        Fixture f;
        const QString a = f.addProduct("A", 5);
        const QString b = f.addProduct("B", 5);
        const QString q1 = f.quotation("Q1", "0");
        // The snapshot holds only line A with quantity 2; line B and A's change to 9 come after
        // it.
        f.addLine(q1, a, 2);
        QVERIFY(DocumentRecord(DocumentKind::quotation()).takeSnapshot(q1));
        f.addLine(q1, b, 3);
        f.db.exec("UPDATE tblQuotationProduct SET PurchasedQuantity = 9 WHERE ProductID = 'P' "
                  "AND ProductInternalUniqueID = ?",
                  {a.toLongLong()});

        // Copying another quotation leaves this one's snapshot alone.
        const QString q2 = *DocumentRecord(DocumentKind::quotation())
                                .insertHeader("Q2", QDate(2024, 1, 1), QDate(2024, 1, 1));
        // The copy takes q1's current two lines, not its snapshot.
        QVERIFY(DocumentRecord(DocumentKind::quotation()).duplicateLines(q1, q2));
        QCOMPARE(f.count("SELECT COUNT(*) FROM tblQuotationProduct WHERE "
                         "QuotationInternalUniqueID = ?",
                         {q2.toLongLong()}),
                 2);

        // Restoring puts q1 back to its snapshot: only line A with 2, B gone, and the buffer table
        // empty. A's stock of 5/0 is untouched.
        QVERIFY(DocumentRecord(DocumentKind::quotation()).restoreSnapshot(q1));
        QCOMPARE(f.db.scalar("SELECT GROUP_CONCAT(PurchasedQuantity) FROM tblQuotationProduct "
                             "WHERE QuotationInternalUniqueID = ?",
                             {q1.toLongLong()})
                     .toString(),
                 QString("2"));
        QCOMPARE(f.count("SELECT COUNT(*) FROM tblQuotationProductBuffer"), 0);
        QCOMPARE(f.stock(a), QString("5/0"));

        // Removing q2 takes its lines with it.
        QVERIFY(DocumentRecord(DocumentKind::quotation()).remove(q2));
        QCOMPARE(f.count("SELECT COUNT(*) FROM tblQuotationProduct WHERE "
                         "QuotationInternalUniqueID = ?",
                         {q2.toLongLong()}),
                 0);
    }

    // Traced: 3 × 10 = 30, less 10 %, is 27 with 1.35 tax, and 1 × 0.05 adds 0.05 with 0.005 tax.
    // The subtotal is 27.05, the tax 1.355 is shown as 1.36, and the total 27.05 + 1.355 + 2 + 1 =
    // 31.405 is shown as 31.41.
    void figures_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<double>("universalRate");
        QTest::addColumn<QString>("subtotal");
        QTest::addColumn<QString>("tax");
        QTest::addColumn<QString>("total");
        // 3 x 10.00 with the product's 10 % discount and 5 % tax, and 1 x 0.05
        // at 10 % tax; freight 2 and others 1.
        QTest::newRow("product rates") << "Product" << 0.0 << "27.05"
                                       << "1.36"
                                       << "31.41";
        // A new line keeps its product's rate whatever mode the quotation shows.
        QTest::newRow("collective 50 %") << "Collective" << 50.0 << "27.05"
                                         << "1.36"
                                         << "31.41";
        QTest::newRow("zero discount") << "Zero" << 0.0 << "27.05"
                                       << "1.36"
                                       << "31.41";
    }
    void figures()
    {
        QFETCH(QString, mode);
        QFETCH(double, universalRate);
        QFETCH(QString, subtotal);
        QFETCH(QString, tax);
        QFETCH(QString, total);
        Fixture f;
        // The products are inserted without any stock columns.
        f.db.exec("INSERT INTO tblProduct (ProductID, UnitPrice, UnitCost, DiscountRate, TaxRate) "
                  "VALUES ('A', 10, 4, 10, 5), ('B', 0.05, 0, 0, 10)");
        const QString a = f.db.scalar("SELECT ProductInternalUniqueID FROM tblProduct "
                                      "WHERE ProductID = 'A'")
                              .toString();
        const QString b = f.db.scalar("SELECT ProductInternalUniqueID FROM tblProduct "
                                      "WHERE ProductID = 'B'")
                              .toString();
        const QString q = f.quotation("Q1", "0");
        using Add = DocumentLines::AddResult;
        const DocumentKind& kind = DocumentKind::quotation();
        QCOMPARE(*DocumentLines::addProduct(kind, q, a, 3, mode, universalRate), Add::Added);
        QCOMPARE(*DocumentLines::addProduct(kind, q, b, 1, mode, universalRate), Add::Added);
        // A product already on the quotation is refused, so the sums count A once, at 3 units.
        QCOMPARE(*DocumentLines::addProduct(kind, q, a, 7, mode, universalRate),
                 Add::AlreadyOnDocument);

        const auto sums =
            DocumentFigures::lineSums("tblQuotationProduct", "QuotationInternalUniqueID", q);
        QVERIFY(sums && sums->hasLines);
        QCOMPARE(DocumentFigures::displayText(sums->subTotal), subtotal);
        QCOMPARE(DocumentFigures::displayText(sums->tax), tax);
        // Freight 2 and others 1 are read from text, and Currency() is default-constructed.
        const auto due = DocumentFigures::balanceDue(sums->subTotal, sums->tax,
                                                     *DocumentFigures::readAmount("2"),
                                                     *DocumentFigures::readAmount("1"), Currency());
        QVERIFY(due);
        QCOMPARE(DocumentFigures::displayText(*due), total);
    }

    void individualRatesComeFromSnapshotOrProduct()
    {
        Fixture f;
        const QString a = f.addProduct("A", 1);
        const QString gone = f.addProduct("Gone", 1);
        // Every product's own rate becomes 7, while the lines carry 3 and 4.
        f.db.exec("UPDATE tblProduct SET DiscountRate = 7");
        const QString q = f.quotation("Q1", "0");
        f.addLine(q, a, 1, 10, 3);
        f.addLine(q, gone, 1, 10, 4);
        QVERIFY(DocumentRecord(DocumentKind::quotation()).takeSnapshot(q));
        // The snapshot keeps 3 and 4. Deleting Gone's product row then leaves that line with no
        // product rate.
        f.db.exec("DELETE FROM tblProduct WHERE ProductID = 'Gone'");
        // Both lines now carry 50.
        QVERIFY(DocumentLines::setDiscountRateOfAll(DocumentKind::quotation(), q, 50));
        // Ordering by the integer product key puts A before Gone.
        const auto rates = [&] {
            return f.db
                .scalar("SELECT GROUP_CONCAT(DiscountRate, '/') FROM (SELECT DiscountRate FROM "
                        "tblQuotationProduct WHERE QuotationInternalUniqueID = ? "
                        "ORDER BY CAST(ProductInternalUniqueID AS INTEGER))",
                        {q.toLongLong()})
                .toString();
        };

        QVERIFY(
            DocumentLines::applyIndividualRates(DocumentKind::quotation(), q, false, std::nullopt));
        // false takes the product rates: A gets 7, and Gone, having no product and no fallback,
        // keeps 50.
        QCOMPARE(rates(), QString("7/50"));
        QVERIFY(DocumentLines::applyIndividualRates(DocumentKind::quotation(), q, false, 2.5));
        // With the fallback 2.5, Gone gets that rate instead.
        QCOMPARE(rates(), QString("7/2.5"));
        QVERIFY(DocumentLines::applyIndividualRates(DocumentKind::quotation(), q, true, 2.5));
        // true takes the rates from the snapshot, giving back 3 and 4.
        QCOMPARE(rates(), QString("3/4"));
    }

    void conversionCreatesInvoice()
    {
        Fixture f;
        // Options set before the conversion supply the invoice's footer and layout.
        OptionsRecord.DefaultFooter = "Invoice footer";
        OptionsRecord.DefaultInvoiceLayoutName = "Inv layout";
        const QString a = f.addProduct("A", 10);
        const QString q = f.quotation("Q1", "30");
        // One line of 4 units at 10, with a 12.5 % discount and 5 % tax.
        f.addLine(q, a, 4, 10, 12.5, 5);
        // Padded names on the header show which ones the conversion trims.
        f.db.exec("UPDATE tblQuotation SET SalesPersonName = ' Ann ', CustomerFirstName = ' Bo '");
        // The quotation's ID, total and terms are kept to show later that the conversion leaves
        // the quotation unchanged.
        const QString before = f.db.scalar("SELECT QuotationID || QuotationTotal || PaymentTerms "
                                           "FROM tblQuotation")
                                   .toString();

        const auto first = QuotationConversion::convert(q, QDate(2024, 12, 15));
        QVERIFY(first);
        // Expected: the ID "New Invoice", order and shipping dates on the conversion day, and a
        // due date 30 days later in the next year with its year-month. The quotation ID is Q1, the
        // total 1300 comes from the header, deposit and settled are 0, and the footer and layout
        // come from options. The salesperson name is trimmed, the customer first name keeps its
        // blanks, and the PO ID is empty.
        QCOMPARE(f.db.scalar("SELECT InvoiceID || '|' || OrderDate || '|' || PaymentDate || '|' || "
                             "PaymentYearMonth || '|' || ShippingDate || '|' || QuotationID || "
                             "'|' || InvoiceTotal || '|' || Deposit || '|' || PaymentSettled || "
                             "'|' || InvoiceFooter || '|' || LayoutName || '|' || "
                             "SalesPersonName || '|' || CustomerFirstName || '|' || POID "
                             "FROM tblInvoice WHERE InvoiceInternalUniqueID = ?",
                             {first->toLongLong()})
                     .toString(),
                 QString("New Invoice|2024/12/15|2025/01/14|2025/01|2024/12/15|Q1|1300|0|0|"
                         "Invoice footer|Inv layout|Ann| Bo |"));
        // The line keeps its discount of 12.5, tax of 5 and quantity of 4.
        QCOMPARE(f.db.scalar("SELECT DiscountRate || '/' || TaxRate || '/' || PurchasedQuantity "
                             "FROM tblInvoiceProduct WHERE InvoiceInternalUniqueID = ?",
                             {first->toLongLong()})
                     .toString(),
                 QString("12.5/5/4"));
        // Stock goes from 10/0 to 6/4, as four units move from stock to purchased.
        QCOMPARE(f.stock(a), QString("6/4"));

        // Converting again makes a second invoice, "New Invoice1", and takes another four units,
        // leaving 2/8.
        const auto second = QuotationConversion::convert(q, QDate(2024, 12, 15));
        QVERIFY(second && *second != *first);
        QCOMPARE(f.db.scalar("SELECT InvoiceID FROM tblInvoice WHERE InvoiceInternalUniqueID = ?",
                             {second->toLongLong()})
                     .toString(),
                 QString("New Invoice1"));
        QCOMPARE(f.stock(a), QString("2/8"));
        QCOMPARE(f.db.scalar("SELECT QuotationID || QuotationTotal || PaymentTerms "
                             "FROM tblQuotation")
                     .toString(),
                 before);
        // The quotation keeps its one line.
        QCOMPARE(f.count("SELECT COUNT(*) FROM tblQuotationProduct"), 1);
    }

    // The due date is the conversion's day plus the terms in whole days;
    // terms that are no number of days give that day itself.
    void conversionDueDateFollowsTheTerms_data()
    {
        QTest::addColumn<QString>("terms");
        QTest::addColumn<QString>("due");
        QTest::newRow("30 days across the year") << "30"
                                                 << "2025/01/14";
        // Only whole days count, so 7.5 gives seven days.
        QTest::newRow("a fraction of a day") << "7.5"
                                             << "2024/12/22";
        QTest::newRow("none") << "0"
                              << "2024/12/15";
        QTest::newRow("empty") << ""
                               << "2024/12/15";
        QTest::newRow("negative") << "-3"
                                  << "2024/12/15";
        // 1e300 days, beyond any date, falls back to the conversion day itself, like zero or a
        // negative number.
        QTest::newRow("beyond every calendar") << "1e300"
                                               << "2024/12/15";
    }
    void conversionDueDateFollowsTheTerms()
    {
        QFETCH(QString, terms);
        Fixture f;
        // Each row's terms go on a new quotation, which is converted on a fixed day.
        const auto key =
            QuotationConversion::convert(f.quotation("Q1", terms), QDate(2024, 12, 15));
        QVERIFY(key);
        QTEST(f.db.scalar("SELECT PaymentDate FROM tblInvoice WHERE InvoiceInternalUniqueID = ?",
                          {key->toLongLong()})
                  .toString(),
              "due");
    }

    void conversionFailureLeavesNothing()
    {
        Fixture f;
        const QString a = f.addProduct("A", 10);
        const QString q = f.quotation("Q1", "abc");
        f.addLine(q, a, 4);
        // A key with no quotation behind it makes the conversion fail.
        QVERIFY(!QuotationConversion::convert("999"));

        // A failing line insert must take the header and the stock with it.
        f.db.exec("CREATE TRIGGER failLines BEFORE INSERT ON tblInvoiceProduct "
                  "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        // The trigger makes every invoice line insert abort. The conversion then fails, leaving no
        // invoice header and stock still at 10/0, so the header, lines and stock change together
        // or not at all.
        QVERIFY(!QuotationConversion::convert(q));
        QCOMPARE(f.count("SELECT COUNT(*) FROM tblInvoice"), 0);
        QCOMPARE(f.stock(a), QString("10/0"));

        f.db.exec("DROP TRIGGER failLines");
        // Once the trigger is dropped, the conversion succeeds on a chosen day with the terms
        // "abc".
        const auto key = QuotationConversion::convert(q, QDate(2024, 3, 1));
        QVERIFY(key);
        // Terms that are no number give a due date of today.
        QCOMPARE(f.db.scalar("SELECT PaymentDate FROM tblInvoice").toString(),
                 QString("2024/03/01"));
    }
};

QTEST_MAIN(tst_QuotationRecords)
#include "tst_QuotationRecords.moc"
