#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

// "Sales Report": the period, whether the transactions are included and
// their order; Preview and Print produce the report and close the dialog.
// A "between" range whose start is after its end is refused and the dialog
// stays open for a correction.
class frmReportSelectionSalesReport : public QDialog
{
    Q_OBJECT
public:
    explicit frmReportSelectionSalesReport(QWidget* parent = nullptr);

    QGroupBox* fmeSalesReport = nullptr;
    QComboBox* cboSalesReportType = nullptr;
    QComboBox* cboSalesReportTypePeriod = nullptr;
    QDateEdit* dtpSalesReportStartDate = nullptr;
    QLabel* lblSalesReportAnd = nullptr;
    QDateEdit* dtpSalesReportEndDate = nullptr;
    QCheckBox* chkGenerateDetailedReport = nullptr;
    QLabel* lblSalesReportSortedBy = nullptr;
    QComboBox* cboSalesReportSortBy = nullptr;
    QComboBox* cboReportSortDirection = nullptr;
    QPushButton* cmdPreviewReport = nullptr;
    QPushButton* cmdPrintReport = nullptr;
    QPushButton* cmdClose = nullptr;
    QFrame* lneBlack = nullptr;
    QFrame* lneWhite = nullptr;

private:
    void showCriterion();
    void enableSortLists();
    void produce(bool preview);
};
