/*
 * Reads the parts of packed layout texts. decimalNumber is the only parser here; wholeNumber and
 * truthValue build on it, so a part that is not a finite number fails in all three.
 */
#include "PackedText.h"

#include <cmath>

std::optional<qint64> PackedText::wholeNumber(QStringView part, qint64 minimum, qint64 maximum)
{
    const auto value = decimalNumber(part);
    if (!value)
        return std::nullopt;
    // The default rounding mode sends halves to even ("2.5" gives 2, "3.5" gives 4). The range
    // check runs on the double, before the cast, so the cast only sees values in range.
    const double rounded = std::nearbyint(*value);
    if (rounded < double(minimum) || rounded > double(maximum))
        return std::nullopt;
    return qint64(rounded);
}

std::optional<double> PackedText::decimalNumber(QStringView part)
{
    bool ok = false;
    // Blanks around the part are dropped first, so " 360" reads as 360. A value that reads as
    // infinity or NaN is refused.
    const double value = part.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<bool> PackedText::truthValue(QStringView part)
{
    const QStringView p = part.trimmed();
    if (p.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (p.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    // Any other number counts: "2" and "-1" are true, "0.0" is false.
    if (const auto number = decimalNumber(p))
        return *number != 0.0;
    return std::nullopt;
}

QString PackedText::truthText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

bool PackedText::holdsNoValue(const QString& text)
{
    return text.isEmpty() || text.compare(QLatin1String("n/a"), Qt::CaseInsensitive) == 0;
}
