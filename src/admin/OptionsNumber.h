#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// Numbers typed into the settings' boxes. A text counts as a number when it
// reads as one with blanks around it, a sign, thousands separators, a decimal
// point and an exponent: "  -1,234.5e2 ".
class OptionsNumber
{
public:
    // The value of a numeric text; none for any other text, "" included.
    static std::optional<double> parse(const QString& text);
    // The nearest whole number, halves to the even neighbour; none when it
    // does not fit a 32-bit integer (or the value is not finite).
    static std::optional<qint32> whole(double value);
};
