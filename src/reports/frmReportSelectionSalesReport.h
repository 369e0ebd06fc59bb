#pragma once

#include "ReportSelectionDialog.h"

// "Sales Report": the totals of the chosen period, optionally followed by
// its transactions.
class frmReportSelectionSalesReport : public ReportSelectionDialog
{
    Q_OBJECT
public:
    explicit frmReportSelectionSalesReport(QWidget* parent = nullptr);

    // The frame's controls under this dialog's own names.
    QGroupBox*& fmeSalesReport = m_frame;
    QComboBox*& cboSalesReportType = m_criterion;
    QComboBox*& cboSalesReportTypePeriod = m_periodList;
    QDateEdit*& dtpSalesReportStartDate = m_startDate;
    QLabel*& lblSalesReportAnd = m_andLabel;
    QDateEdit*& dtpSalesReportEndDate = m_endDate;
    QLabel*& lblSalesReportSortedBy = m_sortLabel;
    QComboBox*& cboSalesReportSortBy = m_sortBy;

private:
    void produce(const Period& period, bool preview) override;
};
