#pragma once

#include "ListCommandSteps.h"

class ListWindow;

// What the invoice list does with its records: open, copy and start invoices
// in the invoice editor, and delete them with the stock question.
const RecordCommands& InvoiceListCommands();
