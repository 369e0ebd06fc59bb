#pragma once

// Registers the product picker and the line-item editor of the invoice
// editor as window factories ("frmInvoiceProductSelectionList",
// "frmInvoiceProductEntryModifier"). Call once before the first invoice
// editor opens.
void RegisterInvoiceProductWindows();
