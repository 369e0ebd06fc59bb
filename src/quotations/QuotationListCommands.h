#pragma once

#include "ListCommandSteps.h"

class ListWindow;

// What the quotation list does with its records: open, copy and start
// quotations in the quotation editor, delete them, send them out and convert
// them into invoices. The *ByID commands ask for a quotation ID first.
const RecordCommands& QuotationListCommands();
// output is a DocumentOutput; byId: the quotation is asked for by its ID.
void OutputQuotationFromList(ListWindow& list, int output, bool byId);
void ConvertQuotationFromList(ListWindow& list, bool byId);
