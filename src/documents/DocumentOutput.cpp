#include "DocumentOutput.h"

#include "DocumentKind.h"
#include "FileDialogs.h"
#include "ReportRun.h"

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

} // namespace

void OutputDocument(const DocumentKind& kind, const QString& documentKey,
                    const std::shared_ptr<PrintLayout>& layout, DocumentOutput output,
                    const QString& defaultFileName, QWidget* parent)
{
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
