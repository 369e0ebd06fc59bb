#pragma once

// Registers the invoice editor ("frmInvoiceEntryModifier"), its product picker
// and line-item editor, and the invoice list's open, copy, new and delete
// operations. Call once at start-up, before the first list window is made.
void RegisterInvoiceWindows();
