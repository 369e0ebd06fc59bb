#pragma once

#include "ListCommandSteps.h"

class ListWindow;

// What the supplier list does with its records: opens a new, the selected or
// a typed supplier in a supplier record window (edit or copy), deletes the
// selected or a typed supplier.
// Every message box goes through ShowMessage; every value is bound.
const RecordCommands& SupplierListCommands();
