/*
 * Binds operation names in the list windows' command registry to the listing reports, the
 * current-list print and export, web pages, manual, log and wizard actions. Each handler receives
 * the list window and the call that triggered it. Print and export read the list's kind, record
 * source and chosen sort field from that window; most other handlers ignore it.
 */
#include "ReportCommands.h"

#include "AppGlobals.h"
#include "ControlFillers.h"
#include "DataControl.h"
#include "ListCommandRegistry.h"
#include "ListWindow.h"
#include "ListingReports.h"
#include "OptionsRecord.h"
#include "SharedCommands.h"

namespace {

using Call = ListCommandRegistry::Call;

// Window names passed with the print and export operations, covering the product, supplier,
// salesperson and customer lists; the invoice and quotation lists are not among them.
const QStringList kMasterLists = {
    QStringLiteral("frmProductList"), QStringLiteral("frmSupplierList"),
    QStringLiteral("frmSalesPersonList"), QStringLiteral("frmCustomerList")};

// The lambda keeps the pointer to the target string, not its value, so each run dereferences it
// and sees whatever start-up assigned after registration; the open function's bool result is
// discarded.
void registerShell(const QString& operation, bool (*open)(QWidget*, const QString&),
                   const QString* target)
{
    ListCommandRegistry::registerOperation(
        operation, [open, target](ListWindow& list, const Call&) { open(&list, *target); });
}

} // namespace

void RegisterReportCommands()
{
    // The report is picked from the call's command text; the window itself is not used.
    ListCommandRegistry::registerOperation(
        QStringLiteral("PrintListingReport"),
        [](ListWindow&, const Call& call) { PrintListingReport(call.command); });

    ListCommandRegistry::registerOperation(
        QStringLiteral("ProcessPrintListCommand"),
        [](ListWindow& list, const Call& call) {
            // Record source and sort field are read when the command runs, so the output follows
            // the rows and order the grid has at that moment; the preview and printer-dialog flags
            // come from the call as given.
            PrintCurrentList(list.definition().kind, call.listStatus,
                             list.dataControl()->recordSource(),
                             GetSelectedSettingFieldName(list.sortBox()), call.preview,
                             call.printerDialog, &list);
        },
        kMasterLists);
    ListCommandRegistry::registerOperation(
        QStringLiteral("ProcessExportListCommand"),
        [](ListWindow& list, const Call& call) {
            // Same inputs as printing, without the preview and printer-dialog flags.
            ExportCurrentList(list.definition().kind, call.listStatus,
                              list.dataControl()->recordSource(),
                              GetSelectedSettingFieldName(list.sortBox()), &list);
        },
        kMasterLists);

    // The targets are read when the command runs: start-up sets them after this.
    registerShell(QStringLiteral("OpenFeedbackPage"), OpenFeedbackPage,
                  &AppGlobals::ContactPageAddress);
    registerShell(QStringLiteral("OpenHomePage"), OpenHomePage, &AppGlobals::HomePageAddress);
    registerShell(QStringLiteral("OpenProductUpdatePage"), OpenProductUpdatePage,
                  &AppGlobals::ProductUpdatePageAddress);
    registerShell(QStringLiteral("OpenTechnicalSupportPage"), OpenTechnicalSupportPage,
                  &AppGlobals::SupportPageAddress);
    registerShell(QStringLiteral("OpenUserManual"), OpenUserManual, &AppGlobals::UserManualPath);
    registerShell(QStringLiteral("OpenImportErrorLog"), OpenImportErrorLog,
                  &AppGlobals::ImportErrorLogPath);

    // The wizards take no list state; both window and call are ignored.
    ListCommandRegistry::registerOperation(QStringLiteral("OpenArchiveWizard"),
                                           [](ListWindow&, const Call&) { OpenArchiveWizard(); });
    ListCommandRegistry::registerOperation(QStringLiteral("OpenImportWizard"),
                                           [](ListWindow&, const Call&) { OpenImportWizard(); });
}
