#pragma once

#include <QString>

// The figures of each invoice (its header amounts and the sums over its lines)
// in one grouped pass over tblInvoice and tblInvoiceProduct. The reports read
// them through this text rather than through
// qryInvoiceFigureByInvoiceInternalUniqueID, which sums the lines once per
// figure. Invoices without lines have figures of 0, as in the view.
namespace InvoiceFigureSql {

// A subquery text (without parentheses) giving one row per invoice of tblInvoice
// "i" that meets `where` (a condition on i's columns): InvoiceInternalUniqueID,
// then `headerColumns` (a list of i's columns, "i.OrderDate, i.SubTotal"), then
// TotalProductQuantity, TotalProductCost and Profit.
QString perInvoice(const QString& headerColumns, const QString& where);

} // namespace InvoiceFigureSql
