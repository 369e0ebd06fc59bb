#pragma once

#include <QString>

class ListWindow;

// What the quotation list does with its records: open, copy and start
// quotations in the quotation editor, delete them, send them out and convert
// them into invoices. The *ByID commands ask for a quotation ID first.
class QuotationListCommands
{
public:
    static void processNewRecordCommand(ListWindow& list);
    static void processOpenRecordCommand(ListWindow& list);
    static void processCopyRecordCommand(ListWindow& list);
    static void processOpenRecordByIDCommand(const QString& action, int handle);
    static void processDeleteRecordCommand(ListWindow& list);
    static void processDeleteRecordByIDCommand(ListWindow& list);
    // output is a DocumentOutput.
    static void processOutputCommand(ListWindow& list, int output, bool byId);
    static void processConvertCommand(ListWindow& list, bool byId);
};
