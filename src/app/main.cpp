#include "AnalysisReports.h"
#include "AppGlobals.h"
#include "CurrencyList.h"
#include "CustomerAndSalesPersonPickers.h"
#include "CustomerAndSalesPersonWindows.h"
#include "HistoryWindows.h"
#include "ImportAndArchiveWindows.h"
#include "InvoiceListOutput.h"
#include "InvoiceWindows.h"
#include "LayoutEditorWindows.h"
#include "ListWindows.h"
#include "ProductWindows.h"
#include "QuotationWindows.h"
#include "ReportCommands.h"
#include "ReportOutput.h"
#include "SearchWindows.h"
#include "SettingsWindows.h"
#include "StartUp.h"
#include "SupplierWindows.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(AppGlobals::applicationTitle());
    QApplication::setApplicationDisplayName(AppGlobals::applicationTitle());
    QApplication::setApplicationVersion(AppGlobals::ProgramVersion);

    RegisterReportDefinitions();
    RegisterReportCommands();
    RegisterSettingsWindows();
    RegisterImportAndArchiveWindows();
    RegisterCustomerAndSalesPersonWindows();
    RegisterCustomerAndSalesPersonPickers();
    RegisterSupplierWindows();
    RegisterProductWindows();
    RegisterInvoiceWindows();
    RegisterInvoiceListOutput();
    RegisterQuotationWindows();
    RegisterSearchWindows();
    RegisterHistoryWindows();
    RegisterAnalysisReports();
    RegisterLayoutEditor();
    RegisterListWindows();

    StartUpHooks hooks;
    hooks.loadCurrencyList = LoadCurrencyNameList;
    hooks.showList = ShowStartList;
    if (!RunStartUp(hooks))
        return 1;
    return QApplication::exec();
}
