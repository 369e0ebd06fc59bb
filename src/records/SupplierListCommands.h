#pragma once

#include <QString>

class ListWindow;

// What the supplier list does with its records: opens a new, the selected or
// a typed supplier in a supplier record window (edit or copy), deletes the
// selected or a typed supplier, and shows the products of the selected one.
// Every message box goes through ShowMessage; every value is bound.
class SupplierListCommands
{
public:
    static void processNewRecordCommand(ListWindow& list);
    static void processOpenRecordCommand(ListWindow& list);
    static void processCopyRecordCommand(ListWindow& list);
    // action: "SupplierEdit" or "SupplierCopy"; handle: the opener the window reports to.
    // The list is not refreshed: it shows the record when it is next activated.
    static void processOpenRecordByIDCommand(const QString& action, int handle);
    static void processDeleteRecordCommand(ListWindow& list);
    static void processDeleteRecordByIDCommand(ListWindow& list);
    static void showProductsSupplied(ListWindow& list, const QString& key, const QString& name);
};
