#pragma once

// Registers the product record window and the supplier picker as window
// factories ("frmProductEntryModifier", "frmProductSupplierSelectionList"),
// and the product list's record operations (new, open, copy, open or copy
// by ID, delete, delete by ID) with the list command registry. Call once
// before the first list window is made.
void RegisterProductWindows();
