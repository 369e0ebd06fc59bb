/*
 * Writes line changes of one invoice straight to tblInvoiceProduct: adding a product as a copied
 * line, deleting a line, and setting discount rates to one value or back to each line's own rate.
 * Each change is a single statement on the main connection, with addProduct running two reads
 * first. No stock moves here.
 */
#include "InvoiceLines.h"

#include "AppGlobals.h"
#include "DatabaseHelpers.h"
#include "DbTransaction.h"

InvoiceLines::AddResult InvoiceLines::addProduct(const QString& invoiceKey,
                                                 const QString& productKey, qint32 quantity,
                                                 const QString& modeCode, double universalRate)
{
    const QSqlDatabase db = MainConnection();
    // A product key that is not a number becomes 0.
    const auto product = readRecordSet(
        db, QStringLiteral("SELECT DiscountRate FROM tblProduct WHERE ProductInternalUniqueID = ?"),
        {productKey.toLongLong()});
    const auto line = readRecordSet(db,
                                    QStringLiteral("SELECT 1 FROM tblInvoiceProduct WHERE "
                                                   "InvoiceInternalUniqueID = ? AND "
                                                   "ProductInternalUniqueID = ?"),
                                    {invoiceKey, productKey.toLongLong()});
    // A failed read outranks both checks, so Failed comes before NoProduct or AlreadyOnInvoice.
    if (!product || !line)
        return AddResult::Failed;
    if (product->isEmpty())
        return AddResult::NoProduct;
    if (!line->isEmpty())
        return AddResult::AlreadyOnInvoice;

    // Compared in lower case, so "PRODUCT" or "customer" match too.
    const QString code = modeCode.toLower();
    // Starts at 0, so an empty or unknown code gives the line a zero rate.
    QVariant rate = 0.0;
    if (code == QLatin1String("collective") || code == QLatin1String("customer"))
        rate = universalRate;
    else if (code == QLatin1String("product"))
        rate = product->rows().first().value(0).toDouble();

    // One INSERT ... SELECT copies the product's row. Every text column turns Null into '', while
    // UnitCost, UnitPrice, TaxRate and SupplierInternalUniqueID are copied as they are. The bound
    // values fill the placeholders in order: invoice key, discount rate, quantity, then product
    // key.
    const bool added = executeStatement(
        db,
        QStringLiteral(
            "INSERT INTO tblInvoiceProduct (InvoiceInternalUniqueID, ProductInternalUniqueID, "
            "ProductID, BriefDescription, DetailedDescription, ImagePath, UnitCost, UnitPrice, "
            "DiscountRate, TaxRate, Color, ProductSize, Category, Subcategory, SupplierName, "
            "SupplierInternalUniqueID, Others, PurchasedQuantity) "
            "SELECT ?, ProductInternalUniqueID, COALESCE(ProductID, ''), "
            "COALESCE(BriefDescription, ''), COALESCE(DetailedDescription, ''), "
            "COALESCE(ImagePath, ''), UnitCost, UnitPrice, ?, TaxRate, COALESCE(Color, ''), "
            "COALESCE(ProductSize, ''), COALESCE(Category, ''), COALESCE(Subcategory, ''), "
            "COALESCE(SupplierName, ''), SupplierInternalUniqueID, COALESCE(Others, ''), ? "
            "FROM tblProduct WHERE ProductInternalUniqueID = ?"),
        {invoiceKey.toLongLong(), rate, quantity, productKey.toLongLong()});
    return added ? AddResult::Added : AddResult::Failed;
}

bool InvoiceLines::deleteLine(const QString& invoiceKey, const QString& productKey)
{
    // Removes only that product's line; stock is not given back here.
    return executeStatement(MainConnection(),
                            QStringLiteral("DELETE FROM tblInvoiceProduct WHERE "
                                           "InvoiceInternalUniqueID = ? AND "
                                           "ProductInternalUniqueID = ?"),
                            {invoiceKey, productKey.toLongLong()});
}

bool InvoiceLines::setDiscountRateOfAll(const QString& invoiceKey, double rate)
{
    // One statement sets every line of the invoice.
    return executeStatement(MainConnection(),
                            QStringLiteral("UPDATE tblInvoiceProduct SET DiscountRate = ? "
                                           "WHERE InvoiceInternalUniqueID = ?"),
                            {rate, invoiceKey});
}

bool InvoiceLines::applyIndividualRates(const QString& invoiceKey, const QString& loadedModeCode)
{
    // An empty code returns success without writing.
    if (loadedModeCode.isEmpty())
        return true;
    // "Product" matches in any case; every other code takes the product's present rate.
    const bool fromSnapshot =
        loadedModeCode.compare(QLatin1String("Product"), Qt::CaseInsensitive) == 0;
    // A correlated subquery runs per line; LIMIT 1 takes one row when the snapshot holds several
    // for a product.
    const QString source =
        fromSnapshot ? QStringLiteral(
                           "(SELECT b.DiscountRate FROM tblInvoiceProductBuffer AS b WHERE "
                           "b.InvoiceInternalUniqueID = tblInvoiceProduct.InvoiceInternalUniqueID "
                           "AND b.ProductInternalUniqueID = "
                           "tblInvoiceProduct.ProductInternalUniqueID LIMIT 1)")
                     : QStringLiteral("(SELECT p.DiscountRate FROM tblProduct AS p WHERE "
                                      "p.ProductInternalUniqueID = "
                                      "tblInvoiceProduct.ProductInternalUniqueID)");
    // COALESCE keeps the current rate when the subquery finds no row or a Null rate; being one
    // UPDATE, it changes all lines or none.
    return executeStatement(
        MainConnection(),
        QStringLiteral("UPDATE tblInvoiceProduct SET DiscountRate = COALESCE(%1, DiscountRate) "
                       "WHERE InvoiceInternalUniqueID = ?")
            .arg(source),
        {invoiceKey});
}
