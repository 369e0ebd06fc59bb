/*
 * Registers the invoice product picker and the invoice line editor under each class's own window
 * name, so WindowRegistry can create either by name.
 */
#include "InvoiceProductWindows.h"

#include "WindowRegistry.h"
#include "frmInvoiceProductEntryModifier.h"
#include "frmInvoiceProductSelectionList.h"

void RegisterInvoiceProductWindows()
{
    WindowRegistry::registerFactory(frmInvoiceProductSelectionList::windowName(),
                                    [] { return new frmInvoiceProductSelectionList; });
    WindowRegistry::registerFactory(frmInvoiceProductEntryModifier::windowName(),
                                    [] { return new frmInvoiceProductEntryModifier; });
}
