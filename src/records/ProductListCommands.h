#pragma once

#include "ListCommandSteps.h"

class ListWindow;

// What the product list does with its records: opens a new, the selected or
// a typed product in a product record window (edit or copy) and deletes the
// selected or a typed product. A product shown in a product window is not
// opened for editing again, nor deleted; it can be copied.
const RecordCommands& ProductListCommands();
