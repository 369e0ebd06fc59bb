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
    const auto add = [&quotationList](const char* operation, ListCommandRegistry::Handler handler) {
        ListCommandRegistry::registerOperation(QString::fromLatin1(operation), std::move(handler),
                                               quotationList);
    };
    const auto output = [](DocumentOutput kind, bool byId) {
        return [kind, byId](ListWindow& list, const Call&) {
            OutputQuotationFromList(list, static_cast<int>(kind), byId);
        };
    };
    add("ProcessPreviewDocumentCommand", output(DocumentOutput::Preview, false));
    add("ProcessPreviewDocumentByIDCommand", output(DocumentOutput::Preview, true));
    add("ProcessExportDocumentCommand", output(DocumentOutput::Export, false));
    add("ProcessExportDocumentByIDCommand", output(DocumentOutput::Export, true));
    add("ProcessPrintDocumentCommand", [](ListWindow& l, const Call& c) {
        OutputQuotationFromList(l,
                                static_cast<int>(c.printerDialog ? DocumentOutput::PrintWithDialog
                                                                 : DocumentOutput::Print),
                                false);
    });
    add("ProcessPrintDocumentByIDCommand", [](ListWindow& l, const Call& c) {
        OutputQuotationFromList(l,
                                static_cast<int>(c.printerDialog ? DocumentOutput::PrintWithDialog
                                                                 : DocumentOutput::Print),
                                true);
    });
    add("ProcessConvertSelectedQuotationCommand",
        [](ListWindow& l, const Call&) { ConvertQuotationFromList(l, false); });
    add("ProcessConvertQuotationByIDCommand",
        [](ListWindow& l, const Call&) { ConvertQuotationFromList(l, true); });
}
