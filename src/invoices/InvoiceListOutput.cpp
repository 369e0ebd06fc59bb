#include "InvoiceListOutput.h"

#include "AppGlobals.h"
#include "DataControl.h"
#include "DatabaseHelpers.h"
#include "DocumentKind.h"
#include "DocumentOutput.h"
#include "LayoutStore.h"
#include "ListCommandRegistry.h"
#include "ListCommandSteps.h"
#include "ListWindow.h"
#include "Lookups.h"
#include "Messages.h"

#include <QItemSelectionModel>
#include <QTableView>

#include <optional>

namespace {

const QString kTable = QStringLiteral("tblInvoice");
const QString kKeyField = QStringLiteral("InvoiceInternalUniqueID");
const QString kIdField = QStringLiteral("InvoiceID");

void outputSelected(ListWindow& list, DocumentOutput output)
{
    const std::optional<int> row =
        SelectedListRow(list, 129, output == DocumentOutput::Preview ? 126 : 125);
    if (!row)
        return;
    const QString key = list.dataControl()->text(*row, 0);
    list.setCurrentKey(key);
    const QString defaultFileName = list.dataControl()->text(*row, 1);
    OutputDocument(DocumentKind::invoice(), key, LayoutKind::Invoice, output, defaultFileName,
                   &list);
    if (output != DocumentOutput::Export)
        list.formatListGrid(list.listStatus());
}

// The typed ID and its invoice's key, or none after saying why (nothing for
// an empty or cancelled box). The ID is looked up as the input box gives it,
// without the spaces around it; it also names the exported file.
std::optional<std::pair<QString, QString>> typedInvoice(int titleMessage)
{
    const QString typed = ShowInputBox(MessageText(140), MessageText(titleMessage));
    const std::optional<QString> key =
        LookUpTypedKey(kTable, kIdField, typed, kKeyField, QStringLiteral("invoices"), 142);
    if (!key)
        return std::nullopt;
    return std::pair{typed, *key};
}

// Leaves the list's current key, rows and format alone.
void outputByID(ListWindow& list, DocumentOutput output)
{
    const int title = output == DocumentOutput::Preview  ? 145
                      : output == DocumentOutput::Export ? 157
                                                         : 146;
    const auto invoice = typedInvoice(title);
    if (!invoice)
        return;
    const auto& [typed, key] = *invoice;
    OutputDocument(DocumentKind::invoice(), key, LayoutKind::Invoice, output, typed, &list);
}

} // namespace

void OutputInvoiceFromList(ListWindow& list, DocumentOutput output, bool byId)
{
    if (byId)
        outputByID(list, output);
    else
        outputSelected(list, output);
}

void RegisterInvoiceListOutput()
{
    RegisterDocumentOutputCommands(QStringLiteral("frmInvoiceList"), &OutputInvoiceFromList);
}
