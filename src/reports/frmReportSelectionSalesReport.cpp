/*
 * Builds the sales report's selection dialog from the shared period and detail controls alone. Its
 * sort list is loaded from the SalesReportSortOrder settings category, and produce passes the
 * chosen period, sort and detail to GenerateSalesReport.
 */
#include "frmReportSelectionSalesReport.h"

#include "ControlFillers.h"
#include "SalesReport.h"

frmReportSelectionSalesReport::frmReportSelectionSalesReport(QWidget* parent)
    : ReportSelectionDialog(QStringLiteral("SalesReport"), QStringLiteral("Sales Report"), parent)
{
    addPeriodAndDetail({QStringLiteral("cboSalesReportType"),
                        {120, 360, 1095, 315},
                        {1440, 360, 1935, 315},
                        {1440, 360, 1935, 315},
                        {3720, 405, 600, 255},
                        {4440, 360, 1935, 315},
                        840,
                        1320,
                        1560});
    FillComboBoxFromSettings(sortBy(), QStringLiteral("SalesReportSortOrder"));
}

void frmReportSelectionSalesReport::produce(const Period& period, bool preview)
{
    // Unlike the performance report, this passes period.word along with the start and end.
    GenerateSalesReport(period.word, period.start, period.end, sortField(), descending(),
                        detailed(), preview, false, this);
}
