#include "ProductWindows.h"

#include "ListCommandRegistry.h"
#include "ListWindow.h"
#include "ProductListCommands.h"
#include "WindowRegistry.h"
#include "frmProductEntryModifier.h"
#include "frmProductSupplierSelectionList.h"

void RegisterProductWindows()
{
    WindowRegistry::registerFactory(frmProductEntryModifier::windowName(),
                                    [] { return new frmProductEntryModifier; });
    WindowRegistry::registerFactory(frmProductSupplierSelectionList::windowName(),
                                    [] { return new frmProductSupplierSelectionList; });

    using Call = ListCommandRegistry::Call;
    const QStringList productList = {QStringLiteral("frmProductList")};
    ListCommandRegistry::registerOperation(
        QStringLiteral("ProcessNewRecordCommand"),
        [](ListWindow& list, const Call&) { ProductListCommands::processNewRecordCommand(list); },
        productList);
    ListCommandRegistry::registerOperation(
        QStringLiteral("ProcessOpenRecordCommand"),
        [](ListWindow& list, const Call&) { ProductListCommands::processOpenRecordCommand(list); },
        productList);
    ListCommandRegistry::registerOperation(
        QStringLiteral("ProcessCopyRecordCommand"),
        [](ListWindow& list, const Call&) { ProductListCommands::processCopyRecordCommand(list); },
        productList);
    ListCommandRegistry::registerOperation(
        QStringLiteral("ProcessOpenRecordByIDCommand"),
        [](ListWindow& list, const Call& call) {
            ProductListCommands::processOpenRecordByIDCommand(call.action, list.handle());
        },
        productList);
    ListCommandRegistry::registerOperation(
        QStringLiteral("ProcessDeleteRecordCommand"),
        [](ListWindow& list, const Call&) {
            ProductListCommands::processDeleteRecordCommand(list);
        },
        productList);
    ListCommandRegistry::registerOperation(
        QStringLiteral("ProcessDeleteRecordByIDCommand"),
        [](ListWindow& list, const Call&) {
            ProductListCommands::processDeleteRecordByIDCommand(list);
        },
        productList);
}
