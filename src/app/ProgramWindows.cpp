/*
 * Collects every window and report registration into one call, and builds the start-up hooks that
 * hand the core two functions from the layers above it, the currency-list loader and the start
 * list.
 */
#include "ProgramWindows.h"

#include "AnalysisReports.h"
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
#include "SupplierWindows.h"

void RegisterProgramWindows()
{
    // Report definitions and report commands are registered before any window; the other windows
    // follow in a fixed sequence.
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
}

StartUpHooks programStartUpHooks()
{
    StartUpHooks hooks;
    // Start-up calls these through the hooks; main runs RunStartUp only after
    // RegisterProgramWindows.
    hooks.loadCurrencyList = LoadCurrencyNameList;
    hooks.showList = ShowStartList;
    return hooks;
}
