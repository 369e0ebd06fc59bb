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

    using Call = ListCommandRegistry::Call;
    const QStringList invoiceList = {QStringLiteral("frmInvoiceList")};
    ListCommandRegistry::registerOperation(
        QStringLiteral("ProcessNewRecordCommand"),
        [](ListWindow& list, const Call&) { InvoiceListCommands::processNewRecordCommand(list); },
        invoiceList);
    ListCommandRegistry::registerOperation(
        QStringLiteral("ProcessOpenRecordCommand"),
        [](ListWindow& list, const Call&) { InvoiceListCommands::processOpenRecordCommand(list); },
        invoiceList);
    ListCommandRegistry::registerOperation(
        QStringLiteral("ProcessCopyRecordCommand"),
        [](ListWindow& list, const Call&) { InvoiceListCommands::processCopyRecordCommand(list); },
        invoiceList);
    ListCommandRegistry::registerOperation(
        QStringLiteral("ProcessOpenRecordByIDCommand"),
        [](ListWindow& list, const Call& call) {
            InvoiceListCommands::processOpenRecordByIDCommand(call.action, list.handle());
        },
        invoiceList);
    ListCommandRegistry::registerOperation(
        QStringLiteral("ProcessDeleteRecordCommand"),
        [](ListWindow& list, const Call&) {
            InvoiceListCommands::processDeleteRecordCommand(list);
        },
        invoiceList);
    ListCommandRegistry::registerOperation(
        QStringLiteral("ProcessDeleteRecordByIDCommand"),
        [](ListWindow& list, const Call&) {
            InvoiceListCommands::processDeleteRecordByIDCommand(list);
        },
        invoiceList);
}
