/*
 * Sends one document's report to a preview, a printer or a file. OutputDocument first checks that
 * the document can be read whole, then reads its header and resolves the layout it names. After
 * that it asks for an export path if needed, builds the job's subject and preparation, and hands
 * everything to RunReport. Any failing step stops the output. RegisterDocumentOutputCommands
 * registers three verbs, each in a plain and a by-ID form, as list operations that call back with
 * the chosen output.
 */
#include "DocumentOutput.h"

#include "DocumentKind.h"
#include "DocumentRecord.h"
#include "DocumentReports.h"
#include "FileDialogs.h"
#include "ListCommandRegistry.h"
#include "ReportRun.h"
#include "UnreadableData.h"

namespace {

// A document preview stays beside the window that asked for it.
ReportDestination destination(DocumentOutput output)
{
    switch (output) {
    case DocumentOutput::Preview:
        return ReportDestination::ModelessPreview;
    case DocumentOutput::PrintWithDialog:
        return ReportDestination::PrintWithDialog;
    case DocumentOutput::Print:
        return ReportDestination::Print;
    case DocumentOutput::Export:
        break;
    }
    // Export, and any value the switch does not list, ends up here.
    return ReportDestination::Export;
}

// What goes out under a layout of that kind ("invoice", "purchase order"), and the column
// of the document's header that names its layout of that kind.
struct LayoutUse
{
    QString document;
    QString column;
};

LayoutUse layoutUse(const DocumentKind& kind, LayoutKind layoutKind)
{
    switch (layoutKind) {
    case LayoutKind::PurchaseOrder:
        return {QStringLiteral("purchase order"), QStringLiteral("POLayoutName")};
    case LayoutKind::DeliveryNote:
        return {QStringLiteral("delivery note"), QStringLiteral("DeliveryNoteLayoutName")};
    case LayoutKind::Invoice:
    case LayoutKind::Quotation:
        break;
    }
    // Invoice and Quotation layouts both use the kind's own name in lower case and the LayoutName
    // column.
    return {kind.name.toLower(), QStringLiteral("LayoutName")};
}

QString deed(DocumentOutput output)
{
    // The past-tense verb that the readability checks and layout lookups put into their messages.
    switch (output) {
    case DocumentOutput::Preview:
        return QStringLiteral("previewed");
    case DocumentOutput::PrintWithDialog:
    case DocumentOutput::Print:
        return QStringLiteral("printed");
    case DocumentOutput::Export:
        break;
    }
    return QStringLiteral("exported");
}

} // namespace

void OutputDocument(const DocumentKind& kind, const QString& documentKey, LayoutKind layoutKind,
                    DocumentOutput output, const QString& defaultFileName, QWidget* parent)
{
    // Part of a document never goes out as the document; nor is a file asked for in vain.
    if (!CheckDocumentReadable(kind.openKind, documentKey, deed(output)))
        return;
    // The layout the stored document names for what goes out: the editors save first.
    const LayoutUse use = layoutUse(kind, layoutKind);
    const DbResult<RecordSet> row = DocumentRecord(kind).readHeader(documentKey);
    if (!row) {
        ReportDocumentUnreadable(use.document, deed(output), QStringLiteral("it"), row.failure());
        return;
    }
    // When no header row exists, the layout is looked up with an empty name and the subject uses
    // defaultFileName as the ID.
    const bool stored = !row->isEmpty();
    const std::shared_ptr<PrintLayout> layout = DocumentLayout(
        layoutKind, stored ? row->text(use.column) : QString(), use.document, deed(output));
    if (!layout)
        return;
    ReportJob job;
    if (output == DocumentOutput::Export) {
        // The file dialog appears only after the layout resolved. An empty path means it was
        // cancelled, and nothing is written.
        job.exportPath = ShowExportFileDialog(parent, defaultFileName);
        if (job.exportPath.isEmpty())
            return;
    }
    job.reportName = kind.reportName;
    const QString id = stored ? row->text(kind.idField) : defaultFileName;
    // For an "Invoice" with ID 1001, its own layout gives "Invoice 1001", and a delivery note
    // layout gives "The delivery note of invoice 1001".
    job.subject =
        layoutKind == kind.layoutKind
            ? kind.name + QLatin1Char(' ') + id
            : QStringLiteral("The %1 of %2 %3").arg(use.document, kind.name.toLower(), id);
    job.prepare =
        DocumentPreparation(kind.prepareReport, documentKey, layout, use.document, deed(output));
    RunReport(job, destination(output), parent);
}

void RegisterDocumentOutputCommands(
    const QString& listWindow,
    const std::function<void(ListWindow& list, DocumentOutput output, bool byId)>& output)
{
    using Call = ListCommandRegistry::Call;
    // Two passes give names such as ProcessPreviewDocumentCommand and
    // ProcessPreviewDocumentByIDCommand, six in all.
    for (const bool byId : {false, true}) {
        const QString suffix =
            byId ? QStringLiteral("DocumentByIDCommand") : QStringLiteral("DocumentCommand");
        const auto add = [&](const QString& verb, auto kindOf) {
            ListCommandRegistry::registerOperation(
                QStringLiteral("Process") + verb + suffix,
                [output, kindOf, byId](ListWindow& list, const Call& call) {
                    output(list, kindOf(call), byId);
                },
                {listWindow});
        };
        add(QStringLiteral("Preview"), [](const Call&) { return DocumentOutput::Preview; });
        add(QStringLiteral("Print"), [](const Call& call) {
            return call.printerDialog ? DocumentOutput::PrintWithDialog : DocumentOutput::Print;
        });
        add(QStringLiteral("Export"), [](const Call&) { return DocumentOutput::Export; });
    }
}
