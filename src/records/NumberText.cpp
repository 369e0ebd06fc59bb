/*
 * Reads and writes the numbers typed into boxes, using the settings' decimal and thousand symbols.
 * parse first lets Currency::parse read the text with those symbols. Only when that fails does it
 * normalise the text and test its shape, so a text written as a number that Currency could not
 * hold comes back as overflow. check works through its checks in order: it fills each empty text,
 * parses it, rounds it to a whole number, tests its range, and stops at the first failure.
 */
#include "NumberText.h"

#include "OptionsRecord.h"

#include <QRegularExpression>

#include <limits>

QString NumberText::decimalSymbol()
{
    return OptionsRecord.DecimalSymbol.isEmpty() ? QStringLiteral(".")
                                                 : OptionsRecord.DecimalSymbol;
}

QString NumberText::thousandSymbol()
{
    const QString symbol =
        OptionsRecord.ThousandSymbol.isEmpty() ? QStringLiteral(",") : OptionsRecord.ThousandSymbol;
    // With "," set as both symbols, the thousand symbol is dropped, so "1,5" reads as one and a
    // half rather than fifteen.
    return symbol == decimalSymbol() ? QString() : symbol;
}

NumberText::Parsed NumberText::parse(const QString& text)
{
    if (const auto value = Currency::parse(text, decimalSymbol(), thousandSymbol()))
        return {value, false};
    // Reached only when Currency::parse gave nothing. For example "1,234.5" becomes "1234.5" here;
    // any "," decimal symbol is turned into ".".
    QString plain = text.trimmed();
    if (!thousandSymbol().isEmpty())
        plain.remove(thousandSymbol());
    plain.replace(decimalSymbol(), QStringLiteral("."));
    // Overflow is judged on shape alone: "+12.", ".5" and a twenty-digit run match, while "1e5",
    // "12a" and "" do not, so those return no value and no overflow.
    static const QRegularExpression numeric(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    return {std::nullopt, numeric.match(plain).hasMatch()};
}

std::optional<qint32> NumberText::wholeNumber(Currency value)
{
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. A result outside the qint32
    // range gives none, which check reports as 902.
    const qint64 whole = value.toWholeHalfEven();
    if (whole < std::numeric_limits<qint32>::min() || whole > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(whole);
}

QString NumberText::plainText(const QVariant& stored)
{
    if (stored.isNull())
        return QString();
    bool isNumber = false;
    const double number = stored.toDouble(&isNumber);
    if (!isNumber)
        return stored.toString();
    // Four places, then the trailing zeros and point are cut: 12.5 becomes "12.5000" and then
    // "12.5"; 3 becomes "3.0000", then "3.", then "3". The point always stops the zero loop, so
    // "10.0000" keeps its "10".
    QString text = QString::number(number, 'f', 4);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text.replace(QLatin1Char('.'), decimalSymbol());
}

int NumberText::check(std::span<const Check> checks, const QString** refused)
{
    for (const Check& step : checks) {
        // Set before each step, so on any early return it points at the text that failed; it is
        // cleared only when every check passes.
        if (refused)
            *refused = step.text;
        QString& text = *step.text;
        // The fill is written back into the caller's text, so an empty box holds "0" afterwards
        // even when a later check fails.
        if (text.isEmpty())
            text = step.fill;
        if (text.isEmpty())
            continue;
        const Parsed parsed = parse(text);
        if (parsed.overflow)
            return 902;
        if (!parsed.value)
            return step.message;
        const Currency value = *parsed.value;
        const std::optional<qint32> whole = wholeNumber(value);
        if (!whole)
            return 902;
        const bool negative = value < Currency();
        switch (step.range) {
        case Range::Any:
            break;
        case Range::NonNegative:
            if (negative)
                return step.message;
            break;
        case Range::Percentage:
            // This compares the typed value itself: 100.4 fails here even though its whole number
            // is 100.
            if (negative || value > Currency::fromRaw(100 * Currency::scale()))
                return step.message;
            break;
        case Range::AtLeastOne:
            // This uses the rounded value: 0.6 rounds to 1 and passes, while 0.4 rounds to 0 and
            // fails.
            if (*whole < 1)
                return step.message;
            break;
        }
    }
    if (refused)
        *refused = nullptr;
    return 0;
}

std::array<NumberText::Check, 4> NumberText::amountChecks(QString* unitCost, QString* unitPrice,
                                                          QString* discountRate, QString* taxRate)
{
    // Only the discount rate is held to 0 through 100; a tax rate of 150 passes as NonNegative.
    const QString zero = QStringLiteral("0");
    return {{{unitCost, zero, 111, Range::NonNegative},
             {unitPrice, zero, 112, Range::NonNegative},
             {discountRate, zero, 114, Range::Percentage},
             {taxRate, zero, 115, Range::NonNegative}}};
}
