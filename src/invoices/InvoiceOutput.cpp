/*
 * Turns one stored invoice into a preview, a printout or a file through the crpInvoiceBrief
 * report, which a report preview window hosts. Export asks for the path first, before the busy
 * pointer or any window exists. Every path except Preview ends by unloading that window; Preview
 * keeps it open as the viewer.
 */
#include "InvoiceOutput.h"

#include "AppGlobals.h"
#include "BusyPointer.h"
#include "DocumentReports.h"
#include "FileDialogs.h"
#include "ReportOutput.h"
#include "WindowRegistry.h"
#include "frmReportPreview.h"

void OutputInvoice(const QString& invoiceKey, const std::shared_ptr<PrintLayout>& layout,
                   InvoiceOutput output, const QString& defaultFileName, QWidget* parent)
{
    QString path;
    if (output == InvoiceOutput::Export) {
        path = ShowExportFileDialog(parent, defaultFileName);
        if (path.isEmpty())
            return;
    }
    BusyPointer busy;
    const QString report = QStringLiteral("crpInvoiceBrief");
    // Only a preview or a print records the current report name; an export leaves the previous
    // name in AppGlobals.
    if (output != InvoiceOutput::Export)
        AppGlobals::CurrentReportName = report;
    // A preview window gets no parent so it can stay open on its own; print and export hosts are
    // parented to the caller.
    auto* window = new frmReportPreview(output == InvoiceOutput::Preview ? nullptr : parent);
    ReportInstance* instance = window->instance(report);
    if (!instance) {
        // The busy pointer is released before the failure message so the wait cursor is not shown
        // over it.
        busy.release();
        ShowReportFailure(QStringLiteral("The report %1 cannot be loaded.").arg(report),
                          window->instanceError(report));
        WindowRegistry::unload(window);
        return;
    }
    PrepareInvoiceReport(*instance, invoiceKey, layout);
    busy.release();
    switch (output) {
    case InvoiceOutput::Preview:
        window->showModeless();
        return;
    case InvoiceOutput::PrintWithDialog:
    case InvoiceOutput::Print:
        PrintReport(*instance, output == InvoiceOutput::PrintWithDialog, parent);
        break;
    case InvoiceOutput::Export:
        ExportReportToFile(*instance, path);
        break;
    }
    WindowRegistry::unload(window);
}
