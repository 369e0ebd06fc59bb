/*
 * Edits a quotation's lines directly in tblQuotationProduct on the main connection, one statement
 * per change. addProduct reads the product and any existing line first, then inserts a copy of the
 * product row with a discount rate chosen by mode code. The other methods delete one line or
 * rewrite DiscountRate on every line of the quotation, either to one rate or from a per-line
 * source.
 */
#include "QuotationLines.h"

#include "AppGlobals.h"
#include "DatabaseHelpers.h"

QuotationLines::AddResult QuotationLines::addProduct(const QString& quotationKey,
                                                     const QString& productKey, qint32 quantity,
                                                     const QString& modeCode, double universalRate)
{
    const QSqlDatabase db = MainConnection();
    const auto product = readRecordSet(
        db, QStringLiteral("SELECT DiscountRate FROM tblProduct WHERE ProductInternalUniqueID = ?"),
        {productKey.toLongLong()});
    // Both reads run before either is checked, so a failure of either read gives Failed before
    // NoProduct or AlreadyOnQuotation is considered.
    const auto line = readRecordSet(db,
                                    QStringLiteral("SELECT 1 FROM tblQuotationProduct WHERE "
                                                   "QuotationInternalUniqueID = ? AND "
                                                   "ProductInternalUniqueID = ?"),
                                    {quotationKey.toLongLong(), productKey.toLongLong()});
    if (!product || !line)
        return AddResult::Failed;
    if (product->isEmpty())
        return AddResult::NoProduct;
    if (!line->isEmpty())
        return AddResult::AlreadyOnQuotation;

    // Lower-casing makes the match case-insensitive: "Customer" and "CUSTOMER" both take the
    // universal rate.
    const QString code = modeCode.toLower();
    // An unknown or empty mode code keeps this 0.
    double rate = 0;
    if (code == QLatin1String("collective") || code == QLatin1String("customer"))
        rate = universalRate;
    else if (code == QLatin1String("product"))
        rate = product->rows().first().value(0).toDouble();

    // Text columns go through COALESCE, so a null becomes ''; costs, prices, tax rate and supplier
    // key are copied as they are. The placeholders bind the quotation key, the chosen rate, the
    // quantity and the product key, in that order.
    const bool added = executeStatement(
        db,
        QStringLiteral(
            "INSERT INTO tblQuotationProduct (QuotationInternalUniqueID, "
            "ProductInternalUniqueID, ProductID, BriefDescription, DetailedDescription, "
            "ImagePath, UnitCost, UnitPrice, DiscountRate, TaxRate, Color, ProductSize, "
            "Category, Subcategory, SupplierName, SupplierInternalUniqueID, Others, "
            "PurchasedQuantity) "
            "SELECT ?, ProductInternalUniqueID, COALESCE(ProductID, ''), "
            "COALESCE(BriefDescription, ''), COALESCE(DetailedDescription, ''), "
            "COALESCE(ImagePath, ''), UnitCost, UnitPrice, ?, TaxRate, COALESCE(Color, ''), "
            "COALESCE(ProductSize, ''), COALESCE(Category, ''), COALESCE(Subcategory, ''), "
            "COALESCE(SupplierName, ''), SupplierInternalUniqueID, COALESCE(Others, ''), ? "
            "FROM tblProduct WHERE ProductInternalUniqueID = ?"),
        {quotationKey.toLongLong(), rate, quantity, productKey.toLongLong()});
    // A failed insert gives Failed.
    return added ? AddResult::Added : AddResult::Failed;
}

bool QuotationLines::deleteLine(const QString& quotationKey, const QString& productKey)
{
    return executeStatement(MainConnection(),
                            QStringLiteral("DELETE FROM tblQuotationProduct WHERE "
                                           "QuotationInternalUniqueID = ? AND "
                                           "ProductInternalUniqueID = ?"),
                            {quotationKey.toLongLong(), productKey.toLongLong()});
}

bool QuotationLines::setDiscountRateOfAll(const QString& quotationKey, double rate)
{
    return executeStatement(MainConnection(),
                            QStringLiteral("UPDATE tblQuotationProduct SET DiscountRate = ? "
                                           "WHERE QuotationInternalUniqueID = ?"),
                            {rate, quotationKey.toLongLong()});
}

// A correlated subquery finds each line's source row by quotation and product key, or by product
// key alone when the source is tblProduct.
bool QuotationLines::applyIndividualRates(const QString& quotationKey, bool fromSnapshot,
                                          std::optional<double> fallbackRate)
{
    const QString source =
        fromSnapshot
            ? QStringLiteral(
                  "SELECT b.DiscountRate FROM tblQuotationProductBuffer AS b "
                  "WHERE b.QuotationInternalUniqueID = "
                  "tblQuotationProduct.QuotationInternalUniqueID AND "
                  "b.ProductInternalUniqueID = tblQuotationProduct.ProductInternalUniqueID")
            : QStringLiteral(
                  "SELECT p.DiscountRate FROM tblProduct AS p WHERE "
                  "p.ProductInternalUniqueID = tblQuotationProduct.ProductInternalUniqueID");
    // Without a fallback the line's own rate stands in for a missing row.
    const QString fallback = fallbackRate ? QStringLiteral("?") : QStringLiteral("DiscountRate");
    // The values follow the placeholder order: the fallback (when given) sits in COALESCE, before
    // the WHERE key. For fallback 5 they are [5, key]; without one they are [key].
    QVariantList values;
    if (fallbackRate)
        values << *fallbackRate;
    values << quotationKey.toLongLong();
    // LIMIT 1 takes a single row if several match; COALESCE uses the fallback when there is no
    // source row or its rate is null.
    return executeStatement(MainConnection(),
                            QStringLiteral("UPDATE tblQuotationProduct SET DiscountRate = "
                                           "COALESCE((%1 LIMIT 1), %2) "
                                           "WHERE QuotationInternalUniqueID = ?")
                                .arg(source, fallback),
                            values);
}
