#include "DocumentOutput.h"

#include "AppGlobals.h"
#include "BusyPointer.h"
#include "DocumentKind.h"
#include "FileDialogs.h"
#include "ReportOutput.h"
#include "WindowRegistry.h"
#include "frmReportPreview.h"

void OutputDocument(const DocumentKind& kind, const QString& documentKey,
                    const std::shared_ptr<PrintLayout>& layout, DocumentOutput output,
                    const QString& defaultFileName, QWidget* parent)
{
    QString path;
    if (output == DocumentOutput::Export) {
        path = ShowExportFileDialog(parent, defaultFileName);
        if (path.isEmpty())
            return;
    }
    BusyPointer busy;
    const QString& report = kind.reportName;
    if (output != DocumentOutput::Export)
        AppGlobals::CurrentReportName = report;
    auto* window = new frmReportPreview(output == DocumentOutput::Preview ? nullptr : parent);
    ReportInstance* instance = window->instance(report);
    if (!instance) {
        busy.release();
        ShowReportFailure(QStringLiteral("The report %1 cannot be loaded.").arg(report),
                          window->instanceError(report));
        WindowRegistry::unload(window);
        return;
    }
    kind.prepareReport(*instance, documentKey, layout);
    busy.release();
    switch (output) {
    case DocumentOutput::Preview:
        window->showModeless();
        return;
    case DocumentOutput::PrintWithDialog:
    case DocumentOutput::Print:
        PrintReport(*instance, output == DocumentOutput::PrintWithDialog, parent);
        break;
    case DocumentOutput::Export:
        ExportReportToFile(*instance, path);
        break;
    }
    WindowRegistry::unload(window);
}
