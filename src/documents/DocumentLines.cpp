/*
 * Runs the line changes of a document kind as single SQL statements on the main connection. Table
 * and column names come from the kind through arg, and every value is bound as a parameter.
 * Document and product keys arrive as strings and are bound as integers through toLongLong, so a
 * key that is not a number binds as 0. addProduct first reads both the product and any existing
 * line, and it inserts only when the product exists and is not yet on the document. The other
 * three functions each run one DELETE or UPDATE, scoped to the document key.
 */
#include "DocumentLines.h"

#include "AppGlobals.h"
#include "DatabaseHelpers.h"
#include "DocumentKind.h"
#include "DocumentRules.h"

DbResult<DocumentLines::AddResult>
DocumentLines::addProduct(const DocumentKind& kind, const QString& documentKey,
                          const QString& productKey, qint32 quantity, const QString& modeCode,
                          double universalRate)
{
    const QSqlDatabase db = MainConnection();
    // Both reads run before either result is checked, so a failing product read is reported ahead
    // of a failing line read.
    const auto product = readRecordSet(
        db, QStringLiteral("SELECT DiscountRate FROM tblProduct WHERE ProductInternalUniqueID = ?"),
        {productKey.toLongLong()});
    const auto line = readRecordSet(
        db,
        QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? AND ProductInternalUniqueID = ?")
            .arg(kind.linesTable, kind.keyField),
        {documentKey.toLongLong(), productKey.toLongLong()});
    if (!product)
        return product.failure();
    if (!line)
        return line.failure();
    // A missing product is reported before the duplicate check, so NoProduct wins when both would
    // apply.
    if (product->isEmpty())
        return AddResult::NoProduct;
    if (!line->isEmpty())
        return AddResult::AlreadyOnDocument;

    // The product's own DiscountRate, the first column of its first row, is handed to the kind's
    // rule along with the mode code and universal rate.
    const double rate = DocumentRules::newLineRate(kind, modeCode, universalRate,
                                                   product->rows().first().value(0).toDouble());
    // Copies the product row as it is now. Text columns are COALESCEd to '', so the line holds no
    // NULL text, while costs, prices, tax rate and supplier key are copied unchanged. The bound
    // values fill the four ? in order: document key, rate, quantity, product key.
    const DbResult<void> added = executeStatement(
        db,
        QStringLiteral(
            "INSERT INTO %1 (%2, ProductInternalUniqueID, ProductID, BriefDescription, "
            "DetailedDescription, ImagePath, UnitCost, UnitPrice, DiscountRate, TaxRate, Color, "
            "ProductSize, Category, Subcategory, SupplierName, SupplierInternalUniqueID, Others, "
            "PurchasedQuantity) "
            "SELECT ?, ProductInternalUniqueID, COALESCE(ProductID, ''), "
            "COALESCE(BriefDescription, ''), COALESCE(DetailedDescription, ''), "
            "COALESCE(ImagePath, ''), UnitCost, UnitPrice, ?, TaxRate, COALESCE(Color, ''), "
            "COALESCE(ProductSize, ''), COALESCE(Category, ''), COALESCE(Subcategory, ''), "
            "COALESCE(SupplierName, ''), SupplierInternalUniqueID, COALESCE(Others, ''), ? "
            "FROM tblProduct WHERE ProductInternalUniqueID = ?")
            .arg(kind.linesTable, kind.keyField),
        {documentKey.toLongLong(), rate, quantity, productKey.toLongLong()});
    if (!added)
        return added.failure();
    return AddResult::Added;
}

DbResult<void> DocumentLines::deleteLine(const DocumentKind& kind, const QString& documentKey,
                                         const QString& productKey)
{
    return executeStatement(
        MainConnection(),
        QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND ProductInternalUniqueID = ?")
            .arg(kind.linesTable, kind.keyField),
        {documentKey.toLongLong(), productKey.toLongLong()});
}

DbResult<void> DocumentLines::setDiscountRateOfAll(const DocumentKind& kind,
                                                   const QString& documentKey, double rate)
{
    // One statement updates every line whose document key matches, whatever each line's rate was
    // before.
    return executeStatement(MainConnection(),
                            QStringLiteral("UPDATE %1 SET DiscountRate = ? WHERE %2 = ?")
                                .arg(kind.linesTable, kind.keyField),
                            {rate, documentKey.toLongLong()});
}

DbResult<void> DocumentLines::applyIndividualRates(const DocumentKind& kind,
                                                   const QString& documentKey, bool fromSnapshot,
                                                   std::optional<double> fallbackRate)
{
    // A correlated subquery per line. With a snapshot, %3 appears twice: the buffer row must match
    // the line's document key and product key. Without one, the product is matched by key alone.
    const QString source =
        fromSnapshot ? QStringLiteral("SELECT b.DiscountRate FROM %1 AS b WHERE b.%3 = %2.%3 AND "
                                      "b.ProductInternalUniqueID = %2.ProductInternalUniqueID")
                           .arg(kind.bufferTable, kind.linesTable, kind.keyField)
                     : QStringLiteral("SELECT p.DiscountRate FROM tblProduct AS p WHERE "
                                      "p.ProductInternalUniqueID = %1.ProductInternalUniqueID")
                           .arg(kind.linesTable);
    // Without a fallback the line's own rate stands in for a missing row.
    const QString fallback = fallbackRate ? QStringLiteral("?") : QStringLiteral("DiscountRate");
    // The fallback's ? comes before the WHERE ? in the statement, so its value goes first. For
    // example, fallbackRate 5 gives [5.0, key]. With no fallback, only [key] is bound and the
    // line's own DiscountRate column is used.
    QVariantList values;
    if (fallbackRate)
        values << *fallbackRate;
    values << documentKey.toLongLong();
    // LIMIT 1 keeps the subquery scalar if several rows match. COALESCE also falls back when the
    // matched row's DiscountRate is NULL, not only when no row exists.
    return executeStatement(MainConnection(),
                            QStringLiteral("UPDATE %1 SET DiscountRate = COALESCE((%2 LIMIT 1), "
                                           "%3) WHERE %4 = ?")
                                .arg(kind.linesTable, source, fallback, kind.keyField),
                            values);
}
