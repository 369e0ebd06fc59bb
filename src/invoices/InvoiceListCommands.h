#pragma once

#include <QString>

class ListWindow;

// What the invoice list does with its records: open, copy and start invoices
// in the invoice editor, and delete them with the stock question.
class InvoiceListCommands
{
public:
    static void processNewRecordCommand(ListWindow& list);
    static void processOpenRecordCommand(ListWindow& list);
    static void processCopyRecordCommand(ListWindow& list);
    static void processOpenRecordByIDCommand(const QString& action, int handle);
    static void processDeleteRecordCommand(ListWindow& list);
    static void processDeleteRecordByIDCommand(ListWindow& list);
};
