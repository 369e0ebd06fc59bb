#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

// How a field object turns a value into text: numbers ("##,##0.00"-style, with the
// currency, decimal and thousand symbols), dates (a Qt date pattern, English month
// names) or plain text. Formatting is fast: no locale look-ups per value.
class FieldFormat
{
public:
    enum class Type
    {
        Auto,
        Number,
        Date,
        Text,
        Boolean
    };

    Type type = Type::Auto;
    int decimals = 2;
    bool thousands = true;
    bool blankWhenZero = false;
    bool negativeInParentheses = false;
    QString currencySymbol; // placed before the digits; empty for none
    QString decimalSymbol = QStringLiteral(".");
    QString thousandSymbol = QStringLiteral(",");
    QString datePattern = QStringLiteral("MMM dd, yyyy");
    QString trueText = QStringLiteral("True");
    QString falseText = QStringLiteral("False");

    // A format from a pattern text: "##,##0.00" (number: thousands, 2 decimals),
    // "#,###" (thousands, no decimals, nothing for zero), "0.0000", or a date pattern
    // such as "yyyy/MM/dd" or "MMM dd, yyyy". "text" gives Text, "" gives Auto.
    static FieldFormat fromPattern(const QString& pattern);

    QString format(const QVariant& value) const;
    QString formatNumber(double value) const;
    QString formatDate(const QDate& date) const;

    // An Excel number-format code that shows numbers as this format does ("#,##0.00").
    QString spreadsheetNumberFormat() const;
    // An Excel number-format code that shows dates as datePattern does ("MMM dd, yyyy" gives
    // "[$-409]mmm dd, yyyy": month and day names in English, as formatDate writes them);
    // empty when the pattern has parts a spreadsheet cannot show.
    QString spreadsheetDateFormat() const;
    // The code of a cell shown in this format: the number or the date code by the type;
    // empty for the others.
    QString spreadsheetFormat() const;

    // The number a value holds (numbers and numeric texts), if any.
    static std::optional<double> toNumber(const QVariant& value);
    // The date a value holds: QDate/QDateTime or a text "yyyy/mm/dd" or "yyyy-mm-dd".
    static QDate toDate(const QVariant& value);
    // The text of a value without a format (integers plainly, doubles shortest).
    static QString plainText(const QVariant& value);
};
