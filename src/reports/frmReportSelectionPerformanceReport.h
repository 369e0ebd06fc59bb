#pragma once

#include "ReportSelectionDialog.h"

// "Performance Report": Top or Bottom N of a kind of entry over the chosen
// period, brief or with the transactions in a chosen order.
class frmReportSelectionPerformanceReport : public ReportSelectionDialog
{
    Q_OBJECT
public:
    explicit frmReportSelectionPerformanceReport(QWidget* parent = nullptr);

    // The frame's controls under this dialog's own names.
    QGroupBox*& fmePerformanceReport = m_frame;
    QComboBox* cboPerformanceReportTopBottom = nullptr;
    QComboBox* cboPerformanceReportEntryNumber = nullptr;
    QComboBox* cboPerformanceReportType = nullptr;
    QComboBox*& cboPerformanceReportTimeSpanType = m_criterion;
    QComboBox*& cboPerformanceReportTypePeriod = m_periodList;
    QDateEdit*& dtpPerformanceReportStartDate = m_startDate;
    QLabel*& lblPerformanceReportAnd = m_andLabel;
    QDateEdit*& dtpPerformanceReportEndDate = m_endDate;
    QLabel*& lblPerformanceReportSortedBy = m_sortLabel;
    QComboBox*& cboPerformanceReportSortBy = m_sortBy;

private:
    void kindChosen();
    void produce(const Period& period, bool preview) override;
};
