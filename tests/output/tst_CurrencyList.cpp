/*
 * Tests the currency name list, combo filling, matching typed currency text and the symbol lookups
 * against TestDatabases. The list tests load AppGlobals::CurrencyNameList, check its
 * case-insensitive order and check that a failed read keeps the previous list. The symbol tests
 * look up by code, and by the reporting currency of an invoice or quotation. Tests that need data
 * build their own TestDatabases and replace the currency rows through setCurrencies. cleanup
 * empties the global list after each test so names never carry from one test into the next.
 */
#include "AppGlobals.h"
#include "CurrencyList.h"
#include "TestDatabases.h"

#include <QComboBox>
#include <QtTest>

class TestCurrencyList : public QObject
{
    Q_OBJECT

private:
    // Replaces the shipped currencies with the given (code, name, symbol) rows.
    static bool setCurrencies(TestDatabases& db, const QList<QVariantList>& rows)
    {
        // Deleting every row first leaves the table holding only the given rows. Any failed
        // statement returns false at once.
        if (!db.exec(QStringLiteral("DELETE FROM tblSettings_Currency_Double_Value")))
            return false;
        for (const QVariantList& r : rows) {
            // Each row binds code, name and symbol in that order, and the Currency column gets a
            // fixed text. The Null cases pass QVariant() in a row for the missing value.
            if (!db.exec(QStringLiteral("INSERT INTO tblSettings_Currency_Double_Value "
                                        "(CurrencyCode, Currency, CurrencyName, CurrencySymbol) "
                                        "VALUES (?, 'description', ?, ?)"),
                         r))
                return false;
        }
        return true;
    }

    static bool addInvoice(TestDatabases& db, int key, const QVariant& reportingCurrency)
    {
        // The key is the internal ID and also forms the visible ID, so key 3 gives InvoiceID
        // "INV3".
        return db.exec(QStringLiteral("INSERT INTO tblInvoice (InvoiceInternalUniqueID, InvoiceID, "
                                      "ReportingCurrency) VALUES (?, ?, ?)"),
                       {key, QStringLiteral("INV%1").arg(key), reportingCurrency});
    }

private slots:
    // Tests write the global list directly and LoadCurrencyNameList fills it, so it is cleared
    // after every test function and data row.
    void cleanup() { AppGlobals::CurrencyNameList.clear(); }

    void shippedCurrenciesLoad()
    {
        TestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        QString error;
        QVERIFY2(LoadCurrencyNameList(&error), qPrintable(error));
        // The shipped table must load non-empty and already sorted without regard to case. A
        // stable case-insensitive sort of a copy must leave it unchanged.
        QVERIFY(!AppGlobals::CurrencyNameList.isEmpty());
        QStringList sorted = AppGlobals::CurrencyNameList;
        std::stable_sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
            return QString::compare(a, b, Qt::CaseInsensitive) < 0;
        });
        QCOMPARE(AppGlobals::CurrencyNameList, sorted);
    }

    void listOrder_data()
    {
        QTest::addColumn<QStringList>("names"); // in table order
        QTest::addColumn<QStringList>("list");
        QTest::newRow("EUR before USD")
            << QStringList{QStringLiteral("USD (US Dollar)"), QStringLiteral("EUR (Euro)")}
            << QStringList{QStringLiteral("EUR (Euro)"), QStringLiteral("USD (US Dollar)")};
        QTest::newRow("without regard to case")
            << QStringList{QStringLiteral("gbp (Pound)"), QStringLiteral("CHF (Franc)"),
                           QStringLiteral("Aud (Dollar)")}
            << QStringList{QStringLiteral("Aud (Dollar)"), QStringLiteral("CHF (Franc)"),
                           QStringLiteral("gbp (Pound)")};
        // A table with no rows must read as an empty list, not as a failure.
        QTest::newRow("no rows") << QStringList() << QStringList();
    }
    void listOrder()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, list);
        TestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        QList<QVariantList> rows;
        for (const QString& n : names)
            rows << QVariantList{n.left(3), n, QStringLiteral("$")};
        QVERIFY(setCurrencies(db, rows));
        const DbResult<QStringList> read =
            GetCurrencyList(db.main(), QStringLiteral("tblSettings_Currency_Double_Value"),
                            QStringLiteral("CurrencyName"));
        QVERIFY(read.has_value());
        QCOMPARE(*read, list);
        // Seeding a stale entry shows that loading replaces the list rather than appending to it.
        AppGlobals::CurrencyNameList = {QStringLiteral("old")};
        QVERIFY(LoadCurrencyNameList());
        QCOMPARE(AppGlobals::CurrencyNameList, list);
    }

    void unreadableListLeavesTheOldOne_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("nullName");
        QTest::newRow("no such table")
            << QStringLiteral("tblNothing") << QStringLiteral("CurrencyName") << false;
        QTest::newRow("no such column") << QStringLiteral("tblSettings_Currency_Double_Value")
                                        << QStringLiteral("Nothing") << false;
        QTest::newRow("a Null name") << QStringLiteral("tblSettings_Currency_Double_Value")
                                     << QStringLiteral("CurrencyName") << true;
    }
    void unreadableListLeavesTheOldOne()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(bool, nullName);
        TestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        // Only the Null-name row changes the data. The other rows read a table or a column that
        // does not exist.
        if (nullName)
            QVERIFY(setCurrencies(db, {{QStringLiteral("USD"), QVariant(), QStringLiteral("$")}}));
        // The failed read must log a warning, of any text. QtTest fails the test if no such
        // message arrives.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".")));
        QVERIFY(!GetCurrencyList(db.main(), table, column).has_value());
        if (nullName) {
            // A load that fails must report a non-empty error and leave the earlier list, here
            // just "old", in place.
            AppGlobals::CurrencyNameList = {QStringLiteral("old")};
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".")));
            QString error;
            QVERIFY(!LoadCurrencyNameList(&error));
            QVERIFY(!error.isEmpty());
            QCOMPARE(AppGlobals::CurrencyNameList, QStringList{QStringLiteral("old")});
        }
    }

    void fillCurrencyCombo()
    {
        AppGlobals::CurrencyNameList = {QStringLiteral("EUR (Euro)"),
                                        QStringLiteral("USD (US Dollar)")};
        QWidget window;
        auto* combo = new QComboBox(&window);
        // The combo starts hidden with one item of its own, which the fill must keep first.
        combo->addItem(QStringLiteral("kept"));
        combo->setVisible(false);
        FillCurrencyCombo(combo);
        FillCurrencyCombo(combo);
        // Two fills each append both names after "kept": 1 + 2 + 2 = 5 items, with EUR at 1 and
        // the second USD at 4. The fill also makes the combo shown.
        QCOMPARE(combo->count(), 5);
        QCOMPARE(combo->itemText(0), QStringLiteral("kept"));
        QCOMPARE(combo->itemText(1), QStringLiteral("EUR (Euro)"));
        QCOMPARE(combo->itemText(4), QStringLiteral("USD (US Dollar)"));
        QVERIFY(!combo->isHidden());

        AppGlobals::CurrencyNameList.clear();
        QComboBox empty;
        // An empty list adds nothing, and a null combo is accepted without any result to check.
        FillCurrencyCombo(&empty);
        QCOMPARE(empty.count(), 0);
        FillCurrencyCombo(nullptr);
    }

    // A typed currency names the entry with that code or that whole text, in any case;
    // the start of a code or a text beside an entry names none.
    void typedCurrencyNamesItsEntry_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("row");
        // Rows index the entries below: 0 is CHF, 1 is EUR, 2 is USD, and -1 means no entry.
        QTest::newRow("code") << "EUR" << 1;
        QTest::newRow("code in small letters, blanks around") << " eur " << 1;
        QTest::newRow("whole entry in another case") << "usd (us dollar)" << 2;
        QTest::newRow("start of a code") << "EU" << -1;
        QTest::newRow("a name only") << "Euro" << -1;
        QTest::newRow("nothing") << "" << -1;
    }
    void typedCurrencyNamesItsEntry()
    {
        QFETCH(QString, typed);
        const QStringList entries{QStringLiteral("CHF (Switzerland Franc)"),
                                  QStringLiteral("EUR (European Union Euro)"),
                                  QStringLiteral("USD (US Dollar)")};
        QTEST(FindCurrencyEntry(entries, typed), "row");
    }

    void symbolByCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("symbol");
        // A found symbol comes back with one trailing blank ("$" gives "$ "), and the code matches
        // in any case.
        QTest::newRow("USD") << QStringLiteral("USD") << QStringLiteral("$ ");
        QTest::newRow("usd finds USD") << QStringLiteral("usd") << QStringLiteral("$ ");
        // An empty or Null symbol still yields the single blank. An unknown, empty or quoted code
        // yields a null string instead.
        QTest::newRow("empty symbol gives one blank")
            << QStringLiteral("XXX") << QStringLiteral(" ");
        QTest::newRow("Null symbol gives one blank")
            << QStringLiteral("NUL") << QStringLiteral(" ");
        QTest::newRow("unknown code") << QStringLiteral("JPY") << QString();
        QTest::newRow("empty code") << QString() << QString();
        QTest::newRow("a quote in the code") << QStringLiteral("U\"S") << QString();
    }
    void symbolByCode()
    {
        QFETCH(QString, code);
        QFETCH(QString, symbol);
        TestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        QVERIFY(setCurrencies(
            db, {{QStringLiteral("USD"), QStringLiteral("USD (US Dollar)"), QStringLiteral("$")},
                 {QStringLiteral("EUR"), QStringLiteral("EUR (Euro)"), QStringLiteral("\u20ac")},
                 {QStringLiteral("XXX"), QStringLiteral("XXX (None)"), QStringLiteral("")},
                 {QStringLiteral("NUL"), QStringLiteral("NUL (Null)"), QVariant()}}));
        const DbResult<QString> found = GetCurrencySymbolByCode(code);
        // Every row, even one that finds no currency, must return a value; only its text differs.
        QVERIFY(found);
        QCOMPARE(*found, symbol);
    }

    void documentSymbols_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<bool>("ok");
        QTest::newRow("USD (US Dollar)") << QStringLiteral("1") << QStringLiteral("$ ") << true;
        QTest::newRow("eur in small letters")
            << QStringLiteral("2") << QStringLiteral("\u20ac ") << true;
        // Keys follow the currencies list below by position: 3 is JPY, which has no row in the
        // table; 4 is an empty text; 5 is a Null; 99 is no document.
        QTest::newRow("code without a row") << QStringLiteral("3") << QString() << true;
        QTest::newRow("empty currency text") << QStringLiteral("4") << QString() << true;
        QTest::newRow("no such document") << QStringLiteral("99") << QString() << true;
        QTest::newRow("empty key") << QString() << QString() << true;
        QTest::newRow("Null currency has no symbol") << QStringLiteral("5") << QString() << true;
        // Only a key that is not a number fails, and it logs a warning. Every other key succeeds,
        // with a null string where no symbol applies.
        QTest::newRow("key that is no number") << QStringLiteral("1 OR 1=1") << QString() << false;
    }
    void documentSymbols()
    {
        QFETCH(QString, key);
        QFETCH(QString, symbol);
        QFETCH(bool, ok);
        TestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        QVERIFY(setCurrencies(
            db, {{QStringLiteral("USD"), QStringLiteral("USD (US Dollar)"), QStringLiteral("$")},
                 {QStringLiteral("EUR"), QStringLiteral("EUR (Euro)"), QStringLiteral("\u20ac")}}));
        // Key i + 1 gets currency i for both an invoice and a quotation, so one key reads the same
        // currency through both lookups.
        const QList<QVariant> currencies{QStringLiteral("USD (US Dollar)"),
                                         QStringLiteral("eur (Euro)"), QStringLiteral("JPY (Yen)"),
                                         QStringLiteral(""), QVariant()};
        for (int i = 0; i < currencies.size(); ++i) {
            QVERIFY(addInvoice(db, i + 1, currencies.at(i)));
            QVERIFY(db.exec(
                QStringLiteral("INSERT INTO tblQuotation (QuotationInternalUniqueID, QuotationID, "
                               "ReportingCurrency) VALUES (?, ?, ?)"),
                {i + 1, QStringLiteral("Q%1").arg(i + 1), currencies.at(i)}));
        }
        // Both lookups must give the same result for each row. The ignored warning is set inside
        // the loop because each failing call logs its own.
        for (const auto read : {GetInvoiceCurrencySymbol, GetQuotationCurrencySymbol}) {
            if (!ok)
                QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".")));
            const DbResult<QString> found = read(key);
            QCOMPARE(bool(found), ok);
            if (found)
                QCOMPARE(*found, symbol);
        }
    }

    // The symbol is read at each call, so a change in the settings shows at the next output.
    void symbolIsReadEachTime()
    {
        TestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        QVERIFY(setCurrencies(
            db, {{QStringLiteral("USD"), QStringLiteral("USD (US Dollar)"), QStringLiteral("$")}}));
        QVERIFY(addInvoice(db, 1, QStringLiteral("USD (US Dollar)")));
        // value_or turns a failed read into an empty string, so the comparison reports it as a
        // mismatch.
        QCOMPARE(GetInvoiceCurrencySymbol(QStringLiteral("1")).value_or(QString()),
                 QStringLiteral("$ "));
        // The table changes with nothing reloaded, and the next call must already show "US$ ".
        QVERIFY(db.exec(
            QStringLiteral("UPDATE tblSettings_Currency_Double_Value SET CurrencySymbol = 'US$'")));
        QCOMPARE(GetInvoiceCurrencySymbol(QStringLiteral("1")).value_or(QString()),
                 QStringLiteral("US$ "));
    }
};

QTEST_MAIN(TestCurrencyList)
#include "tst_CurrencyList.moc"
