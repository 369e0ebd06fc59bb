#pragma once

#include <QDialog>
#include <QRect>
#include <QString>

class DateBox;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

// The frame of the report dialogs: a frame of criteria, the report period
// ("for" a named period, "on" a day, "between" two days), whether the
// transactions are included and their order, and Preview, Print and Close
// below an etched line. Preview and Print produce the report and close the
// dialog; a "between" range whose start is after its end is refused and the
// dialog stays open for a correction.
class ReportSelectionDialog : public QDialog
{
    Q_OBJECT
public:
    QCheckBox* chkGenerateDetailedReport = nullptr;
    QComboBox* cboReportSortDirection = nullptr;
    QPushButton* cmdPreviewReport = nullptr;
    QPushButton* cmdPrintReport = nullptr;
    QPushButton* cmdClose = nullptr;
    QFrame* lneBlack = nullptr;
    QFrame* lneWhite = nullptr;

    // The frame of criteria and its period and order controls, which each
    // dialog names after its word (fmeSalesReport, cboSalesReportType ...).
    QGroupBox* criteriaFrame() const { return m_frame; }
    QComboBox* criterion() const { return m_criterion; }
    QComboBox* periodList() const { return m_periodList; }
    DateBox* startDate() const { return m_startDate; }
    QLabel* andLabel() const { return m_andLabel; }
    DateBox* endDate() const { return m_endDate; }
    QComboBox* sortBy() const { return m_sortBy; }

    void setVisible(bool visible) override;

protected:
    // Controls are named after word ("SalesReport"): fme<word>, lbl<word>And ...
    ReportSelectionDialog(const QString& word, const QString& title, QWidget* parent);

    // Where the period and detail controls stand in the frame, in twips.
    struct Places
    {
        QString criterionName;
        QRect criterion;
        QRect periodList;
        QRect startDate;
        QRect andLabel;
        QRect endDate;
        int detailTop;
        int sortLabelTop;
        int sortTop;
    };
    // Adds the period and detail controls after the dialog's own criteria,
    // then the buttons, and wires them.
    void addPeriodAndDetail(const Places& places);

    // The period chosen: dates as "yyyy/mm/dd"; the word of a named period,
    // "" for a day or a range.
    struct Period
    {
        QString word;
        QString start;
        QString end;
    };
    // Produces the report; the dialog closes afterwards.
    virtual void produce(const Period& period, bool preview) = 0;

    // The chosen transaction order.
    QString sortField() const;
    bool descending() const;
    bool detailed() const;

private:
    void showCriterion();
    void enableSortLists();
    void run(bool preview);

    QGroupBox* m_frame = nullptr;
    QComboBox* m_criterion = nullptr;
    QComboBox* m_periodList = nullptr;
    DateBox* m_startDate = nullptr;
    QLabel* m_andLabel = nullptr;
    DateBox* m_endDate = nullptr;
    QComboBox* m_sortBy = nullptr;
    QString m_word;
};
