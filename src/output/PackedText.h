#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The parts of the comma-joined texts that layouts store ("1200,360",
// "Arial,8.25,True,False,False,False,255,3"): whole numbers within a range,
// decimal numbers and truth values, read the way the layout tables write them.
class PackedText
{
public:
    // A number rounded to the nearest whole number (halves to even); none when the
    // part is no number or the result lies outside [minimum, maximum].
    static std::optional<qint64> wholeNumber(QStringView part, qint64 minimum, qint64 maximum);
    static std::optional<double> decimalNumber(QStringView part);
    // True/False in any case, or a number (non-zero is true).
    static std::optional<bool> truthValue(QStringView part);

    static QString truthText(bool value);
    // "" and "n/a" (any case) mean that a packed text holds no value.
    static bool holdsNoValue(const QString& text);
};
