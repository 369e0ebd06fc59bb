#pragma once

// Registers the quotation editor ("frmQuotationEntryModifier"), its product
// picker ("frmQuotationProductSelectionList") and the quotation list's new,
// open, copy, by-ID, delete, preview, print, export and convert operations.
// Call once at start-up, before the first list window is made.
void RegisterQuotationWindows();
