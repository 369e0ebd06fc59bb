/*
 * Supplies the shared body of the report dialogs. The constructor sizes the dialog and makes its
 * criteria frame; a subclass adds its own criteria and then calls addPeriodAndDetail, which adds
 * the period, detail and sort controls and the buttons, fills the lists and wires the signals. The
 * first showing fits the texts and names the controls. Preview and Print both go through run,
 * which checks the dates, builds a Period and passes it to the subclass's produce before closing
 * the dialog.
 */
#include "ReportSelectionDialog.h"

#include "AppGlobals.h"
#include "ControlFillers.h"
#include "ControlPartNames.h"
#include "DateBoxes.h"
#include "DateText.h"
#include "ReportDialogParts.h"
#include "ReportPeriod.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using P = ReportDialogParts;

ReportSelectionDialog::ReportSelectionDialog(const QString& word, const QString& title,
                                             QWidget* parent)
    : QDialog(parent), m_word(word)
{
    // Each dialog gets its own object name from its word: "SalesReport" gives
    // "frmReportSelectionSalesReport".
    setObjectName(QStringLiteral("frmReportSelection") + word);
    setWindowTitle(title);
    // The frame spans from 120 to 2295 twips down. That leaves the lower 705 twips of the
    // 3000-twip dialog for the etched line and the buttons.
    P::setFixedTwipsSize(this, 8100, 3000);
    m_frame = P::frame(this, QStringLiteral("fme") + word, title + QStringLiteral(" Generation"),
                       {120, 120, 7815, 2175});
}

void ReportSelectionDialog::addPeriodAndDetail(const Places& places)
{
    QWidget* f = m_frame;
    const QString& w = m_word;
    // Only the criterion list takes its name from places; the other controls are named from the
    // word, or get fixed names.
    m_criterion =
        P::comboBox(f, places.criterionName, QStringLiteral("Report period"), places.criterion);
    m_periodList = P::comboBox(f, QStringLiteral("cbo%1TypePeriod").arg(w),
                               QStringLiteral("Period"), places.periodList);
    m_startDate = P::datePicker(f, QStringLiteral("dtp%1StartDate").arg(w),
                                QStringLiteral("Start date"), places.startDate);
    m_andLabel =
        P::label(f, QStringLiteral("lbl%1And").arg(w), QStringLiteral("and"), places.andLabel);
    m_endDate = P::datePicker(f, QStringLiteral("dtp%1EndDate").arg(w), QStringLiteral("End date"),
                              places.endDate);
    // The detail box and the sort direction list keep fixed names with no word in them, so they
    // are named alike in every report dialog.
    chkGenerateDetailedReport = P::checkBox(f, QStringLiteral("chkGenerateDetailedReport"),
                                            QStringLiteral("Include transaction detail"),
                                            {120, places.detailTop, 6015, 255});
    QLabel* sortLabel = P::label(f, QStringLiteral("lbl%1SortedBy").arg(w),
                                 QStringLiteral("Sort in-group data in transaction detail by"),
                                 {120, places.sortLabelTop, 6000, 255});
    m_sortBy =
        P::comboBox(f, QStringLiteral("cbo%1SortBy").arg(w), QStringLiteral("Sort transactions by"),
                    {120, places.sortTop, 1935, 300});
    sortLabel->setBuddy(m_sortBy);
    cboReportSortDirection =
        P::comboBox(f, QStringLiteral("cboReportSortDirection"), QStringLiteral("Sort direction"),
                    {2160, places.sortTop, 1935, 300});

    // The buttons belong to the dialog, not the frame. Their top of 2520 twips puts them below the
    // frame's bottom at 2295 and below the lines at 2400 and 2415.
    cmdPreviewReport = P::button(this, QStringLiteral("cmdPreviewReport"),
                                 QStringLiteral("Pre&view Report"), {3000, 2520, 1575, 375});
    cmdPrintReport = P::button(this, QStringLiteral("cmdPrintReport"),
                               QStringLiteral("&Print Report"), {4680, 2520, 1575, 375});
    cmdClose = P::button(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"),
                         {6360, 2520, 1575, 375});
    // The black and white lines lie 15 twips apart and together draw the etched line.
    lneBlack = P::separator(this, QStringLiteral("lneBlack"), 2400, true);
    lneWhite = P::separator(this, QStringLiteral("lneWhite"), 2415, false);

    m_criterion->addItems(ReportPeriod::criteria());
    m_periodList->addItems(ReportPeriod::periodNames());
    // The direction list is filled from the settings rows whose ComboxCategory is
    // "ReportSortDirection"; descending() later reads the chosen entry.
    FillComboBoxFromTable(cboReportSortDirection, MainConnection(),
                          QStringLiteral("tblSettings_Combox"), QStringLiteral("ComboxCategory"),
                          QStringLiteral("ReportSortDirection"), QStringLiteral("ComboxItem"),
                          true);
    // Both pickers start at today, so "on" and "between" begin as a one-day period.
    m_startDate->setDate(QDate::currentDate());
    m_endDate->setDate(QDate::currentDate());
    // These two calls set the starting state by hand, because the signals connected below fire
    // only on later changes.
    showCriterion();
    enableSortLists();

    connect(m_criterion, &QComboBox::currentIndexChanged, this,
            &ReportSelectionDialog::showCriterion);
    connect(chkGenerateDetailedReport, &QCheckBox::toggled, this,
            &ReportSelectionDialog::enableSortLists);
    connect(cmdPreviewReport, &QPushButton::clicked, this, [this] { run(true); });
    connect(cmdPrintReport, &QPushButton::clicked, this, [this] { run(false); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

// The fitting runs each time the dialog goes from hidden to shown, not on hiding or on a repeated
// show while visible.
void ReportSelectionDialog::setVisible(bool visible)
{
    // Once the lists are filled, before the dialog shows: room for their longest entries,
    // and the controls named by their captions.
    if (visible && !isVisible()) {
        ReportDialogParts::fitTexts(this, m_frame);
        NameControlsByCaptions(this);
    }
    QDialog::setVisible(visible);
}

QString ReportSelectionDialog::sortField() const
{
    // Gives the field name behind the chosen sort entry; PrepareSalesReport ignores it when the
    // report has no such column.
    return GetSelectedSettingFieldName(m_sortBy);
}

bool ReportSelectionDialog::descending() const
{
    return P::isDescending(cboReportSortDirection);
}

bool ReportSelectionDialog::detailed() const
{
    return chkGenerateDetailedReport->isChecked();
}

void ReportSelectionDialog::showCriterion()
{
    P::showCriterion(m_criterion->currentText(), m_periodList, m_startDate, m_andLabel, m_endDate);
}

void ReportSelectionDialog::enableSortLists()
{
    // The two sort lists are enabled only while the detail box is checked, since only the
    // transaction detail uses an order.
    m_sortBy->setEnabled(detailed());
    cboReportSortDirection->setEnabled(detailed());
}

void ReportSelectionDialog::run(bool preview)
{
    // When a date box holds no date, nothing is produced and the dialog stays open.
    if (!DateBoxesHoldDates(this))
        return;
    // The text is lowercased, so the comparisons below do not depend on the case used in the
    // criteria list.
    const QString criterion = m_criterion->currentText().toLower();
    // The default is "between": both dates come from the pickers, and word stays empty.
    Period period{QString(), DateText::fromDate(m_startDate->date()),
                  DateText::fromDate(m_endDate->date())};
    // For "for", the end picker is ignored: the period ends today and starts daysBack days
    // earlier. For "This Week" that is 6 days before today.
    if (criterion == QLatin1String("for")) {
        period.word = m_periodList->currentText();
        period.end = DateText::fromDate(QDate::currentDate());
        period.start = ReportPeriod::startDate(period.word, period.end);
    } else if (criterion == QLatin1String("on")) {
        // For "on", only the start picker counts, and the period is that single day.
        period.end = period.start;
    }
    // A refused range, such as a reversed "between" or an empty start from an unknown period name,
    // returns here with the dialog still open.
    if (!ReportPeriod::checkRange(period.start, period.end))
        return;
    // produce returns nothing, so the dialog closes whatever the outcome of the report.
    produce(period, preview);
    accept();
}
