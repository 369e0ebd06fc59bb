/*
 * Implements Currency, a count of ten-thousandths in a qint64: conversion from double and from
 * text, rounding to cents and to whole numbers, and checked arithmetic. Each conversion or sum
 * that would not fit gives an empty optional. divideRounded serves the cent and whole-number
 * roundings. fromDouble and multiply round halves to even through rintl, and parse rounds its
 * extra digits itself.
 */
#include "Currency.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();

// Divides by a power of ten, rounding halves away from zero or to even.
qint64 divideRounded(qint64 value, qint64 divisor, bool halfToEven)
{
    // Division truncates toward zero and the remainder takes the sign of value, so the half test
    // below works on the remainder's magnitude. For -12350 by 100: q = -123, r = -50, twice = 100,
    // a tie; away from zero or with odd q it becomes -124. For 12250 to even, q = 122 stays.
    qint64 q = value / divisor;
    const qint64 r = value % divisor;
    const qint64 twice = (r < 0 ? -r : r) * 2;
    const bool up = twice > divisor || (twice == divisor && (!halfToEven || (q % 2 != 0)));
    if (up)
        q += value < 0 ? -1 : 1;
    return q;
}

} // namespace

std::optional<Currency> Currency::fromDouble(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // 1.25 becomes 12500.
    const long double scaled = static_cast<long double>(value) * scale();
    // 9.2233720368547758e18 is 2^63. At or beyond it the value has no qint64, and the cast would
    // be undefined.
    if (std::fabs(scaled) >= 9.2233720368547758e18L)
        return std::nullopt;
    // The default rounding mode rounds halves to even. rintl rounds as nearbyintl does but
    // keeps no copy of the floating-point state, which costs many times the rest; the
    // sums of the sales figures convert every invoice's amounts.
    return Currency(static_cast<qint64>(std::rintl(scaled)));
}

std::optional<Currency> Currency::parse(const QString& text, const QString& decimalSymbol,
                                        const QString& thousandSymbol)
{
    QString s = text.trimmed();
    // Equal symbols are not stripped, since that would erase the decimal point.
    if (!thousandSymbol.isEmpty() && thousandSymbol != decimalSymbol)
        s.remove(thousandSymbol);
    bool negative = false;
    // One sign only: "--5" leaves "-5", which fails the digit test below.
    if (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+'))) {
        negative = s.startsWith(QLatin1Char('-'));
        s.remove(0, 1);
    }
    QString whole = s;
    QString fraction;
    // An empty decimal symbol falls back to ".".
    const QString dec = decimalSymbol.isEmpty() ? QStringLiteral(".") : decimalSymbol;
    const qsizetype at = s.indexOf(dec);
    if (at >= 0) {
        whole = s.left(at);
        fraction = s.mid(at + dec.size());
    }
    // "-" or "." alone is no number; "5." and ".5" pass.
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    auto digitsOnly = [](const QString& t) {
        for (const QChar c : t) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        }
        return true;
    };
    if (!digitsOnly(whole) || !digitsOnly(fraction))
        return std::nullopt;

    // Accumulate as a magnitude in ten-thousandths, keeping one extra digit
    // run for rounding; every step is checked against overflow.
    qint64 value = 0;
    for (const QChar c : whole) {
        const int d = c.digitValue();
        // value·10 + d stays within kMax exactly when value ≤ (kMax − d)/10.
        if (value > (kMax - d) / 10)
            return std::nullopt;
        value = value * 10 + d;
    }
    if (value > kMax / scale())
        return std::nullopt;
    value *= scale();
    // Fewer than four decimals are padded: "1.5" gives "5000", so the value is 15000.
    const QString first4 = fraction.left(4).leftJustified(4, QLatin1Char('0'));
    value += first4.toLongLong();
    const QString rest = fraction.mid(4);
    if (!rest.isEmpty()) {
        const int next = rest.at(0).digitValue();
        const bool beyond = rest.mid(1).contains(QRegularExpression(QStringLiteral("[1-9]")));
        // For "0.00005", next is 5 with nothing beyond and value 0 even, so it stays 0. For
        // "0.00015", value 1 is odd and rounds to 2. For "0.000051", it rounds up.
        const bool up = next > 5 || (next == 5 && (beyond || value % 2 != 0));
        if (up) {
            if (value == kMax)
                return std::nullopt;
            ++value;
        }
    }
    return Currency(negative ? -value : value);
}

Currency Currency::roundedToCents() const
{
    // 1.2350 (12350) gives 123 r 50, rounded away to 124, so 12400.
    return Currency(divideRounded(m_value, 100, false) * 100);
}

QString Currency::toDisplayText(const QString& decimalSymbol, const QString& thousandSymbol) const
{
    // -1234.5678 gives -123457 cents, then "1,234" and "57", so "-1,234.57".
    const qint64 cents = divideRounded(m_value, 100, false);
    const bool negative = cents < 0;
    // The magnitude is taken in unsigned arithmetic, so negating cannot overflow.
    const quint64 magnitude =
        negative ? 0 - static_cast<quint64>(cents) : static_cast<quint64>(cents);
    const QString whole = QString::number(magnitude / 100);
    QString grouped;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        // A separator goes before each digit with a multiple of three digits after it: "1234567"
        // becomes "1,234,567".
        if (i > 0 && (whole.size() - i) % 3 == 0)
            grouped += thousandSymbol;
        grouped += whole.at(i);
    }
    return (negative ? QStringLiteral("-") : QString()) + grouped + decimalSymbol +
           QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

qint64 Currency::toWholeHalfEven() const
{
    // 2.5 gives 2 and 3.5 gives 4.
    return divideRounded(m_value, scale(), true);
}

std::optional<Currency> Currency::add(Currency a, Currency b)
{
    qint64 r = 0;
    // The compiler builtin reports a wrapped sum, so an overflow yields no value.
    if (__builtin_add_overflow(a.m_value, b.m_value, &r))
        return std::nullopt;
    return Currency(r);
}

std::optional<Currency> Currency::subtract(Currency a, Currency b)
{
    qint64 r = 0;
    if (__builtin_sub_overflow(a.m_value, b.m_value, &r))
        return std::nullopt;
    return Currency(r);
}

std::optional<Currency> Currency::multiply(Currency a, double factor)
{
    if (!std::isfinite(factor))
        return std::nullopt;
    // The raw value is already in ten-thousandths, so rounding the product to an integer rounds
    // the amount to four decimals, halves to even.
    const long double scaled = static_cast<long double>(a.m_value) * factor;
    if (std::fabs(scaled) >= 9.2233720368547758e18L)
        return std::nullopt;
    return Currency(static_cast<qint64>(std::rintl(scaled)));
}
