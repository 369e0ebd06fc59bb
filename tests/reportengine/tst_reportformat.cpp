// Field formats and formulas, as tables of cases.

#include "FieldFormat.h"
#include "ReportFormula.h"

#include <QTest>

// Qt Test runs each private slot as a test. A slot ending in _data fills a table of rows, and
// QTest runs every row through the slot of the same name without the suffix, which reads the
// columns with QFETCH.
class TestReportFormat : public QObject
{
    Q_OBJECT

private slots:
    void numbers_data();
    void numbers();
    void symbols();
    void dates_data();
    void dates();
    void spreadsheetFormats_data();
    void spreadsheetFormats();
    void spreadsheetDateFormats_data();
    void spreadsheetDateFormats();
    void formulas_data();
    void formulas();
    void formulaErrors_data();
    void formulaErrors();
    void compare();
};

// Each row gives a pattern, an input value and the exact text expected. "#,###" prints zero as an
// empty string, while "##,##0.00" prints "0.00". An empty pattern picks its form from the value,
// so 7.0 prints as "7". Null prints empty, and text that is not a number comes back unchanged.
void TestReportFormat::numbers_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("money") << "##,##0.00" << QVariant(1234.5) << "1,234.50";
    QTest::newRow("money negative") << "##,##0.00" << QVariant(-1234.567) << "-1,234.57";
    QTest::newRow("millions") << "##,##0.00" << QVariant(1234567.891) << "1,234,567.89";
    QTest::newRow("zero") << "##,##0.00" << QVariant(0.0) << "0.00";
    // -0.001 rounds to two decimals as zero, and the expected text carries no minus sign.
    QTest::newRow("negative zero rounds to zero") << "##,##0.00" << QVariant(-0.001) << "0.00";
    // The binary doubles for 1.005 and 2.675 lie slightly below the written values, so these rows
    // expect rounding half up of the number as written, giving 1.01 and 2.68 and not 1.00 and
    // 2.67.
    QTest::newRow("half up as written") << "##,##0.00" << QVariant(1.005) << "1.01";
    QTest::newRow("half up 2.675") << "##,##0.00" << QVariant(2.675) << "2.68";
    QTest::newRow("integer column") << "##,##0.00" << QVariant(qint64(42)) << "42.00";
    QTest::newRow("numeric text") << "##,##0.00" << QVariant("17.5") << "17.50";
    QTest::newRow("count") << "#,###" << QVariant(1234567) << "1,234,567";
    QTest::newRow("count zero is blank") << "#,###" << QVariant(0) << "";
    // Rounding 999.5 to no decimals reaches 1000, which then needs a group separator: "1,000".
    QTest::newRow("count rounds") << "#,###" << QVariant(999.5) << "1,000";
    QTest::newRow("no grouping") << "0.0000" << QVariant(12345.6) << "12345.6000";
    QTest::newRow("null") << "##,##0.00" << QVariant() << "";
    QTest::newRow("not a number") << "##,##0.00" << QVariant("n/a") << "n/a";
    // 12345678901234567 is above 2^53, where doubles step by 2, so the literal is not exact as a
    // double and the row expects the digits ending in 568.
    QTest::newRow("huge") << "##,##0.00" << QVariant(12345678901234567.0)
                          << "12,345,678,901,234,568.00";
    QTest::newRow("auto integer") << "" << QVariant(7) << "7";
    QTest::newRow("auto double integral") << "" << QVariant(7.0) << "7";
    QTest::newRow("auto double") << "" << QVariant(0.1) << "0.1";
    QTest::newRow("text") << "text" << QVariant("abc") << "abc";
}

void TestReportFormat::numbers()
{
    QFETCH(QString, pattern);
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    QCOMPARE(FieldFormat::fromPattern(pattern).format(value), expected);
}

// The symbol and flag fields are changed on a format built from a pattern, and each later check
// keeps the changes made before it.
void TestReportFormat::symbols()
{
    FieldFormat f = FieldFormat::fromPattern("##,##0.00");
    f.decimalSymbol = ",";
    f.thousandSymbol = ".";
    f.currencySymbol = "€ ";
    // -1234567.5 is grouped with "." and given two decimals after ",", which makes "1.234.567,50".
    // The currency text follows the minus sign: "-€ 1.234.567,50".
    QCOMPARE(f.format(-1234567.5), QStringLiteral("-€ 1.234.567,50"));
    f.negativeInParentheses = true;
    // With parentheses on, they take the place of the minus sign, and the currency symbol stays
    // inside them.
    QCOMPARE(f.format(-5), QStringLiteral("(€ 5,00)"));
    f.thousands = false;
    f.currencySymbol.clear();
    f.negativeInParentheses = false;
    QCOMPARE(f.format(1234), QStringLiteral("1234,00"));
    f.decimals = 0;
    // With no decimals, 1234.4 rounds down to 1234, and clearing thousands leaves the digits
    // ungrouped.
    QCOMPARE(f.format(1234.4), QStringLiteral("1234"));
}

// Date input may be text in yyyy/MM/dd or yyyy-MM-dd form, text with a trailing time that is
// dropped, or a QDate. Text that does not parse comes back unchanged, and year 1000 still parses.
void TestReportFormat::dates_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("stored text") << "MMM dd, yyyy" << QVariant("2024/03/07") << "Mar 07, 2024";
    QTest::newRow("iso text") << "MMM dd, yyyy" << QVariant("2024-12-25") << "Dec 25, 2024";
    QTest::newRow("text with time") << "yyyy/MM/dd" << QVariant("2024/05/01 10:30") << "2024/05/01";
    QTest::newRow("qdate") << "dd/MM/yyyy" << QVariant(QDate(2023, 1, 9)) << "09/01/2023";
    QTest::newRow("not a date") << "MMM dd, yyyy" << QVariant("soon") << "soon";
    QTest::newRow("far bounds") << "MMM dd, yyyy" << QVariant("1000/01/01") << "Jan 01, 1000";
}

void TestReportFormat::dates()
{
    QFETCH(QString, pattern);
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    const FieldFormat f = FieldFormat::fromPattern(pattern);
    // fromPattern must tell from the pattern alone that it is a date format.
    QCOMPARE(f.type, FieldFormat::Type::Date);
    QCOMPARE(f.format(value), expected);
}

void TestReportFormat::spreadsheetFormats_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("expected");
    QTest::newRow("money") << "##,##0.00"
                           << ""
                           << "#,##0.00";
    // "#,###" maps to three sections: positive, negative, and an empty zero section. The empty
    // section keeps zero blank in the sheet, as format() does.
    QTest::newRow("count") << "#,###"
                           << ""
                           << "#,##0;-#,##0;";
    QTest::newRow("plain") << "0.000"
                           << ""
                           << "0.000";
    // A currency symbol goes in front of the number code in double quotes, so the sheet shows it
    // as literal text.
    QTest::newRow("currency") << "##,##0.00"
                              << "$"
                              << "\"$\"#,##0.00";
}

void TestReportFormat::spreadsheetFormats()
{
    QFETCH(QString, pattern);
    QFETCH(QString, currency);
    QFETCH(QString, expected);
    FieldFormat f = FieldFormat::fromPattern(pattern);
    f.currencySymbol = currency;
    QCOMPARE(f.spreadsheetNumberFormat(), expected);
}

void TestReportFormat::spreadsheetDateFormats_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    // Names in English as the report prints them; separators shown as they are, whatever
    // the reader's own date separator.
    QTest::newRow("listing") << "MMM dd, yyyy"
                             << "[$-409]mmm dd, yyyy";
    // Rows with month or day names get the [$-409] prefix and rows with only numbers do not. M
    // becomes m in the sheet code, and literal characters are backslash-escaped one by one.
    QTest::newRow("long names") << "dddd, MMMM d, yyyy"
                                << "[$-409]dddd, mmmm d, yyyy";
    QTest::newRow("stored form") << "yyyy/MM/dd"
                                 << "yyyy\\/mm\\/dd";
    QTest::newRow("two-digit year") << "dd.MM.yy"
                                    << "dd\\.mm\\.yy";
    QTest::newRow("quoted text") << "'Day' d"
                                 << "\\D\\a\\y d";
    // A doubled quote in the pattern is one literal quote, written as \' in the sheet code.
    QTest::newRow("quote") << "d''MM"
                           << "d\\'mm";
    // Parts a sheet's date cannot show: the cell keeps the printed text.
    QTest::newRow("time") << "yyyy/MM/dd hh:mm"
                          << "";
    // An empty expected string means the pattern has a part, such as a time or a "yyy" year, that
    // the sheet code cannot show.
    QTest::newRow("three-letter year") << "yyy"
                                       << "";
}

void TestReportFormat::spreadsheetDateFormats()
{
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    const FieldFormat f = FieldFormat::fromPattern(pattern);
    QCOMPARE(f.type, FieldFormat::Type::Date);
    QCOMPARE(f.spreadsheetDateFormat(), expected);
    // For a Date format, the general spreadsheetFormat must give the same code as
    // spreadsheetDateFormat.
    QCOMPARE(f.spreadsheetFormat(), expected);
}

void TestReportFormat::formulas_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QVariant>("expected");
    // Columns: Quantity = 3, Price = 2.5, Name = "Widget", Empty = null, Date = "2024/03/07"
    QTest::newRow("column") << "Quantity" << QVariant(qint64(3));
    QTest::newRow("braced column") << "{Unit Price}" << QVariant(2.5);
    QTest::newRow("bracketed column") << "[name]" << QVariant("Widget");
    QTest::newRow("product") << "Quantity * {Unit Price}" << QVariant(7.5);
    // Integer-only arithmetic stays qint64: 3 * 2 + 1 = 7.
    QTest::newRow("integer arithmetic") << "Quantity * 2 + 1" << QVariant(qint64(7));
    // Division gives a double even for integer operands (3 / 2 = 1.5), and division by zero gives
    // null rather than failing.
    QTest::newRow("division") << "Quantity / 2" << QVariant(1.5);
    QTest::newRow("division by zero") << "Quantity / 0" << QVariant();
    // Unary minus binds tighter than binary minus, and * tighter than +: 1 + 6 - (-1) = 8.
    QTest::newRow("precedence") << "1 + 2 * 3 - -1" << QVariant(qint64(8));
    QTest::newRow("parentheses") << "(1 + 2) * 3" << QVariant(qint64(9));
    QTest::newRow("join") << "'Item: ' & Name & \" x\" & Quantity" << QVariant("Item: Widget x3");
    // + between text operands joins them. In arithmetic a null operand makes the result null, but
    // & treats null as empty text.
    QTest::newRow("plus joins texts") << "Name + '!'" << QVariant("Widget!");
    QTest::newRow("null arithmetic") << "Empty + 1" << QVariant();
    QTest::newRow("null joins as empty") << "'[' & Empty & ']'" << QVariant("[]");
    QTest::newRow("if") << "if(Quantity > 2, 'many', 'few')" << QVariant("many");
    // Quantity >= 3 is true and Name = 'x' is false, so not gives true. true and true is true, or
    // false stays true, and iif picks 1.
    QTest::newRow("iif and or") << "iif(Quantity >= 3 and not (Name = 'x') or false, 1, 0)"
                                << QVariant(qint64(1));
    QTest::newRow("text compare ignores case") << "Name = 'WIDGET'" << QVariant(true);
    // 2.5 / 3 = 0.8333…, and rounded to two places it is 0.83.
    QTest::newRow("round") << "round({Unit Price} / 3, 2)" << QVariant(0.83);
    // left gives "WID" and right gives "get". mid(Name, 2, 2) gives "id", so mid counts from 1.
    // len gives 6, and the joined result is "WIDgetid6".
    QTest::newRow("functions")
        << "upper(left(Name, 3)) & lower(right(Name, 3)) & mid(Name, 2, 2) & len(Name)"
        << QVariant("WIDgetid6");
    QTest::newRow("totext pattern")
        << "totext(Quantity * 1000, '##,##0.00')" << QVariant("3,000.00");
    QTest::newRow("totext decimals") << "totext({Unit Price}, 3)" << QVariant("2.500");
    QTest::newRow("nz") << "nz(Empty, 'none')" << QVariant("none");
    QTest::newRow("isnull") << "isnull(Empty)" << QVariant(true);
    // The text "2024/03/07" is read as a date: 2024 * 10000 + 3 * 100 + 7 = 20240307.
    QTest::newRow("date parts") << "year(Date) * 10000 + month(Date) * 100 + day(Date)"
                                << QVariant(qint64(20240307));
    // {?name} looks up a parameter by name through names.parameter. The index it returns selects
    // from the list passed to evaluate, so Customer is "O'Brien". A name may start with a digit.
    QTest::newRow("parameter") << "{?Customer} & '/' & {?2nd}" << QVariant("O'Brien/x");
    QTest::newRow("quote doubling") << "'it''s'" << QVariant("it's");
}

// The row values are in the same order as the column names, so an index from names.column reads
// the right cell of row.constData(). Expected doubles are compared with QCOMPARE's fuzzy double
// comparison, and an invalid expected value accepts a null or an invalid result. Booleans compare
// as bools and everything else as text, so qint64 8 matches "8".
void TestReportFormat::formulas()
{
    QFETCH(QString, formula);
    QFETCH(QVariant, expected);
    const QStringList columns{"Quantity", "Unit Price", "Name", "Empty", "Date"};
    const QVariantList row{qint64(3), 2.5, "Widget", QVariant(), "2024/03/07"};
    const QStringList params{"Customer", "2nd"};
    ReportFormula::Names names;
    // Column and parameter names match without case, and an unknown name gives -1.
    names.column = [&](const QString& n) {
        for (int i = 0; i < columns.size(); ++i)
            if (columns[i].compare(n, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    names.parameter = [&](const QString& n) {
        for (int i = 0; i < params.size(); ++i)
            if (params[i].compare(n, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    QString error;
    const ReportFormula f = ReportFormula::compile(formula, names, &error);
    QVERIFY2(f.isValid(), qPrintable(error));
    const QVariant result = f.evaluate(row.constData(), {QString("O'Brien"), QString("x")});
    if (expected.typeId() == QMetaType::Double)
        QCOMPARE(result.toDouble(), expected.toDouble());
    else if (!expected.isValid())
        QVERIFY(result.isNull() || !result.isValid());
    else if (expected.typeId() == QMetaType::Bool)
        QCOMPARE(result.toBool(), expected.toBool());
    else
        QCOMPARE(result.toString(), expected.toString());
}

// Each formula must fail to compile and leave a message. left takes two arguments (see the
// functions row), so left('a') fails on its argument count.
void TestReportFormat::formulaErrors_data()
{
    QTest::addColumn<QString>("formula");
    QTest::newRow("unknown column") << "Nope + 1";
    QTest::newRow("unknown parameter") << "{?nope}";
    QTest::newRow("unknown function") << "frobnicate(1)";
    QTest::newRow("arity") << "left('a')";
    QTest::newRow("unbalanced") << "(1 + 2";
    QTest::newRow("unterminated text") << "'abc";
    QTest::newRow("trailing") << "1 2";
}

void TestReportFormat::formulaErrors()
{
    QFETCH(QString, formula);
    ReportFormula::Names names;
    // Only an exact "A" is a column here, and no parameter exists, so any other name fails.
    names.column = [](const QString& n) { return n == "A" ? 0 : -1; };
    names.parameter = [](const QString&) { return -1; };
    QString error;
    const ReportFormula f = ReportFormula::compile(formula, names, &error);
    QVERIFY(!f.isValid());
    QVERIFY(!error.isEmpty());
}

void TestReportFormat::compare()
{
    // Null sorts before a number.
    QVERIFY(ReportFormula::compare(QVariant(), QVariant(1)) < 0);
    QVERIFY(ReportFormula::compare(2, 10) < 0);
    // Integers and doubles compare by value across types: 2.5 > 2.
    QVERIFY(ReportFormula::compare(2.5, qint64(2)) > 0);
    QVERIFY(ReportFormula::compare("abc", "ABD") < 0);
    // Text compares without case, so "Abc" equals "aBC".
    QCOMPARE(ReportFormula::compare("Abc", "aBC"), 0);
    // Dates stored as yyyy/MM/dd text also sort correctly as plain text.
    QVERIFY(ReportFormula::compare("2024/01/31", "2024/02/01") < 0);
    // 10 against the text "9" compares as numbers. As text, "10" would sort before "9".
    QVERIFY(ReportFormula::compare(10, "9") > 0);
}

QTEST_MAIN(TestReportFormat)
#include "tst_reportformat.moc"
