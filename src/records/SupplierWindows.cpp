#include "SupplierWindows.h"

#include "ListCommandRegistry.h"
#include "ListWindow.h"
#include "SupplierListCommands.h"
#include "WindowRegistry.h"
#include "frmProductSupplied.h"
#include "frmSupplierEntryModifier.h"

void RegisterSupplierWindows()
{
    WindowRegistry::registerFactory(QStringLiteral("frmSupplierEntryModifier"),
                                    [] { return new frmSupplierEntryModifier; });
    WindowRegistry::registerFactory(QStringLiteral("frmProductSupplied"),
                                    [] { return new frmProductSupplied; });

    using Call = ListCommandRegistry::Call;
    const QStringList supplierList = {QStringLiteral("frmSupplierList")};
    ListCommandRegistry::registerOperation(
        QStringLiteral("ProcessNewRecordCommand"),
        [](ListWindow& list, const Call&) { SupplierListCommands::processNewRecordCommand(list); },
        supplierList);
    ListCommandRegistry::registerOperation(
        QStringLiteral("ProcessOpenRecordCommand"),
        [](ListWindow& list, const Call&) { SupplierListCommands::processOpenRecordCommand(list); },
        supplierList);
    ListCommandRegistry::registerOperation(
        QStringLiteral("ProcessCopyRecordCommand"),
        [](ListWindow& list, const Call&) { SupplierListCommands::processCopyRecordCommand(list); },
        supplierList);
    ListCommandRegistry::registerOperation(
        QStringLiteral("ProcessOpenRecordByIDCommand"),
        [](ListWindow& list, const Call& call) {
            SupplierListCommands::processOpenRecordByIDCommand(call.action, list.handle());
        },
        supplierList);
    ListCommandRegistry::registerOperation(
        QStringLiteral("ProcessDeleteRecordCommand"),
        [](ListWindow& list, const Call&) {
            SupplierListCommands::processDeleteRecordCommand(list);
        },
        supplierList);
    ListCommandRegistry::registerOperation(
        QStringLiteral("ProcessDeleteRecordByIDCommand"),
        [](ListWindow& list, const Call&) {
            SupplierListCommands::processDeleteRecordByIDCommand(list);
        },
        supplierList);
    ListCommandRegistry::registerOperation(
        QStringLiteral("ShowProductsSupplied"),
        [](ListWindow& list, const Call& call) {
            SupplierListCommands::showProductsSupplied(list, call.key, call.name);
        },
        supplierList);
}
