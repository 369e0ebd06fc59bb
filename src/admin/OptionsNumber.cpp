#include "OptionsNumber.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

std::optional<double> OptionsNumber::parse(const QString& text)
{
    // Separators only after the first digit of the whole part.
    static const QRegularExpression number(
        QStringLiteral(R"(^[+-]?(\d[\d,]*(\.\d*)?|\.\d+)([eE][+-]?\d+)?$)"));
    const QString trimmed = text.trimmed();
    if (!number.match(trimmed).hasMatch())
        return std::nullopt;
    QString plain = trimmed;
    plain.remove(QLatin1Char(','));
    // A value beyond the range of a double reads as an infinity, which
    // whole() then refuses as too big.
    return plain.toDouble();
}

std::optional<qint32> OptionsNumber::whole(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double rounded = std::nearbyint(value); // halves to even in the default rounding mode
    if (rounded < std::numeric_limits<qint32>::min() ||
        rounded > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(rounded);
}
