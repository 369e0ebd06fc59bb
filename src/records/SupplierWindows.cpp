/*
 * Registers the supplier windows and list commands at start-up: factories for the supplier record
 * window and the products-supplied window, the generic record commands for frmSupplierList, and a
 * ShowProductsSupplied operation limited to that list.
 */
#include "SupplierWindows.h"

#include "ListCommandRegistry.h"
#include "ListWindow.h"
#include "RecordListCommands.h"
#include "WindowRegistry.h"
#include "frmProductSupplied.h"
#include "frmSupplierEntryModifier.h"

void RegisterSupplierWindows()
{
    WindowRegistry::registerFactory(QStringLiteral("frmSupplierEntryModifier"),
                                    [] { return new frmSupplierEntryModifier; });
    WindowRegistry::registerFactory(QStringLiteral("frmProductSupplied"),
                                    [] { return new frmProductSupplied; });

    RegisterRecordCommands(QStringLiteral("frmSupplierList"),
                           RecordListCommands(QStringLiteral("Supplier")));
    ListCommandRegistry::registerOperation(
        QStringLiteral("ShowProductsSupplied"),
        [](ListWindow& list, const ListCommandRegistry::Call& call) {
            // The operation passes the list window itself, together with the call's key and name.
            frmProductSupplied::showForSupplier(&list, call.key, call.name);
        },
        {QStringLiteral("frmSupplierList")});
}
