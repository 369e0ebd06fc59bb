#pragma once

#include "DbResult.h"

#include <QString>

// Brings the stock of the products on one invoice into line with its lines.
// Quantity goes down and PurchasedQuantity up by the same amount, so their sum
// stays constant; stock may fall below zero. Products that no longer exist
// move nothing.
//
//   action "InvoiceEdit", reverse off: the difference between the lines and
//       their snapshot in tblInvoiceProductBuffer goes out of stock;
//   any other action, reverse off: every line's quantity goes out;
//   "InvoiceEdit", reverse on: the snapshot's quantities come back;
//   "InvoiceDeletionFromList" (any case), reverse on: the lines' quantities
//       come back;
//   any other action, reverse on: nothing moves.
//
// Runs as one unit (nested in a caller's transaction when there is one):
// a failure, with nothing moved, when a read or write fails.
DbResult<void> UpdateInventoryForInvoice(const QString& invoiceKey, const QString& action,
                                         bool reverse);
