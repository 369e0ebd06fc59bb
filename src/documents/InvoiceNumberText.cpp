/*
 * Reads and shows numbers in the invoice boxes with the settings' decimal and thousand symbols,
 * using "." and "," when the settings leave them empty. parse asks Currency::parse first; only
 * when that refuses does it normalise the text and test it against a plain-number pattern, so that
 * a well-formed number Currency would not take is reported as overflow rather than as no number.
 */
#include "InvoiceNumberText.h"

#include "OptionsRecord.h"

#include <QRegularExpression>

#include <limits>

namespace {

QString decimalSymbol()
{
    return OptionsRecord.DecimalSymbol.isEmpty() ? QStringLiteral(".")
                                                 : OptionsRecord.DecimalSymbol;
}

QString thousandSymbol()
{
    const QString symbol =
        OptionsRecord.ThousandSymbol.isEmpty() ? QStringLiteral(",") : OptionsRecord.ThousandSymbol;
    // Equal symbols drop the thousand one, so with both set to "," the text "1,5" reads as 1.5.
    return symbol == decimalSymbol() ? QString() : symbol;
}

} // namespace

InvoiceNumberText::Parsed InvoiceNumberText::parse(const QString& text)
{
    if (const auto value = Currency::parse(text, decimalSymbol(), thousandSymbol()))
        return {value, false};
    QString plain = text.trimmed();
    if (!thousandSymbol().isEmpty())
        plain.remove(thousandSymbol());
    plain.replace(decimalSymbol(), QStringLiteral("."));
    // The pattern takes an optional sign and "12", "12." or ".5"; with default symbols "1,234.5"
    // becomes "1234.5" and matches.
    static const QRegularExpression numeric(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    return {std::nullopt, numeric.match(plain).hasMatch()};
}

std::optional<qint32> InvoiceNumberText::wholeNumber(Currency value)
{
    const qint64 whole = value.toWholeHalfEven();
    // Checked before narrowing: 2147483648 gives none instead of wrapping.
    if (whole < std::numeric_limits<qint32>::min() || whole > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(whole);
}

QString InvoiceNumberText::plainText(const QVariant& stored)
{
    if (stored.isNull())
        return QString();
    bool isNumber = false;
    const double number = stored.toDouble(&isNumber);
    if (!isNumber)
        return stored.toString();
    // Four fixed places, then trailing zeros and a bare point go: 12.5 gives "12.5000" then
    // "12.5"; 3 gives "3.0000", "3." then "3".
    QString text = QString::number(number, 'f', 4);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text.replace(QLatin1Char('.'), decimalSymbol());
}
