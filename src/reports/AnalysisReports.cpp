/*
 * Registers with WindowRegistry, under each dialog's class name, a factory that makes a new sales
 * or performance report selection dialog.
 */
#include "AnalysisReports.h"

#include "WindowRegistry.h"
#include "frmReportSelectionPerformanceReport.h"
#include "frmReportSelectionSalesReport.h"

void RegisterAnalysisReports()
{
    WindowRegistry::registerFactory(QStringLiteral("frmReportSelectionSalesReport"),
                                    [] { return new frmReportSelectionSalesReport; });
    WindowRegistry::registerFactory(QStringLiteral("frmReportSelectionPerformanceReport"),
                                    [] { return new frmReportSelectionPerformanceReport; });
}
