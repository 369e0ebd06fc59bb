/*
 * Registers the product record window's factory, then a factory that builds the supplier picker
 * from its shared definition, then binds the product list's record commands to the list named
 * "frmProductList".
 */
#include "ProductWindows.h"

#include "RecordListCommands.h"
#include "RecordPickers.h"
#include "WindowRegistry.h"
#include "frmProductEntryModifier.h"

void RegisterProductWindows()
{
    WindowRegistry::registerFactory(frmProductEntryModifier::windowName(),
                                    [] { return new frmProductEntryModifier; });
    WindowRegistry::registerFactory(RecordPickers::supplier().windowName,
                                    [] { return new PickerWindow(RecordPickers::supplier()); });

    RegisterRecordCommands(QStringLiteral("frmProductList"),
                           RecordListCommands(QStringLiteral("Product")));
}
