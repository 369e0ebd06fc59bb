/*
 * Registers everything the invoice part creates by name in one call: the product windows, the
 * invoice editor and the invoice list's record commands.
 */
#include "InvoiceWindows.h"

#include "InvoiceListCommands.h"
#include "InvoiceProductWindows.h"
#include "ListCommandRegistry.h"
#include "ListWindow.h"
#include "WindowRegistry.h"
#include "frmInvoiceEntryModifier.h"

void RegisterInvoiceWindows()
{
    RegisterInvoiceProductWindows();
    WindowRegistry::registerFactory(QStringLiteral("frmInvoiceEntryModifier"),
                                    [] { return new frmInvoiceEntryModifier; });

    RegisterRecordCommands(QStringLiteral("frmInvoiceList"), InvoiceListCommands());
}
