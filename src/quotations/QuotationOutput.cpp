/*
 * Sends one stored quotation out through the crpQuotationProductDetails report. For export the
 * target path is asked for first, and an empty answer ends the call before anything else happens.
 * A report preview window is then made to hold the report instance, which is filled for the
 * quotation key and layout. The window is either shown modeless for preview, or used to print or
 * export and then unloaded.
 */
#include "QuotationOutput.h"

#include "AppGlobals.h"
#include "BusyPointer.h"
#include "DocumentReports.h"
#include "FileDialogs.h"
#include "ReportOutput.h"
#include "WindowRegistry.h"
#include "frmReportPreview.h"

void OutputQuotation(const QString& quotationKey, const std::shared_ptr<PrintLayout>& layout,
                     QuotationOutput output, const QString& defaultFileName, QWidget* parent)
{
    QString path;
    if (output == QuotationOutput::Export) {
        path = ShowExportFileDialog(parent, defaultFileName);
        if (path.isEmpty())
            return;
    }
    BusyPointer busy;
    const QString report = QStringLiteral("crpQuotationProductDetails");
    if (output != QuotationOutput::Export)
        AppGlobals::CurrentReportName = report;
    // Only a preview window is made without a parent. Print and export windows stay under parent
    // and are unloaded at the end of this call.
    auto* window = new frmReportPreview(output == QuotationOutput::Preview ? nullptr : parent);
    ReportInstance* instance = window->instance(report);
    if (!instance) {
        // The busy pointer is released before the failure message is shown, and the unusable
        // window is unloaded before returning.
        busy.release();
        ShowReportFailure(QStringLiteral("The report %1 cannot be loaded.").arg(report),
                          window->instanceError(report));
        WindowRegistry::unload(window);
        return;
    }
    PrepareQuotationReport(*instance, quotationKey, layout);
    busy.release();
    switch (output) {
    case QuotationOutput::Preview:
        window->showModeless();
        return;
    case QuotationOutput::PrintWithDialog:
    case QuotationOutput::Print:
        PrintReport(*instance, output == QuotationOutput::PrintWithDialog, parent);
        break;
    case QuotationOutput::Export:
        ExportReportToFile(*instance, path);
        break;
    }
    WindowRegistry::unload(window);
}
