#include "OptionsValidator.h"

#include "OptionsNumber.h"

#include <limits>

namespace {

constexpr int kTooBig = 902;
// The settings record holds the reorder level and the payment terms in 16 bits.
constexpr qint32 kShortMax = std::numeric_limits<qint16>::max();

OptionsValidator::Result failure(int message, const QString& field = QString())
{
    return {false, message, field};
}

// A number box: not numeric gives `message`; empty becomes "0"; the whole
// value must lie within [low, high] or gives `message`, or 902 above `tooBig`.
OptionsValidator::Result checkNumber(OptionsFormValues& values, const QString& field, int message,
                                     qint32 low, qint32 high, qint32 tooBig)
{
    QString& text = values.fields[field];
    if (text.isEmpty())
        text = QStringLiteral("0");
    const std::optional<double> number = OptionsNumber::parse(text);
    if (!number)
        return failure(message, field);
    const std::optional<qint32> whole = OptionsNumber::whole(*number);
    if (!whole || *whole > tooBig)
        return failure(kTooBig, field);
    if (*whole < low || *whole > high)
        return failure(message, field);
    return {};
}

// A number of days: not below 0 (message 159) and within the settings' 16 bits.
OptionsValidator::Result checkTerm(const QString& text)
{
    const std::optional<double> number = OptionsNumber::parse(text);
    if (!number || *number < 0)
        return failure(159);
    const std::optional<qint32> whole = OptionsNumber::whole(*number);
    if (!whole || *whole > kShortMax)
        return failure(kTooBig);
    return {};
}

} // namespace

OptionsValidator::Result OptionsValidator::validate(OptionsFormValues& values)
{
    constexpr qint32 anyHigh = std::numeric_limits<qint32>::max();
    if (values.paymentMethods.isEmpty())
        return failure(601);
    if (values.shippingMethods.isEmpty())
        return failure(602);
    if (values.paymentTerms.isEmpty())
        return failure(610);
    // The shipped and added terms are numbers of days, but a list read from an
    // archive may hold anything; its default must still fit the settings row.
    const auto term = values.fields.constFind(QStringLiteral("DefaultPaymentTerms"));
    if (term != values.fields.constEnd()) {
        const Result r = checkTerm(*term);
        if (!r.ok)
            return failure(r.message, QStringLiteral("DefaultPaymentTerms"));
    }
    const struct
    {
        const char* field;
        int message;
        qint32 low;
        qint32 high;
        qint32 tooBig;
    } numbers[] = {{"DefaultProductReorderLevel", 202, 0, kShortMax, kShortMax},
                   {"DefaultProductDiscountRate", 114, 0, 100, anyHigh},
                   {"DefaultCollectiveDiscountRate", 114, 0, 100, anyHigh},
                   {"DefaultTaxRate", 115, 0, anyHigh, anyHigh}};
    for (const auto& n : numbers) {
        const Result r =
            checkNumber(values, QString::fromLatin1(n.field), n.message, n.low, n.high, n.tooBig);
        if (!r.ok)
            return r;
    }
    if (values.fields.value(QStringLiteral("ThousandSymbol")).isEmpty())
        return failure(611, QStringLiteral("ThousandSymbol"));
    if (values.fields.value(QStringLiteral("DecimalSymbol")).isEmpty())
        return failure(612, QStringLiteral("DecimalSymbol"));
    return {};
}

OptionsValidator::Result OptionsValidator::checkNewPaymentTerm(QString& text)
{
    if (text.isEmpty())
        return failure(609);
    const Result r = checkTerm(text);
    if (r.message == 159)
        text = QStringLiteral("0");
    return r;
}
