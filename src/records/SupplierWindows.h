#pragma once

// Registers the supplier record window and the products-supplied window as
// window factories, and the supplier list's record operations (open, copy,
// open or copy by ID, new, delete, delete by ID, products supplied) with the
// list command registry. Call once before the first list window is made.
void RegisterSupplierWindows();
