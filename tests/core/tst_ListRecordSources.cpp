/*
 * Tests the builders that turn a table, view, search and order into SQL text plus bound values,
 * and the Set functions that load that query into a DataControl. The data-driven rows compare the
 * built SQL and values exactly. Other tests check that table, field and operator names outside the
 * schema are refused, and that a too-long or NUL-containing search is refused. The rest insert
 * rows and read back the IDs a DataControl shows. Each test makes its own TestDatabases. The Set
 * calls name AppGlobals::DatabaseFileName and are expected to see the rows that db.exec just
 * inserted.
 */
#include "AppGlobals.h"
#include "DataControl.h"
#include "DatabaseHelpers.h"
#include "ListRecordSources.h"
#include "TestDatabases.h"

#include <QtTest>

#include <optional>

class TestListRecordSources : public QObject
{
    Q_OBJECT

private:
    // The IDs of the rows a data control shows, in order.
    static QStringList shownIds(const DataControl& rows)
    {
        // Column 1 is read for each row. Every table used here is expected to show its ID there,
        // so the list comes out in the data control's own row order.
        QStringList ids;
        for (int r = 0; r < rows.recordCount(); ++r)
            ids << rows.text(r, 1);
        return ids;
    }

    // A failing QVERIFY here returns only from this helper; the test is still marked failed. The
    // default of 0 makes rows match the unsettled view, whose clause is "PaymentSettled" = 0.
    static void addInvoices(const TestDatabases& db, const QStringList& ids, int settled = 0)
    {
        for (const QString& id : ids) {
            QVERIFY(db.exec(QStringLiteral("INSERT INTO tblInvoice (InvoiceID, PaymentSettled) "
                                           "VALUES (?, ?)"),
                            {id, settled}));
        }
    }

private slots:
    void sourcesAreBuiltWithBoundValues_data()
    {
        // builder picks which function the test calls; args are passed to it by position, so each
        // row's list length must match that function's parameters.
        QTest::addColumn<QString>("builder");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("values");

        const QString invoices = QStringLiteral("SELECT * FROM \"tblInvoice\"");
        // The search text 12 is bound as %12%, never written into the SQL. The view name unsettled
        // becomes a PaymentSettled = 0 clause, placed after the search clause.
        QTest::newRow("unsettled invoices searched on ID")
            << "document" << QStringList{"tblInvoice", "unsettled", "InvoiceID", "12", "InvoiceID"}
            << invoices + R"( WHERE ("InvoiceID" LIKE ?) AND ("PaymentSettled" = 0))"
                          R"( ORDER BY "InvoiceID")"
            << QVariantList{"%12%"};
        // Settled with a capital letter still selects the <> 0 view, and an empty search field
        // adds no LIKE clause.
        QTest::newRow("settled quotations, any case")
            << "document" << QStringList{"tblQuotation", "Settled", "", "", ""}
            << R"(SELECT * FROM "tblQuotation" WHERE ("PaymentSettled" <> 0))" << QVariantList{};
        // The view all adds no WHERE clause and leaves no values to bind.
        QTest::newRow("no view, no search, no order")
            << "document" << QStringList{"tblInvoice", "all", "", "", ""} << invoices
            << QVariantList{};
        // OrderDate desc splits into a quoted field and an upper-case DESC.
        QTest::newRow("an order with its direction")
            << "document" << QStringList{"tblInvoice", "", "", "", "OrderDate desc"}
            << invoices + R"( ORDER BY "OrderDate" DESC)" << QVariantList{};
        // Both quote kinds end up only inside the bound value, wrapped as %O'Neil "x"%.
        QTest::newRow("quotes are a value, not SQL")
            << "document" << QStringList{"tblInvoice", "", "InvoiceID", "O'Neil \"x\"", ""}
            << invoices + R"( WHERE ("InvoiceID" LIKE ?))" << QVariantList{"%O'Neil \"x\"%"};
        QTest::newRow("wildcards typed stay wildcards")
            << "document" << QStringList{"tblInvoice", "", "InvoiceID", R"(5%_\)", ""}
            << invoices + R"( WHERE ("InvoiceID" LIKE ?))" << QVariantList{R"(%5%_\%)"};
        // The product builder takes a sixth argument, the direction; Descending appends DESC.
        QTest::newRow("backorders, descending")
            << "product"
            << QStringList{"tblProduct", "backorders", "", "", "BriefDescription", "Descending"}
            << R"(SELECT * FROM "tblProduct" WHERE ("Quantity" < 0) ORDER BY "BriefDescription" DESC)"
            << QVariantList{};
        // An ascending direction adds no keyword, and the search clause is ANDed ahead of the view
        // clause.
        QTest::newRow("below reorder level, searched, ascending")
            << "product" << QStringList{"tblProduct", "Below Reorder Level", "BriefDescription",
                                        "nut",        "BriefDescription",    "ascending"}
            << R"(SELECT * FROM "tblProduct" WHERE ("BriefDescription" LIKE ?) AND )"
               R"(("Quantity" <= "ReorderQuantity") ORDER BY "BriefDescription")"
            << QVariantList{"%nut%"};
        // The filtered builder's arguments are field, value, order and operator. An empty operator
        // gives = ?, and the value 12 is bound as it is, with no %.
        QTest::newRow("lines of one invoice")
            << "filtered"
            << QStringList{"tblInvoiceProduct", "InvoiceInternalUniqueID", "12", "BriefDescription",
                           ""}
            << R"(SELECT * FROM "tblInvoiceProduct" WHERE ("InvoiceInternalUniqueID" = ?) ORDER BY "BriefDescription")"
            << QVariantList{"12"};
        // With the like operator, the pattern is bound exactly as given and no % is added.
        QTest::newRow("like with a pattern")
            << "filtered" << QStringList{"tblCustomer", "FirstName", "%an%", "", "like"}
            << R"(SELECT * FROM "tblCustomer" WHERE ("FirstName" LIKE ?))" << QVariantList{"%an%"};
        // An empty value drops the WHERE clause even though a field is named.
        QTest::newRow("no value, no filter")
            << "filtered" << QStringList{"tblSupplier", "SupplierName", "", "SupplierName", ""}
            << R"(SELECT * FROM "tblSupplier" ORDER BY "SupplierName")" << QVariantList{};
    }
    void sourcesAreBuiltWithBoundValues()
    {
        QFETCH(QString, builder);
        QFETCH(QStringList, args);
        QFETCH(QString, sql);
        QFETCH(QVariantList, values);
        TestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        // Any builder name other than document or product falls through to filteredRecordSource.
        const auto build = [&]() -> DbResult<RecordSource> {
            if (builder == QLatin1String("document"))
                return invoiceQuotationListSource(db.main(), args[0], args[1], args[2], args[3],
                                                  args[4]);
            if (builder == QLatin1String("product"))
                return productListSource(db.main(), args[0], args[1], args[2], args[3], args[4],
                                         args[5]);
            return filteredRecordSource(db.main(), args[0], args[1], args[2], args[3], args[4]);
        };
        const DbResult<RecordSource> source = build();
        // error() is read only when the result holds no source.
        QVERIFY2(source.has_value(), qPrintable(source ? QString() : source.error()));
        QCOMPARE(source->sql, sql);
        QCOMPARE(source->values, values);
    }

    void namesOutsideTheSchemaAreRefused()
    {
        TestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        const QSqlDatabase c = db.main();
        QVERIFY(
            !invoiceQuotationListSource(c, "tblInvoice; DROP TABLE tblInvoice", "", "", "", ""));
        QVERIFY(!invoiceQuotationListSource(c, "tblInvoice", "", "InvoiceID) OR (1=1", "x", ""));
        QVERIFY(!invoiceQuotationListSource(c, "tblInvoice", "", "", "", "InvoiceID; DELETE"));
        QVERIFY(!productListSource(c, "tblProduct", "", "", "", "NoSuchField", "ascending"));
        QVERIFY(!filteredRecordSource(c, "tblCustomer", "FirstName", "x", "", "= 1 OR 1 ="));
        QVERIFY(!filteredRecordSource(c, "tblNoSuchTable", "", "", "", ""));
        // tblInvoice is still present, so the refused DROP never reached the database.
        QCOMPARE(db.scalar("SELECT count(*) FROM sqlite_master WHERE name = 'tblInvoice'").toInt(),
                 1);
    }

    // What the user types is a pattern: quotes cannot break the query and a
    // backslash is itself, while % and _ are the wildcards of LIKE.
    void quickSearchFindsTypedText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        // 50%F is searched as %50%F%, so the typed % matches both the literal % and the X.
        QTest::newRow("percent is any run") << "50%F" << QStringList{"50%OFF", "50XOFF"};
        QTest::newRow("underscore is one character") << "A_B" << QStringList{"A_B", "AXB"};
        QTest::newRow("backslash") << "\\" << QStringList{"C\\D"};
        QTest::newRow("apostrophe") << "'" << QStringList{"O'Neil"};
        QTest::newRow("double quote") << "\"" << QStringList{"Say \"hi\""};
        QTest::newRow("any case") << "inv" << QStringList{"INV-001"};
        // The NULL ID inserted below matches no LIKE, so even empty text leaves it out.
        QTest::newRow("empty text: every row with an ID")
            << "" << QStringList{"50%OFF", "50XOFF",  "A_B",    "AXB",
                                 "C\\D",   "INV-001", "O'Neil", "Say \"hi\""};
    }
    void quickSearchFindsTypedText()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        TestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        addInvoices(db,
                    {"INV-001", "50%OFF", "50XOFF", "A_B", "AXB", "O'Neil", "Say \"hi\"", "C\\D"});
        // This row has no ID and must never be shown.
        QVERIFY(db.exec("INSERT INTO tblInvoice (InvoiceID) VALUES (NULL)"));
        DataControl rows;
        QVERIFY2(SetInvoiceQuotationListSource(rows, AppGlobals::DatabaseFileName, "tblInvoice", "",
                                               "InvoiceID", typed, "InvoiceID"),
                 qPrintable(rows.lastError()));
        QCOMPARE(shownIds(rows), found);
        // A successful load also sets the navigation caption.
        QCOMPARE(rows.caption(),
                 QStringLiteral("Records can be navigated by clicking the arrows, |<, <, > or >|"));
    }

    // Typed % and _ are wildcards; quotes and backslashes are plain characters.
    void quickSearchTextIsALikePattern_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("ids");

        // a%n matches Ann, A%n and Joanne, which each have an a before an n.
        QTest::newRow("percent matches any run") << "a%n" << QStringList{"C1", "C2", "C3"};
        // o_n needs exactly one character between o and n, which only Joanne's oan gives.
        QTest::newRow("underscore matches one character") << "o_n" << QStringList{"C3"};
        QTest::newRow("a lone percent matches every name")
            << "%" << QStringList{"C1", "C2", "C3", "C4", "C5"};
        // ANN matches Ann and the anne in Joanne.
        QTest::newRow("case is ignored") << "ANN" << QStringList{"C1", "C3"};
        QTest::newRow("quote found as typed") << "O'B" << QStringList{"C4"};
        QTest::newRow("backslash found as typed") << "x\\" << QStringList{"C5"};
    }
    void quickSearchTextIsALikePattern()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, ids);
        TestDatabases db;
        // O''Brien is SQL escaping for a stored O'Brien, and the C++ string stores x\y.
        QVERIFY(db.exec("INSERT INTO tblCustomer (CustomerID, FirstName) VALUES ('C1', 'Ann'), "
                        "('C2', 'A%n'), ('C3', 'Joanne'), ('C4', 'O''Brien'), ('C5', 'x\\y')"));
        DataControl rows;
        QVERIFY(SetAdodcFilteredRecordSource(rows, AppGlobals::DatabaseFileName, "tblCustomer",
                                             "FirstName", containsPattern(text), "CustomerID",
                                             "LIKE"));
        QCOMPARE(shownIds(rows), ids);
    }

    // SQLite would cut a pattern at a NUL and refuses one over 50,000 bytes
    // with a raw message; both are refused before the query, in words.
    void unusablePatternsAreRefusedWithAReason()
    {
        TestDatabases db;
        QVERIFY(db.exec("INSERT INTO tblInvoice (InvoiceID) VALUES ('A1'), ('B2')"));
        // 49,998 characters is the longest text expected to fit; one more tips the built pattern
        // over the limit.
        const QString nul = QStringLiteral("A") + QChar(0) + QStringLiteral("zz");
        const QString fits = QString(49998, QLatin1Char('x'));
        const QString tooLong = fits + QLatin1Char('x');
        // The limit counts UTF-8 bytes rather than characters, so this shorter string is still
        // refused.
        const QString wide = QString(16667, QChar(0x20AC)); // 50,001 bytes in UTF-8

        QVERIFY(likePatternProblem(containsPattern(fits)).isEmpty());
        for (const QString& text : {nul, tooLong, wide}) {
            QVERIFY(!likePatternProblem(containsPattern(text)).isEmpty());
            DataControl rows;
            QVERIFY(!SetInvoiceQuotationListSource(rows, AppGlobals::DatabaseFileName, "tblInvoice",
                                                   "", "InvoiceID", text, "InvoiceID"));
            // The invoice path must explain the refusal in terms of the search text.
            QVERIFY2(rows.lastError().contains("search text"), qPrintable(rows.lastError()));
            QVERIFY(!SetAdodcFilteredRecordSource(rows, AppGlobals::DatabaseFileName, "tblInvoice",
                                                  "InvoiceID", containsPattern(text), "InvoiceID",
                                                  "LIKE"));
            // The filtered path must refuse before SQLite can answer with its own "too complex"
            // message.
            QVERIFY(!rows.lastError().contains("too complex"));
        }
        DataControl rows;
        QVERIFY(SetInvoiceQuotationListSource(rows, AppGlobals::DatabaseFileName, "tblInvoice", "",
                                              "InvoiceID", fits, "InvoiceID"));
        // The longest allowed text still runs as a query and simply matches nothing.
        QCOMPARE(shownIds(rows), QStringList{});
    }

    void viewsSelectTheirRows()
    {
        TestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        addInvoices(db, {"U1", "U2"}, 0);
        addInvoices(db, {"S1"}, 1);
        DataControl rows;
        // The upper-case view name UNSETTLED still picks the unsettled rows.
        QVERIFY(SetInvoiceQuotationListSource(rows, AppGlobals::DatabaseFileName, "tblInvoice",
                                              "UNSETTLED", "", "", "InvoiceID"));
        QCOMPARE(shownIds(rows), (QStringList{"U1", "U2"}));
        QVERIFY(SetInvoiceQuotationListSource(rows, AppGlobals::DatabaseFileName, "tblInvoice",
                                              "settled", "", "", "InvoiceID"));
        QCOMPARE(shownIds(rows), QStringList{"S1"});

        // NEG is below zero, EQUAL sits at its reorder level and ABOVE is over it.
        QVERIFY(db.exec("INSERT INTO tblProduct (ProductID, Quantity, ReorderQuantity) VALUES "
                        "('NEG', -1, 0), ('EQUAL', 5, 5), ('ABOVE', 9, 5)"));
        QVERIFY(SetProductListSource(rows, AppGlobals::DatabaseFileName, "tblProduct",
                                     "below reorder level", "", "", "ProductID", "Ascending"));
        // Below reorder level uses <=, so both NEG and EQUAL are shown, in ascending ProductID
        // order.
        QCOMPARE(shownIds(rows), (QStringList{"EQUAL", "NEG"}));
        QVERIFY(SetProductListSource(rows, AppGlobals::DatabaseFileName, "tblProduct", "backorders",
                                     "", "", "ProductID", "Descending"));
        // Backorders needs Quantity < 0, which only NEG has.
        QCOMPARE(shownIds(rows), QStringList{"NEG"});
    }

    void aFailingBindingIsReported()
    {
        TestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        DataControl rows;
        // A database file that cannot be used must fail the call. The control is left with no rows
        // and no current row, -1.
        QVERIFY(!SetInvoiceQuotationListSource(rows, QStringLiteral("missing.dat"), "tblInvoice",
                                               "", "", "", ""));
        QVERIFY(!rows.lastError().isEmpty());
        QCOMPARE(rows.recordCount(), 0);
        QCOMPARE(rows.currentRow(), -1);
        // The same control is reused for a bad field on a good file, so the second error is
        // checked on its own.
        QVERIFY(!SetInvoiceQuotationListSource(rows, AppGlobals::DatabaseFileName, "tblInvoice", "",
                                               "NoSuchField", "x", ""));
        QVERIFY(!rows.lastError().isEmpty());
    }
};

// The .moc include below is needed because the Q_OBJECT class is declared inside this .cpp file.
QTEST_MAIN(TestListRecordSources)
#include "tst_ListRecordSources.moc"
