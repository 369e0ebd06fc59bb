#include "DocumentOutput.h"

#include "DocumentKind.h"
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
    return ReportDestination::Export;
}

QString deed(DocumentOutput output)
{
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

void OutputDocument(const DocumentKind& kind, const QString& documentKey,
                    const std::shared_ptr<PrintLayout>& layout, DocumentOutput output,
                    const QString& defaultFileName, QWidget* parent)
{
    // Part of a document never goes out as the document; nor is a file asked for in vain.
    if (!CheckDocumentReadable(kind.openKind, documentKey, deed(output)))
        return;
    ReportJob job;
    if (output == DocumentOutput::Export) {
        job.exportPath = ShowExportFileDialog(parent, defaultFileName);
        if (job.exportPath.isEmpty())
            return;
    }
    job.reportName = kind.reportName;
    job.prepare = [&](ReportInstance& report) {
        kind.prepareReport(report, documentKey, layout);
        return QString();
    };
    RunReport(job, destination(output), parent);
}

void RegisterDocumentOutputCommands(
    const QString& listWindow,
    const std::function<void(ListWindow& list, DocumentOutput output, bool byId)>& output)
{
    using Call = ListCommandRegistry::Call;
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
