#pragma once

// Registers the quotation editor ("frmQuotationEntryModifier") and the
// quotation list's new, open, copy, by-ID, delete, preview, print, export and
// convert operations. Call once at start-up, after RegisterInvoiceWindows (the
// editor borrows the invoice product picker) and before the first list window.
void RegisterQuotationWindows();
