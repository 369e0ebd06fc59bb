#pragma once

#include <QString>
#include <QtGlobal>

#include <compare>
#include <optional>

// Fixed-point amount: a 64-bit count of ten-thousandths, so that the lines,
// taxes and totals of a document add up exactly where binary fractions would
// drift by parts of a cent; rates keep four decimals until the shown amount
// rounds to cents. Arithmetic is checked: an overflow gives no value, never a
// wrapped one.
class Currency
{
public:
    constexpr Currency() = default;
    static constexpr Currency fromRaw(qint64 tenThousandths) { return Currency(tenThousandths); }
    static constexpr qint64 scale() { return 10000; }

    // Rounds to four decimals, halves to even; none when out of range or not finite.
    static std::optional<Currency> fromDouble(double value);
    // Reads an amount as a box shows it ("-1,234.5"), with the given symbols.
    // Extra decimals round to four, halves to even. None for text that is no
    // number or out of range; "" is no number.
    static std::optional<Currency> parse(const QString& text, const QString& decimalSymbol = ".",
                                         const QString& thousandSymbol = ",");

    constexpr qint64 raw() const { return m_value; }
    double toDouble() const { return static_cast<double>(m_value) / scale(); }

    // Rounded to two decimals the way "##,##0.00" shows it: halves away from zero.
    Currency roundedToCents() const;
    // "##,##0.00" with the given symbols, halves away from zero.
    QString toDisplayText(const QString& decimalSymbol = ".",
                          const QString& thousandSymbol = ",") const;
    // Whole number, halves to even: how quantities and other counts are read.
    qint64 toWholeHalfEven() const;

    static std::optional<Currency> add(Currency a, Currency b);
    static std::optional<Currency> subtract(Currency a, Currency b);
    // a * factor, rounded to four decimals, halves to even.
    static std::optional<Currency> multiply(Currency a, double factor);

    constexpr auto operator<=>(const Currency&) const = default;

private:
    constexpr explicit Currency(qint64 v) : m_value(v) {}
    qint64 m_value = 0;
};
