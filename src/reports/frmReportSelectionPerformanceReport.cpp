/*
 * Builds the performance report's selection dialog: three combo boxes of its own (top or bottom,
 * number of entries, kind of entry ranked) go in the criteria frame ahead of the shared period and
 * detail controls, and produce passes every choice to GeneratePerformanceReport. Choosing a kind
 * refills the sort list from that kind's settings category, and a Date or Month kind also puts the
 * criterion box back on its first entry. The constructor fills all the lists and runs kindChosen
 * once before connecting it.
 */
#include "frmReportSelectionPerformanceReport.h"

#include "ControlFillers.h"
#include "PerformanceReport.h"
#include "ReportDialogParts.h"

#include <QComboBox>
#include <QGroupBox>

frmReportSelectionPerformanceReport::frmReportSelectionPerformanceReport(QWidget* parent)
    : ReportSelectionDialog(QStringLiteral("PerformanceReport"),
                            QStringLiteral("Performance Report"), parent)
{
    using P = ReportDialogParts;
    QWidget* f = criteriaFrame();
    cboPerformanceReportTopBottom =
        P::comboBox(f, QStringLiteral("cboPerformanceReportTopBottom"),
                    QStringLiteral("Top or bottom"), {120, 360, 1095, 300});
    cboPerformanceReportEntryNumber =
        P::comboBox(f, QStringLiteral("cboPerformanceReportEntryNumber"),
                    QStringLiteral("Number of entries"), {1320, 360, 615, 300});
    cboPerformanceReportType =
        P::comboBox(f, QStringLiteral("cboPerformanceReportType"), QStringLiteral("Entries ranked"),
                    {2040, 360, 1935, 300});
    // The shared period and detail controls are added here, before the code below fills sortBy()
    // and kindChosen() sets criterion().
    addPeriodAndDetail({QStringLiteral("cboPerformanceReportTimeSpanType"),
                        {4080, 360, 1095, 300},
                        {5280, 360, 1935, 300},
                        {120, 840, 1935, 315},
                        {2160, 870, 300, 255},
                        {2520, 840, 1935, 315},
                        1200,
                        1560,
                        1800});

    cboPerformanceReportTopBottom->addItems({QStringLiteral("Top"), QStringLiteral("Bottom")});
    // The entry counts run from 1 up to kMaxPerformanceEntries, so produce can read the chosen
    // text back as a whole number.
    FillComboBoxWithNumberRange(cboPerformanceReportEntryNumber, 1, kMaxPerformanceEntries, true);
    int kindCount = 0;
    // kindCount starts at 0, so if no kinds come back the loop below adds nothing.
    const PerformanceKindInfo* kinds = performanceKinds(&kindCount);
    // The sort list is as wide as the widest entry of any kind, so it never moves.
    QStringList sortEntries;
    // Each kind's sort category is loaded into sortBy() only to gather its texts; kindChosen()
    // clears the box again afterwards.
    for (int i = 0; i < kindCount; ++i) {
        cboPerformanceReportType->addItem(QLatin1String(kinds[i].kindText));
        FillComboBoxFromSettings(sortBy(), QLatin1String(kinds[i].sortCategory));
        for (int entry = 0; entry < sortBy()->count(); ++entry)
            sortEntries << sortBy()->itemText(entry);
    }
    // The width is reserved from the texts of every kind together, so switching kinds never
    // resizes the box.
    P::reserveWidth(sortBy(), sortEntries);
    // This runs once by hand for the kind shown first. The connection is made only afterwards, so
    // adding items during the fill never calls kindChosen() halfway through.
    kindChosen();
    connect(cboPerformanceReportType, &QComboBox::currentIndexChanged, this,
            &frmReportSelectionPerformanceReport::kindChosen);
}

void frmReportSelectionPerformanceReport::kindChosen()
{
    // The kind is looked up by its shown text. If no kind matches, the sort list is only cleared
    // and is left empty.
    const PerformanceKindInfo* kind = performanceKind(cboPerformanceReportType->currentText());
    // Ranking days or months within one day makes no sense: back to a named period.
    if (kind && (kind->kind == PerformanceKind::Date || kind->kind == PerformanceKind::Month))
        criterion()->setCurrentIndex(0);
    // The list is cleared before each fill, so it holds the chosen kind's sort entries and nothing
    // else.
    sortBy()->clear();
    if (kind)
        FillComboBoxFromSettings(sortBy(), QLatin1String(kind->sortCategory));
}

void frmReportSelectionPerformanceReport::produce(const Period& period, bool preview)
{
    // The period is passed as its start and end only.
    GeneratePerformanceReport(cboPerformanceReportTopBottom->currentText(),
                              cboPerformanceReportEntryNumber->currentText().toInt(),
                              cboPerformanceReportType->currentText(), period.start, period.end,
                              sortField(), descending(), detailed(), preview, false, this);
}
