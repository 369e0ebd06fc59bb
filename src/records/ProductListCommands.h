#pragma once

#include <QString>

class ListWindow;

// What the product list does with its records: opens a new, the selected or
// a typed product in a product record window (edit or copy) and deletes the
// selected or a typed product. A product shown in a product window is not
// opened for editing again, nor deleted; it can be copied.
class ProductListCommands
{
public:
    static void processNewRecordCommand(ListWindow& list);
    static void processOpenRecordCommand(ListWindow& list);
    static void processCopyRecordCommand(ListWindow& list);
    // action: "ProductEdit" or "ProductCopy"; handle: the opener the window
    // reports to. The list shows the record when it is next activated.
    static void processOpenRecordByIDCommand(const QString& action, int handle);
    static void processDeleteRecordCommand(ListWindow& list);
    static void processDeleteRecordByIDCommand(ListWindow& list);
};
