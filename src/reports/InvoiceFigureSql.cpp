/*
 * Builds one grouped query per invoice that sums each invoice's line quantity, cost and profit in
 * a single join.
 */
#include "InvoiceFigureSql.h"

// Both arguments go in through one arg pass, so markers such as %4 inside where are kept for later
// filling. Worked profit: price 10, quantity 3, discount 20 and cost 5 give 30 × 80 / 100.0 − 15 =
// 9.
QString InvoiceFigureSql::perInvoice(const QString& headerColumns, const QString& where)
{
    // The line figures of the shipped views: net amount less cost.
    return QStringLiteral(
               "SELECT i.InvoiceInternalUniqueID, %1, "
               "COALESCE(SUM(l.PurchasedQuantity), 0) AS TotalProductQuantity, "
               "COALESCE(SUM(l.UnitCost * l.PurchasedQuantity), 0) AS TotalProductCost, "
               "COALESCE(SUM(l.UnitPrice * l.PurchasedQuantity * (100 - l.DiscountRate) / 100.0 "
               "- l.UnitCost * l.PurchasedQuantity), 0) AS Profit "
               "FROM tblInvoice i LEFT JOIN tblInvoiceProduct l "
               "ON (l.InvoiceInternalUniqueID = i.InvoiceInternalUniqueID) "
               "WHERE %2 GROUP BY i.InvoiceInternalUniqueID")
        .arg(headerColumns, where);
}
