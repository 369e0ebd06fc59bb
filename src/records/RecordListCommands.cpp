/*
 * Builds one table, on first use, from list kind to that kind's record commands. Each kKinds entry
 * gives a name, a record noun, the window opener, the open check, an optional delete call, its
 * message numbers and the copy prompt's title. RecordCommandsOf turns each entry into the commands
 * the list windows run.
 */
#include "RecordListCommands.h"

#include "ProductRecord.h"
#include "RecordOpeners.h"
#include "SupplierRecord.h"

#include <QHash>

namespace {

// A key without a row has nothing left to delete.
DbResult<void> removeSupplier(const QString& key)
{
    // Only a database failure is passed on; any outcome that remove reports becomes a plain
    // success, so this has the same shape as ProductRecord::remove.
    const DbResult<SupplierRecord::Outcome> removed = SupplierRecord::remove(key);
    if (!removed)
        return removed.failure();
    return {};
}

// Message numbers in the order of RecordListKind::Messages; the copy prompt's title is
// worded as the open prompt's of the same list.
const RecordListKind kKinds[] = {
    {QStringLiteral("Customer"),
     QStringLiteral("record"),
     &OpenCustomerEntryModifier,
     &IsCustomerEntryModifierOpen,
     nullptr,
     {308, 306, 304, 305, 309, 312, 314, 310, 311, 318, 313},
     QStringLiteral("Copy a customer record.")},
    {QStringLiteral("SalesPerson"),
     QStringLiteral("record"),
     &OpenSalesPersonEntryModifier,
     &IsSalesPersonEntryModifierOpen,
     nullptr,
     {407, 406, 404, 405, 408, 408, 412, 410, 411, 417, 409},
     QStringLiteral("Copy a salesperson record.")},
    {QStringLiteral("Product"),
     QStringLiteral("product"),
     &OpenProductEntryModifier,
     &IsProductEntryModifierOpen,
     &ProductRecord::remove,
     {133, 120, 118, 119, 134, 134, 211, 205, 206, 209, 208},
     QStringLiteral("Copy a product record")},
    {QStringLiteral("Supplier"),
     QStringLiteral("supplier"),
     &OpenSupplierEntryModifier,
     &IsSupplierEntryModifierOpen,
     &removeSupplier,
     {507, 506, 504, 505, 508, 508, 512, 510, 511, 515, 509},
     QStringLiteral("Copy a supplier record.")},
};

} // namespace

const RecordCommands& RecordListCommands(const QString& kind)
{
    // A function-local static, built on the first call and shared by every later one, so the
    // references handed out stay valid for the program's life.
    static const QHash<QString, RecordCommands> commands = [] {
        QHash<QString, RecordCommands> byKind;
        for (const RecordListKind& k : kKinds)
            byKind.insert(k.name, RecordCommandsOf(k));
        return byKind;
    }();
    // kind must be one of the names in kKinds ("Customer", "SalesPerson", "Product" or
    // "Supplier"); any other name has no entry to return.
    return *commands.find(kind);
}
