/*
 * Registers the quotation windows with the window registry by name, each factory making a fresh
 * instance. Also wires the frmQuotationList operations: the record commands, the shared document
 * output commands, and the two convert operations.
 */
#include "QuotationWindows.h"

#include "DocumentOutput.h"
#include "ListCommandRegistry.h"
#include "ListWindow.h"
#include "QuotationListCommands.h"
#include "WindowRegistry.h"
#include "frmQuotationEntryModifier.h"
#include "frmQuotationProductEntryModifier.h"
#include "frmQuotationProductSelectionList.h"

void RegisterQuotationWindows()
{
    WindowRegistry::registerFactory(QStringLiteral("frmQuotationEntryModifier"),
                                    [] { return new frmQuotationEntryModifier; });
    WindowRegistry::registerFactory(frmQuotationProductSelectionList::windowName(),
                                    [] { return new frmQuotationProductSelectionList; });
    WindowRegistry::registerFactory(QStringLiteral("frmQuotationProductEntryModifier"),
                                    [] { return new frmQuotationProductEntryModifier; });

    using Call = ListCommandRegistry::Call;
    const QStringList quotationList = {QStringLiteral("frmQuotationList")};
    RegisterRecordCommands(QStringLiteral("frmQuotationList"), QuotationListCommands());
    // Registers an operation for frmQuotationList only. Capturing quotationList by reference holds
    // because add is only called within this function.
    const auto add = [&quotationList](const char* operation, ListCommandRegistry::Handler handler) {
        ListCommandRegistry::registerOperation(QString::fromLatin1(operation), std::move(handler),
                                               quotationList);
    };
    RegisterDocumentOutputCommands(
        QStringLiteral("frmQuotationList"), [](ListWindow& list, DocumentOutput output, bool byId) {
            // DocumentOutput is passed on as an int, the type OutputQuotationFromList takes.
            OutputQuotationFromList(list, static_cast<int>(output), byId);
        });
    // The "Selected" variant passes byId false; the "ByID" variant passes true, which has the
    // quotation asked for by its ID.
    add("ProcessConvertSelectedQuotationCommand",
        [](ListWindow& l, const Call&) { ConvertQuotationFromList(l, false); });
    add("ProcessConvertQuotationByIDCommand",
        [](ListWindow& l, const Call&) { ConvertQuotationFromList(l, true); });
}
