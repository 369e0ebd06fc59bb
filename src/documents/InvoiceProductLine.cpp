/*
 * Carries one invoice or quotation line between the database and the editor's text boxes. load and
 * save turn both keys into numbers, then read or write the row named by the table and key column
 * the caller passes. save runs validate itself before writing. validate fills empty number boxes
 * through the NumberText checks and records in refused the member whose text failed, so a window
 * can point at that box.
 */
#include "InvoiceProductLine.h"

#include "AppGlobals.h"
#include "DatabaseHelpers.h"
#include "NumberText.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

std::optional<qint64> keyNumber(const QString& key)
{
    bool ok = false;
    const qint64 number = key.trimmed().toLongLong(&ok);
    // Zero counts as no key, like text that is not a number: " 42 " gives 42, "0" and "abc" give
    // none.
    if (!ok || number == 0)
        return std::nullopt;
    return number;
}

Currency numberOr(const QString& text, Currency fallback)
{
    const auto parsed = NumberText::parse(text);
    // Text that NumberText cannot read yields the fallback.
    return parsed.value ? *parsed.value : fallback;
}

} // namespace

std::optional<InvoiceProductLine> InvoiceProductLine::load(const QString& invoiceKey,
                                                           const QString& productKey,
                                                           const QString& lineTable,
                                                           const QString& keyField)
{
    const auto invoice = keyNumber(invoiceKey);
    const auto product = keyNumber(productKey);
    if (!invoice || !product)
        return std::nullopt;
    // The table and column names go into the statement text unbound, so they must come from code;
    // only the two keys are bound.
    const auto rows = readRecordSet(
        MainConnection(),
        QStringLiteral("SELECT BriefDescription, ProductID, DetailedDescription, ImagePath, "
                       "UnitCost, UnitPrice, DiscountRate, TaxRate, Color, ProductSize, "
                       "PurchasedQuantity, Category, Subcategory, SupplierName, Others "
                       "FROM %1 WHERE %2 = ? AND ProductInternalUniqueID = ?")
            .arg(lineTable, keyField),
        {*invoice, *product});
    // A failed read and a missing line both give none.
    if (!rows || rows->rows().isEmpty())
        return std::nullopt;
    // When several rows match, only the first is used.
    const auto& row = rows->rows().first();
    // The column indexes follow the SELECT's column order; change both together.
    auto text = [&row](int column) {
        const QVariant value = row.value(column);
        return value.isNull() ? QString() : value.toString();
    };
    // Number columns are shown through NumberText::plainText, with the settings' decimal symbol
    // and no trailing zeros.
    auto number = [&row](int column) { return NumberText::plainText(row.value(column)); };
    InvoiceProductLine line;
    line.briefDescription = text(0);
    line.productId = text(1);
    line.detailedDescription = text(2);
    line.imagePath = text(3);
    line.unitCost = number(4);
    line.unitPrice = number(5);
    line.discountRate = number(6);
    line.taxRate = number(7);
    line.color = text(8);
    line.productSize = text(9);
    line.purchasedQuantity = number(10);
    line.category = text(11);
    line.subcategory = text(12);
    line.supplierName = text(13);
    line.others = text(14);
    return line;
}

int InvoiceProductLine::validate()
{
    // Cleared first, so a passing validation leaves none.
    refused = nullptr;
    const auto refuse = [this](QString InvoiceProductLine::*field, int message) {
        refused = field;
        return message;
    };
    // A text of blanks counts as filled, as it always has.
    if (briefDescription.isEmpty())
        return refuse(&InvoiceProductLine::briefDescription, 108);
    if (productId.isEmpty())
        return refuse(&InvoiceProductLine::productId, 109);

    // The quantity is checked after the four amounts, so an amount's message comes first; an empty
    // quantity is filled with "1".
    const NumberText::Check quantity[] = {
        {&purchasedQuantity, QStringLiteral("1"), 113, NumberText::Range::AtLeastOne}};
    const QString* failed = nullptr;
    // Maps the failing text back to the member pointer among the five number fields, so refused
    // names that box.
    const auto refuseNumber = [&](int message) {
        return refuse(NumberText::fieldHolding(
                          *this, failed,
                          {&InvoiceProductLine::unitCost, &InvoiceProductLine::unitPrice,
                           &InvoiceProductLine::discountRate, &InvoiceProductLine::taxRate,
                           &InvoiceProductLine::purchasedQuantity}),
                      message);
    };
    if (const int message = NumberText::check(
            NumberText::amountChecks(&unitCost, &unitPrice, &discountRate, &taxRate), &failed))
        return refuseNumber(message);
    if (const int message = NumberText::check(quantity, &failed))
        return refuseNumber(message);
    return Ok;
}

DbResult<int> InvoiceProductLine::save(const QString& invoiceKey, const QString& productKey,
                                       const QString& lineTable, const QString& keyField)
{
    // Any fills validate makes stay in the fields even when the save then fails.
    const int checked = validate();
    if (checked != Ok)
        return checked;
    const auto invoice = keyNumber(invoiceKey);
    const auto product = keyNumber(productKey);
    // The keys are checked only after validation, so a message about the boxes wins over a bad
    // key.
    if (!invoice || !product)
        return MissingRow;

    // The quantity is a count: it is stored as the whole number the check accepted.
    const qint32 quantity = *NumberText::wholeNumber(numberOr(purchasedQuantity, Currency()));
    QSqlQuery query(MainConnection());
    // Only nine columns are written; color, productSize, category, subcategory, supplierName and
    // others are loaded but never saved here.
    query.prepare(
        QStringLiteral("UPDATE %1 SET BriefDescription = ?, ProductID = ?, "
                       "DetailedDescription = ?, ImagePath = ?, UnitCost = ?, UnitPrice = ?, "
                       "DiscountRate = ?, TaxRate = ?, PurchasedQuantity = ? "
                       "WHERE %2 = ? AND ProductInternalUniqueID = ?")
            .arg(lineTable, keyField));
    // Blanks alone pass as filled, but none are stored around a text.
    query.addBindValue(briefDescription.trimmed());
    query.addBindValue(productId.trimmed());
    query.addBindValue(detailedDescription.trimmed());
    // Unlike the other texts, the image path is stored untrimmed.
    query.addBindValue(imagePath);
    // validate has already filled empty amounts with "0", so the zero fallback applies only to
    // text NumberText cannot read.
    query.addBindValue(numberOr(unitCost, Currency()).toDouble());
    query.addBindValue(numberOr(unitPrice, Currency()).toDouble());
    query.addBindValue(numberOr(discountRate, Currency()).toDouble());
    query.addBindValue(numberOr(taxRate, Currency()).toDouble());
    query.addBindValue(quantity);
    query.addBindValue(*invoice);
    query.addBindValue(*product);
    if (!query.exec())
        return reportDatabaseError(QStringLiteral("Saving an invoice line"), query);
    // No affected row means the line is gone from the invoice.
    return query.numRowsAffected() > 0 ? Ok : MissingRow;
}
