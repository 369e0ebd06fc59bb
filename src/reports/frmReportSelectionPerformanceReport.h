#pragma once

#include "ReportSelectionDialog.h"

// "Performance Report": Top or Bottom N of a kind of entry over the chosen
// period, brief or with the transactions in a chosen order.
class frmReportSelectionPerformanceReport : public ReportSelectionDialog
{
    Q_OBJECT
public:
    explicit frmReportSelectionPerformanceReport(QWidget* parent = nullptr);

    // The criteria of its own, before the period.
    QComboBox* cboPerformanceReportTopBottom = nullptr;
    QComboBox* cboPerformanceReportEntryNumber = nullptr;
    QComboBox* cboPerformanceReportType = nullptr;

private:
    void kindChosen();
    void produce(const Period& period, bool preview) override;
};
