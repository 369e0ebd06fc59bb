#pragma once

#include "ReportSelectionDialog.h"

// "Sales Report": the totals of the chosen period, optionally followed by
// its transactions.
class frmReportSelectionSalesReport : public ReportSelectionDialog
{
    Q_OBJECT
public:
    explicit frmReportSelectionSalesReport(QWidget* parent = nullptr);

private:
    void produce(const Period& period, bool preview) override;
};
