#pragma once

#include "ListCommandSteps.h"

// What the customer, salesperson, product and supplier lists do with their
// records: open a new, the selected or a typed record in its record window
// (edit or copy), and delete the selected or a typed record. kind is
// "Customer", "SalesPerson", "Product" or "Supplier".
const RecordCommands& RecordListCommands(const QString& kind);
