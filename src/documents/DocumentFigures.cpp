/*
 * Converts invoice and quotation figures between stored line rows, box text and fixed-point
 * Currency amounts. lineSums reads each line's price, cost, quantity, discount and tax rate and
 * builds the subtotal, tax and cost sums, giving back a value flagged as overflow once any line
 * figure or running sum leaves the Currency range. readAmount, displayText, checkNonNegative and
 * readRate read or write box text with the settings' decimal and thousand symbols, and balanceDue
 * rounds each part to cents before it is added.
 */
#include "DocumentFigures.h"

#include "AppGlobals.h"
#include "DatabaseHelpers.h"
#include "NumberText.h"
#include "OptionsRecord.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace {

// A number as typed with the settings' symbols, also when it is beyond the amount range.
std::optional<double> plainNumber(const QString& text)
{
    QString normal = text.trimmed();
    // The thousand symbol goes before the decimal symbol becomes ".", or a "." thousand symbol
    // would strip the new point: with "." as thousand and "," as decimal symbol, "1.234,5" becomes
    // "1234,5" and then "1234.5".
    normal.remove(NumberText::thousandSymbol());
    normal.replace(NumberText::decimalSymbol(), QStringLiteral("."));
    bool ok = false;
    // The C locale makes the parse independent of the system's locale, since the settings' symbols
    // were already swapped out.
    const double value = QLocale::c().toDouble(normal, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

DbResult<DocumentFigures::LineSums> DocumentFigures::lineSums(const QString& invoiceKey)
{
    return lineSums(QStringLiteral("tblInvoiceProduct"), QStringLiteral("InvoiceInternalUniqueID"),
                    invoiceKey);
}

DbResult<DocumentFigures::LineSums> DocumentFigures::lineSums(const QString& lineTable,
                                                              const QString& keyField,
                                                              const QString& documentKey)
{
    // Only the key is bound as a parameter; the table and field names are placed in the statement
    // text.
    const auto rows = readRecordSet(
        MainConnection(),
        QStringLiteral("SELECT UnitPrice, UnitCost, PurchasedQuantity, DiscountRate, TaxRate "
                       "FROM %1 WHERE %2 = ?")
            .arg(lineTable, keyField),
        {documentKey});
    if (!rows)
        return rows.failure();
    LineSums sums;
    // Returned in place of the partial sums, so a caller sees zero sums with overflow set, never a
    // half-built total.
    LineSums tooBig;
    tooBig.overflow = true;
    // With no rows the loop does nothing and the sums stay default with hasLines false.
    sums.hasLines = !rows->isEmpty();
    for (const QSqlRecord& row : rows->rows()) {
        const auto price = Currency::fromDouble(row.value(0).toDouble());
        const auto cost = Currency::fromDouble(row.value(1).toDouble());
        const double quantity = row.value(2).toDouble();
        const double discount = row.value(3).toDouble();
        const double taxRate = row.value(4).toDouble();
        if (!price || !cost)
            return tooBig;
        // The discounted amount is price × quantity × (100 − discount) / 100: price 10.00,
        // quantity 3, discount 25 gives 22.50, and a tax rate of 8 then gives 1.80.
        const auto amount = Currency::multiply(*price, quantity * ((100.0 - discount) / 100.0));
        if (!amount)
            return tooBig;
        const auto tax = Currency::multiply(*amount, taxRate / 100.0);
        const auto lineCost = Currency::multiply(*cost, quantity);
        if (!tax || !lineCost)
            return tooBig;
        // Each sum goes into a temporary and is committed only after all three additions succeed.
        const auto subTotal = Currency::add(sums.subTotal, *amount);
        const auto taxSum = Currency::add(sums.tax, *tax);
        const auto costSum = Currency::add(sums.totalCost, *lineCost);
        if (!subTotal || !taxSum || !costSum)
            return tooBig;
        sums.subTotal = *subTotal;
        sums.tax = *taxSum;
        sums.totalCost = *costSum;
    }
    return sums;
}

std::optional<Currency> DocumentFigures::readAmount(const QString& text)
{
    if (text.trimmed().isEmpty())
        return Currency();
    const auto amount =
        Currency::parse(text.trimmed(), NumberText::decimalSymbol(), NumberText::thousandSymbol());
    if (!amount)
        return std::nullopt;
    return amount->roundedToCents();
}

QString DocumentFigures::displayText(Currency amount)
{
    return amount.toDisplayText(NumberText::decimalSymbol(), NumberText::thousandSymbol());
}

std::optional<Currency> DocumentFigures::balanceDue(Currency subTotal, Currency tax,
                                                    Currency freight, Currency others,
                                                    Currency deposit)
{
    // Each add is checked before the next starts; the last one is checked after the loop. Subtotal
    // 22.50, tax 1.80, freight 5.00, others 0 and deposit 10.00 give 19.30.
    std::optional<Currency> total = subTotal.roundedToCents();
    for (const Currency& part : {tax, freight, others}) {
        if (!total)
            return std::nullopt;
        total = Currency::add(*total, part.roundedToCents());
    }
    if (!total)
        return std::nullopt;
    return Currency::subtract(*total, deposit.roundedToCents());
}

DocumentFigures::NumberCheck DocumentFigures::checkNonNegative(const QString& text)
{
    if (text.trimmed().isEmpty())
        return NumberCheck::Valid;
    const auto value = plainNumber(text);
    if (!value)
        return NumberCheck::NotNumber;
    // TooBig is tested before Negative, so "-3000000000" gives TooBig while "-0.4" gives Negative.
    const double whole = std::nearbyint(*value);
    if (whole > std::numeric_limits<qint32>::max() || whole < std::numeric_limits<qint32>::min())
        return NumberCheck::TooBig;
    if (*value < 0)
        return NumberCheck::Negative;
    return NumberCheck::Valid;
}

std::optional<double> DocumentFigures::readRate(const QString& text)
{
    // Unlike readAmount, a blank rate gives none instead of zero.
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return plainNumber(text);
}
