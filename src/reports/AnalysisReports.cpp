#include "AnalysisReports.h"

#include "WindowRegistry.h"
#include "frmReportSelectionSalesReport.h"

void RegisterAnalysisReports()
{
    WindowRegistry::registerFactory(QStringLiteral("frmReportSelectionSalesReport"),
                                    [] { return new frmReportSelectionSalesReport; });
}
