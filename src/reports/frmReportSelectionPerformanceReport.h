#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

// "Performance Report": Top or Bottom N of a kind of entry over a period,
// brief or with the transactions in a chosen order; Preview and Print produce
// the report and close the dialog. A "between" range whose start is after
// its end is refused and the dialog stays open for a correction.
class frmReportSelectionPerformanceReport : public QDialog
{
    Q_OBJECT
public:
    explicit frmReportSelectionPerformanceReport(QWidget* parent = nullptr);

    QGroupBox* fmePerformanceReport = nullptr;
    QComboBox* cboPerformanceReportTopBottom = nullptr;
    QComboBox* cboPerformanceReportEntryNumber = nullptr;
    QComboBox* cboPerformanceReportType = nullptr;
    QComboBox* cboPerformanceReportTimeSpanType = nullptr;
    QComboBox* cboPerformanceReportTypePeriod = nullptr;
    QDateEdit* dtpPerformanceReportStartDate = nullptr;
    QLabel* lblPerformanceReportAnd = nullptr;
    QDateEdit* dtpPerformanceReportEndDate = nullptr;
    QCheckBox* chkGenerateDetailedReport = nullptr;
    QLabel* lblPerformanceReportSortedBy = nullptr;
    QComboBox* cboPerformanceReportSortBy = nullptr;
    QComboBox* cboReportSortDirection = nullptr;
    QPushButton* cmdPreviewReport = nullptr;
    QPushButton* cmdPrintReport = nullptr;
    QPushButton* cmdClose = nullptr;
    QFrame* lneBlack = nullptr;
    QFrame* lneWhite = nullptr;

private:
    void kindChosen();
    void showCriterion();
    void enableSortLists();
    void produce(bool preview);
};
