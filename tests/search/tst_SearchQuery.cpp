/*
 * Tests SearchQuery::build by handing it criteria as a search window fills them, then checking the
 * WHERE text, the bound values, the quoted table and sort column, and that the SQL runs. One
 * shared TestDatabases holds six customers whose last names carry quotes, percent signs,
 * underscores and backslashes, so pattern cases can run the built record source and compare the
 * IDs it selects. Tests that need rows of their own build their own databases. init resets the
 * global OptionsRecord before every test, so the decimal and thousand symbols one test sets never
 * reach the next. Each table of cases in a _data slot feeds the slot of the same name.
 */
#include "DateText.h"
#include "OptionsRecord.h"
#include "SearchCriteria.h"
#include "SearchDefinition.h"
#include "SearchQuery.h"
#include "TestDatabases.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

namespace {

using Error = SearchResult::Error;

// "control=text" sets a box's text, and a bare name ticks that check box.
SearchCriteria criteriaOf(const QStringList& entries)
{
    SearchCriteria c;
    for (const QString& entry : entries) {
        // Only the first '=' splits, so a text that itself holds '=' stays whole:
        // "cboUnitCostQueryOperator==" gives the control cboUnitCostQueryOperator the text "=".
        const qsizetype at = entry.indexOf(QLatin1Char('='));
        if (at < 0) {
            // An entry can only tick a box; any box not named is left as a fresh SearchCriteria
            // holds it.
            c.setChecked(entry, true);
            continue;
        }
        c.setText(entry.left(at), entry.mid(at + 1));
    }
    return c;
}

// Maps the kind names used in the case tables to their definitions; any other name falls through
// to the product definition.
SearchDefinition definitionOf(const QString& kind)
{
    if (kind == QLatin1String("invoice"))
        return SearchDefinition::invoice();
    if (kind == QLatin1String("quotation"))
        return SearchDefinition::quotation();
    if (kind == QLatin1String("customer"))
        return SearchDefinition::customer();
    if (kind == QLatin1String("salesperson"))
        return SearchDefinition::salesPerson();
    if (kind == QLatin1String("supplier"))
        return SearchDefinition::supplier();
    return SearchDefinition::product();
}

// The rows' IDs (second column) that a record source selects, in its order.
QStringList idsOf(const QSqlDatabase& db, const RecordSource& source)
{
    QSqlQuery q(db);
    // Values are bound by position in list order, one for each ? that the builder wrote into the
    // SQL.
    q.prepare(source.sql);
    for (const QVariant& v : source.values)
        q.addBindValue(v);
    QStringList ids;
    // A failed query comes back as a one-entry list starting "failed: ", so a comparison with
    // expected IDs shows the database's error, and a test can check just the first entry's prefix.
    if (!q.exec())
        return {QStringLiteral("failed: ") + q.lastError().text()};
    while (q.next())
        ids << q.value(1).toString();
    return ids;
}

// Today as DateText writes it, computed once, so every case and every expected value use the same
// text.
const QString kToday = DateText::fromDate(QDate::currentDate());

// The three date conditions that every invoice search starts with, as the
// window opens: the first comparison of the shipped list and today.
const QString kInvoiceDates =
    QStringLiteral("(\"OrderDate\" <= ?) AND (\"PaymentDate\" <= ?) AND (\"ShippingDate\" <= ?)");
// Six entries that set each of the three invoice dates to today with "<="; cases add their scope
// boxes and other entries to them, and they yield exactly kInvoiceDates.
const QStringList kInvoiceDateEntries = {
    "dtpOrderDate=" + kToday,    "cboOrderDateQueryOperator=<=",
    "dtpPaymentDate=" + kToday,  "cboPaymentDateQueryOperator=<=",
    "dtpShippingDate=" + kToday, "cboShippingDateQueryOperator=<="};
// The quotation date compared with "<=" and the valid date with ">=", the pair of comparisons a
// quotation search opens with.
const QStringList kQuotationDateEntries = {
    "dtpQuotationDate=" + kToday,
    "cboQuotationDateQueryOperator=<=", "dtpQuotationValidDate=" + kToday,
    "cboQuotationValidDateQueryOperator=>="};

} // namespace

// Each private slot is a test; QtTest calls initTestCase once, init before every test, and
// cleanupTestCase after the last.
class tst_SearchQuery : public QObject
{
    Q_OBJECT

private slots:
    // One pair of databases serves the tables of cases, with customers whose
    // names would break or widen a pattern pasted into the SQL; a test with
    // rows of its own makes its own.
    void initTestCase()
    {
        m_db = std::make_unique<TestDatabases>();
        // If the databases cannot be made, the whole run stops here with their error.
        QVERIFY2(m_db->isValid(), qPrintable(m_db->error()));
        // The last names go in as bound values so their quotes, percent sign and backslash reach
        // the table unchanged; C6's "100 ab axb" is there to be caught by wildcards meant for
        // others.
        QVERIFY(
            m_db->exec("INSERT INTO tblCustomer (CustomerID, FirstName, LastName) VALUES "
                       "('C1', 'Al', ?), ('C2', 'Bo', ?), ('C3', 'Cy', ?), ('C4', 'Di', ?), "
                       "('C5', 'Ed', ?), ('C6', 'Fy', ?)",
                       {"O'Brien", "Ann \"Nan\" Lee", "100% cotton", "a_b", "x\\y", "100 ab axb"}));
    }
    void cleanupTestCase() { m_db.reset(); }
    // OptionsRecord is global; comparesNumbersAndDatesByValue changes its symbols, and this puts
    // the defaults back before each test.
    void init() { OptionsRecord = OptionsRecordData(); }

    // Expected values are listed in the order of the ? placeholders in the expected WHERE text.
    void buildsTheConditionsOfEachKind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QVariantList>("values");

        // The form of every contains or starts-with condition; %1 is the column name.
        const QString like = QStringLiteral("(\"%1\" LIKE ?)");

        // A box of blanks and the salutation prompt, in any case and with blanks around it, count
        // as nothing entered: no WHERE and no values.
        QTest::newRow("customer: nothing entered selects all")
            << "customer" << QStringList{"txtLastName=   ", "cboSalution= please SELECT or input "}
            << QString() << QVariantList{};
        QTest::newRow("customer: blanks around a name are dropped")
            << "customer" << QStringList{"txtLastName= Smith "} << like.arg("LastName")
            << QVariantList{"%Smith%"};
        // Phone is entered first, but the condition follows the builder's order, FirstName before
        // Phone, so entry order never changes the SQL.
        QTest::newRow("customer: pieces in the builder's order")
            << "customer" << QStringList{"txtPhone=555", "txtFirstName=Ann"}
            << like.arg("FirstName") + " AND " + like.arg("Phone")
            << QVariantList{"%Ann%", "%555%"};
        // The salutation pattern has no leading %, so "Mr" becomes "Mr%" and matches only from the
        // start.
        QTest::newRow("customer: the salutation from its start")
            << "customer" << QStringList{"cboSalution=Mr"} << like.arg("Salution")
            << QVariantList{"Mr%"};
        // Only double quotes change: each becomes a blank, so the value is the typed text with two
        // blanks where the quotes were, wrapped in %, and its own % and _ stay wildcards.
        QTest::newRow("customer: double quotes become blanks, the rest goes in as typed")
            << "customer" << QStringList{"txtOthers=O'Brien \"Jr\" 100%_x\\"} << like.arg("Others")
            << QVariantList{"%O'Brien  Jr  100%_x\\%"};
        // Quotes become blanks before trimming: ` "" ` ends empty yet still adds a condition,
        // "%%", and `"Mr` ends as "Mr%".
        QTest::newRow("customer: a box of quotes and blanks matches any text")
            << "customer" << QStringList{"txtTitle= \"\" ", "cboSalution=\"Mr"}
            << like.arg("Salution") + " AND " + like.arg("Title") << QVariantList{"Mr%", "%%"};
        QTest::newRow("customer: a discount rate is matched as text")
            << "customer" << QStringList{"txtCustomerDiscountRate=5"}
            << like.arg("CustomerDiscountRate") << QVariantList{"%5%"};

        // For a salesperson, phone and fax match from their start and keep a typed quote: ` 01"`
        // is trimmed to `01"` and becomes `01"%`.
        QTest::newRow("salesperson: phone and fax from their start")
            << "salesperson" << QStringList{"txtPhone=555", "txtFax= 01\""}
            << like.arg("Phone") + " AND " + like.arg("Fax") << QVariantList{"555%", "01\"%"};
        QTest::newRow("salesperson: first name before city")
            << "salesperson" << QStringList{"txtCity=Leeds", "txtFirstName=Ann"}
            << like.arg("FirstName") + " AND " + like.arg("City")
            << QVariantList{"%Ann%", "%Leeds%"};

        // The window's FirstName and Salution map to the contact columns; the name loses its
        // quotes (` J"o"` gives "Jo") while the salutation keeps its quote and, unlike a
        // customer's, is matched anywhere.
        QTest::newRow("supplier: contact fields under their own columns")
            << "supplier"
            << QStringList{"txtCity=York", "txtSupplierName=acme", "cboSalution=Dr.\"",
                           "txtFirstName= J\"o\""}
            << like.arg("SupplierName") + " AND " + like.arg("ContactFirstName") + " AND " +
                   like.arg("ContactSalution") + " AND " + like.arg("City")
            << QVariantList{"%acme%", "%Jo%", "%Dr.\"%", "%York%"};
        // The prompt counts as empty in upper case too.
        QTest::newRow("supplier: the prompt is no salutation")
            << "supplier" << QStringList{"cboSalution=PLEASE SELECT OR INPUT"} << QString()
            << QVariantList{};

        QTest::newRow("product: all products, nothing entered")
            << "product" << QStringList{"chkAllProducts"} << QString() << QVariantList{};
        // " 2.5 " is trimmed and bound as the number 2.5; backorders add "Quantity < ?" with the
        // value 0.
        QTest::newRow("product: a number with its comparison, and backorders")
            << "product"
            << QStringList{"txtUnitPrice= 2.5 ", "cboUnitPriceQueryOperator=<=", "chkBackOrder"}
            << "(\"UnitPrice\" <= ?) AND (\"Quantity\" < ?)" << QVariantList{2.5, 0};
        // The reorder level compares two columns, so it binds nothing.
        QTest::newRow("product: below its own reorder quantity")
            << "product" << QStringList{"chkReorderLevel"} << "(\"Quantity\" < \"ReorderQuantity\")"
            << QVariantList{};
        // Back order and reorder level together become one parenthesized OR with a single bound 0,
        // joined to the other conditions by AND.
        QTest::newRow("product: both narrower scopes are one alternative")
            << "product"
            << QStringList{"txtBriefDescription=pen", "chkBackOrder", "chkReorderLevel"}
            << like.arg("BriefDescription") +
                   " AND (\"Quantity\" < ? OR \"Quantity\" < \"ReorderQuantity\")"
            << QVariantList{"%pen%", 0};
        // With the default symbols "1,234.5" reads as 1234.5, "-2" as -2.0 and "1e3" as 1000.0;
        // every number is bound as a double, Quantity included.
        QTest::newRow("product: thousands, exponents and signs")
            << "product"
            << QStringList{"chkAllProducts",
                           "txtUnitCost=1,234.5",
                           "cboUnitCostQueryOperator=>",
                           "txtQuantity=-2",
                           "cboQuantityQueryOperator=<>",
                           "txtReorderQuantity=1e3",
                           "cboReorderQuantityQueryOperator=="}
            << "(\"UnitCost\" > ?) AND (\"Quantity\" <> ?) AND (\"ReorderQuantity\" = ?)"
            << QVariantList{1234.5, -2.0, 1000.0};

        // With both settlement boxes ticked no PaymentSettled condition is added, leaving only the
        // three dates.
        QTest::newRow("invoice: untouched, the three dates only")
            << "invoice"
            << kInvoiceDateEntries + QStringList{"chkSettledInvoice", "chkUnSettledInvoice"}
            << kInvoiceDates << QVariantList{kToday, kToday, kToday};
        // Unsettled alone binds 0 with "="; settled alone, on the next row, binds 0 with "<>".
        QTest::newRow("invoice: unsettled only")
            << "invoice" << kInvoiceDateEntries + QStringList{"chkUnSettledInvoice"}
            << kInvoiceDates + " AND (\"PaymentSettled\" = ?)"
            << QVariantList{kToday, kToday, kToday, 0};
        QTest::newRow("invoice: settled only")
            << "invoice" << kInvoiceDateEntries + QStringList{"chkSettledInvoice"}
            << kInvoiceDates + " AND (\"PaymentSettled\" <> ?)"
            << QVariantList{kToday, kToday, kToday, 0};
        // InvoiceID comes first, before the dates; terms "0" are contained, `P"1` becomes "P 1",
        // the customer "7" is bound as the integer 7 with "=", the layout choice searches
        // LayoutName, and the currency prompt in lower case is skipped.
        QTest::newRow("invoice: every kind of piece in order")
            << "invoice"
            << kInvoiceDateEntries +
                   QStringList{"chkSettledInvoice",       "chkUnSettledInvoice",
                               "txtInvoiceFooter=thanks", "cboPrintLayoutName=Plain",
                               "txtSubTotal= 12.5 ",      "cboSubTotalQueryOperator=>=",
                               "txtCustomer=7",           "cboPaymentTerms=0",
                               "cboShippingMethod=cour",  "txtPOID=P\"1",
                               "txtInvoiceID= INV-1 ",    "cboBaseCurrency=please select or input"}
            << like.arg("InvoiceID") + " AND " + kInvoiceDates + " AND " +
                   like.arg("PaymentTerms") + " AND " + like.arg("ShippingMethod") + " AND " +
                   like.arg("POID") + " AND (\"CustomerInternalUniqueID\" = ?)" +
                   " AND (\"SubTotal\" >= ?) AND " + like.arg("LayoutName") + " AND " +
                   like.arg("InvoiceFooter")
            << QVariantList{"%INV-1%", kToday, kToday, kToday,    "%0%",     "%cour%",
                            "%P 1%",   7,      12.5,   "%Plain%", "%thanks%"};

        QTest::newRow("quotation: the two dates, first and fifth comparison")
            << "quotation" << kQuotationDateEntries
            << "(\"QuotationDate\" <= ?) AND (\"QuotationValidDate\" >= ?)"
            << QVariantList{kToday, kToday};
        // The single quote in "Q'1" stays in the bound value; the salesperson "3" is bound as an
        // integer and the total "100" as a double.
        QTest::newRow("quotation: ID, salesperson and total")
            << "quotation"
            << kQuotationDateEntries + QStringList{"txtQuotationTotal=100",
                                                   "cboQuotationTotalQueryOperator=<",
                                                   "txtSalesPerson=3", "txtQuotationID=Q'1"}
            << like.arg("QuotationID") +
                   " AND (\"QuotationDate\" <= ?) AND (\"QuotationValidDate\" >= ?)"
                   " AND (\"SalesPersonInternalUniqueID\" = ?) AND (\"QuotationTotal\" < ?)"
            << QVariantList{"%Q'1%", kToday, kToday, 3, 100.0};
    }

    void buildsTheConditionsOfEachKind()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, entries);
        QFETCH(QString, where);
        QFETCH(QVariantList, values);

        const SearchDefinition definition = definitionOf(kind);
        const SearchResult result =
            SearchQuery::build(m_db->main(), definition, criteriaOf(entries));
        QVERIFY2(result.isValid(), qPrintable(result.reason));
        QCOMPARE(result.source.where, where);
        QCOMPARE(result.source.values, values);
        // The table and the sort column come back as double-quoted SQL identifiers; a definition
        // with no sort column gives an empty orderBy.
        QCOMPARE(result.source.table, "\"" + definition.table + "\"");
        const QString order =
            definition.orderBy.isEmpty() ? QString() : "\"" + definition.orderBy + "\"";
        QCOMPARE(result.source.orderBy, order);
        // Runs the built source on the shared database only to prove the SQL is accepted; which
        // rows it selects is checked elsewhere.
        QVERIFY(!idsOf(m_db->main(), result.source).value(0).startsWith(QLatin1String("failed")));
    }

    void refusesWhatCannotBeSearched_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("entries");
        // The expected error is stored as an int and compared as one.
        QTest::addColumn<int>("error");

        QTest::newRow("no number")
            << "product"
            << QStringList{"chkAllProducts", "txtUnitCost=abc", "cboUnitCostQueryOperator=="}
            << int(Error::DataType);
        QTest::newRow("two decimal points")
            << "product"
            << QStringList{"chkAllProducts", "txtUnitCost=1.2.3", "cboUnitCostQueryOperator=="}
            << int(Error::DataType);
        // 3000000000 is above 2147483647, the largest 32-bit int, so the tax rate gives Overflow
        // rather than DataType.
        QTest::newRow("beyond 32 bits")
            << "product"
            << QStringList{"chkAllProducts", "txtTaxRate=3000000000", "cboTaxRateQueryOperator=="}
            << int(Error::Overflow);
        // No scope box is ticked, yet the bad number is what is reported: numbers are checked
        // before the scope.
        QTest::newRow("a number error before a missing scope")
            << "product" << QStringList{"txtUnitCost=abc", "cboUnitCostQueryOperator=="}
            << int(Error::DataType);
        // SubTotal "abc" fails as DataType before Tax can overflow, and before the missing invoice
        // scope is looked at.
        QTest::newRow("the first failing number decides")
            << "invoice"
            << kInvoiceDateEntries + QStringList{"txtSubTotal=abc",
                                                 "cboSubTotalQueryOperator==", "txtTax=30000000000",
                                                 "cboTaxQueryOperator=="}
            << int(Error::DataType);
        // Without a product scope box ticked, the search is refused whatever text is entered.
        QTest::newRow("no product scope, whatever is entered")
            << "product" << QStringList{"txtProductID=P1"} << int(Error::NoScope);
        QTest::newRow("no invoice scope")
            << "invoice" << kInvoiceDateEntries << int(Error::NoScope);
        // A comparison text outside the allowed operators is refused, so it never reaches the SQL.
        QTest::newRow("a comparison that is none")
            << "product"
            << QStringList{"chkAllProducts", "txtUnitCost=1", "cboUnitCostQueryOperator== 1 OR 1 ="}
            << int(Error::Refused);
        QTest::newRow("LIKE is no comparison of numbers")
            << "product"
            << QStringList{"chkAllProducts", "txtUnitCost=1", "cboUnitCostQueryOperator=LIKE"}
            << int(Error::Refused);
        // The quotation date has a date but no comparison entry, and that is refused.
        QTest::newRow("a date compared without comparison")
            << "quotation"
            << QStringList{"dtpQuotationDate=" + kToday, "dtpQuotationValidDate=" + kToday,
                           "cboQuotationValidDateQueryOperator=>="}
            << int(Error::Refused);
        QTest::newRow("a NUL character in a text")
            << "customer" << QStringList{"txtLastName=a" + QString(QChar(0)) + "b"}
            << int(Error::Refused);
        // 50000 characters is refused as too long for a pattern.
        QTest::newRow("a text too long for a pattern")
            << "supplier" << QStringList{"cboSalution=" + QString(50000, QLatin1Char('x'))}
            << int(Error::Refused);
        // February has no 30th, so the date text is a DataType error.
        QTest::newRow("a date that is none")
            << "quotation"
            << QStringList{"dtpQuotationDate=2024/02/30", "cboQuotationDateQueryOperator=="}
            << int(Error::DataType);
    }

    void refusesWhatCannotBeSearched()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, entries);
        QFETCH(int, error);

        const SearchResult result =
            SearchQuery::build(m_db->main(), definitionOf(kind), criteriaOf(entries));
        QCOMPARE(int(result.error), error);
        // A refused build leaves no SQL to run.
        QVERIFY(result.source.sql.isEmpty());
    }

    // Names come from the definition, never from the user; one that is not
    // in the schema stops the search instead of reaching the SQL text.
    void refusesNamesOutsideTheSchema()
    {
        const TestDatabases& db = *m_db;
        SearchDefinition definition = SearchDefinition::customer();
        // This column name holds a double quote and an OR; the builder must match it against the
        // schema rather than paste it into the SQL.
        definition.fields.append(
            {"txtEvil", "FirstName\" OR 1=1 --", SearchField::Match::Contains, QString()});
        SearchResult result =
            SearchQuery::build(db.main(), definition, SearchCriteria{{"txtEvil", "x"}});
        QCOMPARE(result.error, Error::Refused);
        QVERIFY(result.reason.contains("no column"));

        // An unused criterion on an unknown column is not looked at.
        result = SearchQuery::build(db.main(), definition, SearchCriteria{});
        QVERIFY(result.isValid());

        // The sort column is checked against the schema even when no criteria are given.
        definition.orderBy = QStringLiteral("Nowhere");
        QCOMPARE(SearchQuery::build(db.main(), definition, SearchCriteria{}).error, Error::Refused);

        definition = SearchDefinition::customer();
        definition.table = QStringLiteral("tblCustomer; DROP TABLE tblCustomer");
        QCOMPARE(SearchQuery::build(db.main(), definition, SearchCriteria{}).error, Error::Refused);
    }

    // Single quotes and backslashes find the rows that hold them; % and _ are
    // the wildcards of the pattern.
    void findsTypedTextAsAPattern_data()
    {
        // Each case wraps the last name in a contains pattern and compares the IDs selected; for
        // example "a_b" becomes "%a_b%" and matches both "a_b" and the "axb" inside C6's last
        // name.
        QTest::addColumn<QString>("lastName");
        QTest::addColumn<QStringList>("ids");

        QTest::newRow("single quote") << "O'Brien" << QStringList{"C1"};
        // The quotes become blanks and are trimmed, leaving "Nan", found only in C2.
        QTest::newRow("double quotes around a name") << "\"Nan\"" << QStringList{"C2"};
        QTest::newRow("percent is any run") << "100%" << QStringList{"C3", "C6"};
        QTest::newRow("underscore is one character") << "a_b" << QStringList{"C4", "C6"};
        // "%o%n%" matches "O'Brien" and "100% cotton", where an o comes before an n.
        QTest::newRow("percent inside") << "o%n" << QStringList{"C1", "C3"};
        QTest::newRow("backslash") << "x\\y" << QStringList{"C5"};
        // The lower-case "o'brien" still finds C1, since SQLite's LIKE ignores case for ASCII
        // letters.
        QTest::newRow("case is ignored") << "o'brien" << QStringList{"C1"};
        QTest::newRow("a plain letter") << "b" << QStringList{"C1", "C4", "C6"};
    }

    void findsTypedTextAsAPattern()
    {
        QFETCH(QString, lastName);
        QFETCH(QStringList, ids);

        const SearchResult result = SearchQuery::build(m_db->main(), SearchDefinition::customer(),
                                                       SearchCriteria{{"txtLastName", lastName}});
        QVERIFY(result.isValid());
        QCOMPARE(idsOf(m_db->main(), result.source), ids);
    }

    // A picked or typed choice is contained in the column, a payment term as
    // any other.
    void choicesAreContainedInTheirColumn()
    {
        // The rows' dates span 2000 to 2999 so the default quotation dates keep all three rows,
        // and only the choice narrows them.
        TestDatabases db;
        QVERIFY(db.exec("INSERT INTO tblQuotation (QuotationID, PaymentTerms, ShippingMethod, "
                        "QuotationDate, QuotationValidDate) VALUES "
                        "('Q1', '0', 'Courier', '2000/01/01', '2999/01/01'), "
                        "('Q2', '30', 'Courier Express', '2000/01/01', '2999/01/01'), "
                        "('Q3', '90', 'Post', '2000/01/01', '2999/01/01')"));
        // Each call adds the default quotation date entries, then runs the search on this test's
        // own database.
        const auto ids = [&](const QStringList& entries) {
            const SearchResult r = SearchQuery::build(db.main(), SearchDefinition::quotation(),
                                                      criteriaOf(kQuotationDateEntries + entries));
            return idsOf(db.main(), r.source);
        };
        // "0" is contained in "0", "30" and "90"; " 30 " is trimmed and found only in Q2; "o_t"
        // matches the "ost" of "Post".
        QCOMPARE(ids({"cboPaymentTerms=0"}), (QStringList{"Q1", "Q2", "Q3"}));
        QCOMPARE(ids({"cboPaymentTerms= 30 "}), QStringList{"Q2"});
        QCOMPARE(ids({"cboShippingMethod=Courier"}), (QStringList{"Q1", "Q2"}));
        QCOMPARE(ids({"cboShippingMethod=o_t"}), QStringList{"Q3"});
    }

    // Numbers compare as numbers, with the settings' symbols; dates as dates.
    void comparesNumbersAndDatesByValue()
    {
        TestDatabases db;
        QVERIFY(db.exec("INSERT INTO tblProduct (ProductID, BriefDescription, UnitPrice, Quantity, "
                        "ReorderQuantity) VALUES ('P1', 'a', 2.4, 5, 1), ('P2', 'b', 2.5, -1, 0), "
                        "('P3', 'c', 10, 2, 3), ('P4', 'd', 1234.5, 0, 0)"));
        // With a comma as decimal symbol and a dot as thousands symbol, "2,5" reads as 2.5 and
        // "1.234,5" as 1234.5.
        OptionsRecord.DecimalSymbol = QStringLiteral(",");
        OptionsRecord.ThousandSymbol = QStringLiteral(".");
        const SearchDefinition product = SearchDefinition::product();
        SearchResult result = SearchQuery::build(
            db.main(), product,
            criteriaOf({"chkAllProducts", "txtUnitPrice=2,5", "cboUnitPriceQueryOperator=<="}));
        // P3's 10 and P4's 1234.5 stay out; compared as text, "10" and "1234.5" would sort before
        // "2.5".
        QCOMPARE(idsOf(db.main(), result.source), (QStringList{"P1", "P2"}));
        result = SearchQuery::build(
            db.main(), product,
            criteriaOf({"chkAllProducts", "txtUnitPrice=1.234,5", "cboUnitPriceQueryOperator=="}));
        QCOMPARE(idsOf(db.main(), result.source), QStringList{"P4"});
        // No all-products box, so the scope is back order or reorder level: P2 has Quantity -1,
        // below 0, and P3 has 2 below its 3; P1 and P4 meet neither.
        result =
            SearchQuery::build(db.main(), product, criteriaOf({"chkBackOrder", "chkReorderLevel"}));
        QCOMPARE(idsOf(db.main(), result.source), (QStringList{"P2", "P3"}));

        QVERIFY(
            db.exec("INSERT INTO tblInvoice (InvoiceID, OrderDate, PaymentDate, ShippingDate, "
                    "PaymentSettled) VALUES ('I1', '2024/01/31', '2024/02/29', '2024/02/01', 1),"
                    " ('I2', '2024/02/01', '2024/03/01', '2024/02/02', 0)"));
        // I2's order date 2024/02/01 is not before itself, so only I1 remains; its payment date,
        // the leap day 2024/02/29, meets ">=".
        result = SearchQuery::build(
            db.main(), SearchDefinition::invoice(),
            criteriaOf({"dtpOrderDate=2024/02/01", "cboOrderDateQueryOperator=<",
                        "dtpPaymentDate=2024/02/29", "cboPaymentDateQueryOperator=>=",
                        "dtpShippingDate=2030/01/01", "cboShippingDateQueryOperator=<",
                        "chkSettledInvoice", "chkUnSettledInvoice"}));
        QCOMPARE(idsOf(db.main(), result.source), QStringList{"I1"});
    }

private:
    // Made in initTestCase and released in cleanupTestCase, so the databases exist only while the
    // tests run.
    std::unique_ptr<TestDatabases> m_db;
};

// A main without widgets: the query tests need only a core application.
QTEST_GUILESS_MAIN(tst_SearchQuery)
#include "tst_SearchQuery.moc"
