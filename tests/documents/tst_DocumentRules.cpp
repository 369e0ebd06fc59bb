/*
 * Calls the editing rules of DocumentRules, together with the text helpers for display names and
 * access keys, directly and with no editor window. Each _data slot builds a table of inputs and
 * expected results, and its test slot fetches a row, makes one call and compares the result. The
 * areas covered are discount modes and rates, checks on typed percentages and payment terms, due
 * dates, moving through the terms list, narrowing the product ID column, joining address text and
 * proper casing. kindNamed turns a row's kind name into the matching DocumentKind.
 */
#include "AccessLetters.h"
#include "ControlPartNames.h"
#include "DocumentKind.h"
#include "DocumentRules.h"
#include "DocumentServices.h"

#include <QtTest>

namespace {

const DocumentKind& kindNamed(const QString& name)
{
    // Any name other than "invoice" yields the quotation kind.
    return name == QLatin1String("invoice") ? DocumentKind::invoice() : DocumentKind::quotation();
}

} // namespace

// The editing rules both editors follow, asked without a window.
class tst_DocumentRules : public QObject
{
    Q_OBJECT

private slots:
    void modeSwitch_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("loadedMode");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<bool>("individual");
        // Loaded rate 12.5, default collective rate 10, customer rate 7.
        QTest::newRow("collective, fresh") << "Collective" << false << true << "10" << false;
        QTest::newRow("collective, as loaded") << "Collective" << true << true << "12.5" << false;
        QTest::newRow("customer, fresh") << "Customer" << false << true << "7" << false;
        QTest::newRow("customer, as loaded") << "Customer" << true << true << "12.5" << false;
        // The product mode hides the rate box, puts "100" in its text and applies each line's own
        // rate, whether or not it was the loaded mode.
        QTest::newRow("product") << "Product" << false << false << "100" << true;
        QTest::newRow("product, as loaded") << "Product" << true << false << "100" << true;
        // The zero mode hides the box and sets its text to 0.
        QTest::newRow("zero") << "Zero" << false << false << "0" << false;
    }
    void modeSwitch()
    {
        QFETCH(QString, mode);
        QFETCH(bool, loadedMode);
        // The arguments are the mode code, whether it is the loaded mode, the loaded rate 12.5,
        // the default collective rate 10 and the customer rate 7.
        const auto change = DocumentRules::switchMode(mode, loadedMode, 12.5, 10, 7);
        QVERIFY(change.known);
        QTEST(change.rateBoxShown, "shown");
        QTEST(change.rateText, "rate");
        QTEST(change.applyIndividualRates, "individual");
    }

    void unknownModeChangesNothing()
    {
        // An empty mode code is not known, so nothing changes.
        QVERIFY(!DocumentRules::switchMode(QString(), false, 12.5, 10, 7).known);
        // Display text maps to a mode code, and the mapping is case-sensitive: the lowercase text
        // without the arrow gives no code.
        QCOMPARE(GetProductDiscountModeCode("This Collective Rate ->"), QString("Collective"));
        QCOMPARE(GetProductDiscountModeCode("this collective rate"), QString());
    }

    void individualRates_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("loadedMode");
        QTest::addColumn<bool>("change");
        QTest::addColumn<bool>("fromSnapshot");
        QTest::addColumn<double>("fallback"); // -1: the line keeps its own rate
        // A new invoice leaves line rates alone, while a new quotation resets them with the
        // fallback 2.5.
        QTest::newRow("invoice, new") << "invoice"
                                      << "InvoiceAddNew"
                                      << "" << false << false << -1.0;
        // Loaded in product mode, rates come from the snapshot and each line keeps its own rate.
        QTest::newRow("invoice, loaded in product mode") << "invoice"
                                                         << "InvoiceEdit"
                                                         << "Product" << true << true << -1.0;
        QTest::newRow("invoice, loaded in zero mode") << "invoice"
                                                      << "InvoiceEdit"
                                                      << "Zero" << true << false << -1.0;
        QTest::newRow("quotation, new") << "quotation"
                                        << "QuotationAddNew"
                                        << "" << true << false << 2.5;
        QTest::newRow("quotation, edit without mode") << "quotation"
                                                      << "QuotationEdit"
                                                      << "" << false << false << -1.0;
        QTest::newRow("quotation, edit loaded in product mode") << "quotation"
                                                                << "QuotationEdit"
                                                                << "Product" << true << true << 2.5;
        QTest::newRow("quotation, edit loaded in collective mode")
            << "quotation"
            << "QuotationEdit"
            << "Collective" << true << false << 2.5;
        QTest::newRow("quotation, copy without mode") << "quotation"
                                                      << "QuotationCopy"
                                                      << "" << false << false << -1.0;
        // A copied quotation with a mode changes rates but has no fallback, so each line keeps its
        // own rate.
        QTest::newRow("quotation, copy") << "quotation"
                                         << "QuotationCopy"
                                         << "Customer" << true << false << -1.0;
    }
    void individualRates()
    {
        QFETCH(QString, kind);
        QFETCH(QString, action);
        QFETCH(QString, loadedMode);
        QFETCH(double, fallback);
        // 2.5 is passed as the fallback rate; when no change is planned, the remaining fields are
        // not compared.
        const auto plan = DocumentRules::individualRates(kindNamed(kind), action, loadedMode, 2.5);
        QTEST(plan.change, "change");
        if (!plan.change)
            return;
        QTEST(plan.fromSnapshot, "fromSnapshot");
        // value_or(-1.0) turns a missing fallback into -1, which the table uses for a line that
        // keeps its own rate.
        QCOMPARE(plan.fallbackRate.value_or(-1.0), fallback);
    }

    void newLineRate_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<double>("rate");
        // Universal rate 10, product's own rate 5.
        QTest::newRow("invoice, collective") << "invoice"
                                             << "Collective" << 10.0;
        QTest::newRow("invoice, customer") << "invoice"
                                           << "Customer" << 10.0;
        QTest::newRow("invoice, product") << "invoice"
                                          << "Product" << 5.0;
        QTest::newRow("invoice, zero") << "invoice"
                                       << "Zero" << 0.0;
        QTest::newRow("invoice, no mode") << "invoice"
                                          << "" << 0.0;
        // A quotation's new line takes its product's rate 5 in every mode listed.
        QTest::newRow("quotation, collective") << "quotation"
                                               << "Collective" << 5.0;
        QTest::newRow("quotation, zero") << "quotation"
                                         << "Zero" << 5.0;
        QTest::newRow("quotation, no mode") << "quotation"
                                            << "" << 5.0;
    }
    void newLineRate()
    {
        QFETCH(QString, kind);
        QFETCH(QString, mode);
        QFETCH(double, rate);
        QCOMPARE(DocumentRules::newLineRate(kindNamed(kind), mode, 10, 5), rate);
    }

    void checksOfTypedNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("percentage");
        QTest::addColumn<bool>("terms");
        // A percentage must be a number from 0 to 100 inclusive, while terms need only be
        // non-negative; so "100.01" passes as terms but not as a percentage.
        QTest::newRow("empty") << "" << false << false;
        QTest::newRow("letters") << "abc" << false << false;
        QTest::newRow("negative") << "-3" << false << false;
        QTest::newRow("zero") << "0" << true << true;
        QTest::newRow("hundred") << "100" << true << true;
        QTest::newRow("just above a hundred") << "100.01" << false << true;
        QTest::newRow("fraction") << "12.5" << true << true;
    }
    void checksOfTypedNumbers()
    {
        QFETCH(QString, text);
        QTEST(DocumentRules::percentage(text).has_value(), "percentage");
        QTEST(DocumentRules::paymentTerms(text).has_value(), "terms");
    }

    void dueDate_data()
    {
        QTest::addColumn<QString>("terms");
        QTest::addColumn<QDate>("due");
        // From 31 January 2024, a leap year: 30 days reaches 1 March; 7.5 days gives 7 February,
        // so the half day is dropped; 0 keeps 31 January.
        QTest::newRow("across a month end") << "30" << QDate(2024, 3, 1);
        QTest::newRow("a fraction of a day") << "7.5" << QDate(2024, 2, 7);
        QTest::newRow("none") << "0" << QDate(2024, 1, 31);
        // Letters, a negative value and 1e300 give no date, which value_or turns into an invalid
        // QDate for the comparison.
        QTest::newRow("letters") << "abc" << QDate();
        QTest::newRow("negative") << "-1" << QDate();
        QTest::newRow("beyond every calendar") << "1e300" << QDate();
    }
    void dueDate()
    {
        QFETCH(QString, terms);
        QTEST(DocumentRules::dueDate(QDate(2024, 1, 31), terms).value_or(QDate()), "due");
    }

    // A due date set by hand moves only when the terms give another number of days.
    void termsChanged_data()
    {
        QTest::addColumn<QString>("followed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("changed");
        // Terms are compared as numbers of days, so "30" and "30.0" count as the same, while empty
        // followed terms count as changed.
        QTest::newRow("the same") << "30"
                                  << "30" << false;
        QTest::newRow("the same days written otherwise") << "30"
                                                         << "30.0" << false;
        QTest::newRow("other days") << "30"
                                    << "45" << true;
        QTest::newRow("days after none") << ""
                                         << "30" << true;
    }
    void termsChanged()
    {
        QFETCH(QString, followed);
        QFETCH(QString, shown);
        QTEST(DocumentRules::termsChanged(followed, shown), "changed");
    }

    // The terms list goes by the number of days; Up and Down go to the next
    // lower and higher number, also from terms that are no entry.
    void termsSteps_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("down");
        QTest::addColumn<QString>("up");
        // "14" is an entry, so Down gives the next higher number, 30, and Up the next lower, 7.
        QTest::newRow("an entry") << "14"
                                  << "30"
                                  << "7";
        QTest::newRow("between entries") << "45"
                                         << "60"
                                         << "30";
        // "30.0" reads as 30 days, so it steps past the entry "30" to 60 and 14.
        QTest::newRow("the days of an entry written otherwise") << "30.0"
                                                                << "60"
                                                                << "14";
        // Up from the first entry, or Down past the last, has no row and so compares as an empty
        // string.
        QTest::newRow("the first entry") << "0"
                                         << "7"
                                         << "";
        QTest::newRow("beyond the last entry") << "120"
                                               << ""
                                               << "90";
        // Text with no number goes Down to the first entry and Up to the highest number of days,
        // 90, never to "on delivery".
        QTest::newRow("no number of days") << "abc"
                                           << "0"
                                           << "90";
    }
    void termsSteps()
    {
        QFETCH(QString, shown);
        // As the settings keep them, text order, with an entry that is no days.
        const QStringList entries =
            DocumentRules::termsInOrder({"0", "14", "30", "60", "7", "90", "on delivery"});
        QCOMPARE(entries, QStringList({"0", "7", "14", "30", "60", "90", "on delivery"}));
        const auto step = [&](int direction) {
            const int row = DocumentRules::steppedTerms(entries, shown, direction);
            // A row below 0 means there is no entry in that direction.
            return row < 0 ? QString() : entries.at(row);
        };
        // Direction 1 is Down, towards more days; -1 is Up.
        QTEST(step(1), "down");
        QTEST(step(-1), "up");
    }

    void openingLineRate_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<double>("stored");
        QTest::addColumn<bool>("applies");
        QTest::addColumn<double>("rate");
        // The collective and customer modes apply the stored rate and the zero mode applies 0,
        // while the product mode and no mode apply nothing.
        QTest::newRow("collective") << "Collective" << 12.5 << true << 12.5;
        QTest::newRow("customer") << "Customer" << 7.0 << true << 7.0;
        QTest::newRow("zero") << "Zero" << 12.5 << true << 0.0;
        QTest::newRow("product") << "Product" << 100.0 << false << 0.0;
        QTest::newRow("no mode") << "" << 12.5 << false << 0.0;
        // A stored 150 is above the 0–100 a rate box accepts, so nothing is applied.
        QTest::newRow("a stored rate no box accepts") << "Collective" << 150.0 << false << 0.0;
    }
    void openingLineRate()
    {
        QFETCH(QString, mode);
        QFETCH(double, stored);
        const auto rate = DocumentRules::openingLineRate(mode, stored);
        QTEST(rate.has_value(), "applies");
        // value_or(0) lets rows that apply nothing expect 0.
        QTEST(rate.value_or(0), "rate");
    }

    void productIdColumnNarrowing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("narrow");
        // A grid of 198 pixels holds 198 div 16 - 2 = 10 rows.
        QTest::newRow("invoice, rows that fit") << "invoice" << 10 << false;
        QTest::newRow("invoice, one row too many") << "invoice" << 11 << true;
        QTest::newRow("quotation, ten lines") << "quotation" << 10 << false;
        QTest::newRow("quotation, eleven lines") << "quotation" << 11 << true;
    }
    void productIdColumnNarrowing()
    {
        QFETCH(QString, kind);
        QFETCH(int, rows);
        // The arguments are the grid height 198, the row height 16 and the number of rows.
        QTEST(DocumentRules::narrowsProductIdColumn(kindNamed(kind), 198, 16, rows), "narrow");
    }

    void addressText_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("town");
        QTest::addColumn<QString>("text");
        // In these rows each non-blank address line is followed by a newline, and each non-empty
        // town part is preceded by ", ".
        QTest::newRow("street and town")
            << QStringList{"12 High Street", "", "  "} << QStringList{"Leeds", "", "LS1 4AB", "UK"}
            << "12 High Street\n, Leeds, LS1 4AB, UK";
        // A line's own leading and trailing spaces are kept; the empty lines add nothing.
        QTest::newRow("blanks kept")
            << QStringList{" 1 Lane ", "", ""} << QStringList{"", "", "", ""} << " 1 Lane \n";
        QTest::newRow("town only")
            << QStringList{"", "", ""} << QStringList{"York", "", "", ""} << ", York";
        // Nothing given yields an empty string with no separators.
        QTest::newRow("nothing") << QStringList{"", "", ""} << QStringList{"", "", "", ""} << "";
    }
    void addressText()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, town);
        QTEST(DocumentRules::addressText(lines, town), "text");
    }

    void properCase_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("proper");
        // "ID" stays in capitals as a whole word, but "ID." is cased as an ordinary word.
        QTest::newRow("id word") << "Invoice ID"
                                 << "Invoice ID";
        QTest::newRow("id with a dot") << "Track ID."
                                       << "Track Id.";
        // Every word is capitalised, including short words such as "of" and "the".
        QTest::newRow("small words") << "Footer Text of the Invoice"
                                     << "Footer Text Of The Invoice";
        // A single "&" marks an access key and the letter after it is capitalised, while "&&"
        // stays as a literal ampersand.
        QTest::newRow("access key") << "&footer Text of the Invoice"
                                    << "&Footer Text Of The Invoice";
        QTest::newRow("access key inside a word") << "base &currency"
                                                  << "Base &Currency";
        QTest::newRow("access key on id") << "Quotation &ID"
                                          << "Quotation &ID";
        QTest::newRow("literal ampersand") << "Shp && handling"
                                           << "Shp && Handling";
        // Inner double blanks are kept, and the bracketed text is lowercased.
        QTest::newRow("double blank") << "Shipping Date  (M/D/YY)"
                                      << "Shipping Date  (m/d/yy)";
        // Blanks at both ends are trimmed.
        QTest::newRow("ends trimmed") << "  tax "
                                      << "Tax";
        QTest::newRow("empty") << ""
                               << "";
    }
    void properCase()
    {
        QFETCH(QString, text);
        QTEST(ToProperCase(text), "proper");
    }

    void accessKeyMarks()
    {
        // "&&" becomes one "&" and the single "&" before H is dropped; H is the access key, and
        // text with only "&&" has no key, so a null QChar is returned.
        QCOMPARE(withoutAccessKey("Shp && &Handling"), QString("Shp & Handling"));
        QCOMPARE(accessKeyOf("Shp && &Handling"), QChar('H'));
        QVERIFY(accessKeyOf("Shp && Handling").isNull());
    }
};

// QTEST_MAIN builds the main function that runs every private slot of this class; the moc include
// is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_DocumentRules)
#include "tst_DocumentRules.moc"
