#pragma once

#include "DocumentOutput.h"

class ListWindow;

// Preview, print and export of one invoice from the invoice list: the selected
// row, or an invoice whose ID the user types. Each invoice goes out under its
// own print layout (the settings' default when it names none that is stored).
// byId: the user types the invoice's ID; otherwise the selected row goes.
void OutputInvoiceFromList(ListWindow& list, DocumentOutput output, bool byId);

// Registers the six output operations for frmInvoiceList. Call once at
// start-up, before the first list window is made.
void RegisterInvoiceListOutput();
