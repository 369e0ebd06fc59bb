#pragma once

// Registers the factories of the sales and performance report dialogs
// (frmReportSelectionSalesReport, frmReportSelectionPerformanceReport), which
// the lists' "Sales Report..." and "Performance Report..." commands open
// modal. Call before the first list window is made.
void RegisterAnalysisReports();
