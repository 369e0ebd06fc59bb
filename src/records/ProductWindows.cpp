#include "ProductWindows.h"

#include "RecordListCommands.h"
#include "WindowRegistry.h"
#include "frmProductEntryModifier.h"
#include "frmProductSupplierSelectionList.h"

void RegisterProductWindows()
{
    WindowRegistry::registerFactory(frmProductEntryModifier::windowName(),
                                    [] { return new frmProductEntryModifier; });
    WindowRegistry::registerFactory(frmProductSupplierSelectionList::windowName(),
                                    [] { return new frmProductSupplierSelectionList; });

    RegisterRecordCommands(QStringLiteral("frmProductList"),
                           RecordListCommands(QStringLiteral("Product")));
}
