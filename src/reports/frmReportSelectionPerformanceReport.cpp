#include "frmReportSelectionPerformanceReport.h"

#include "AppGlobals.h"
#include "ControlFillers.h"
#include "DateText.h"
#include "OptionsRecord.h"
#include "PerformanceReport.h"
#include "ReportDialogParts.h"
#include "ReportPeriod.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

frmReportSelectionPerformanceReport::frmReportSelectionPerformanceReport(QWidget* parent)
    : QDialog(parent)
{
    using P = ReportDialogParts;
    setObjectName(QStringLiteral("frmReportSelectionPerformanceReport"));
    setWindowTitle(QStringLiteral("Performance Report"));
    P::setFixedTwipsSize(this, 8100, 3000);

    fmePerformanceReport =
        P::frame(this, QStringLiteral("fmePerformanceReport"),
                 QStringLiteral("Performance Report Generation"), {120, 120, 7815, 2175});
    QWidget* f = fmePerformanceReport;
    cboPerformanceReportTopBottom =
        P::comboBox(f, QStringLiteral("cboPerformanceReportTopBottom"),
                    QStringLiteral("Top or bottom"), {120, 360, 1095, 300});
    cboPerformanceReportEntryNumber =
        P::comboBox(f, QStringLiteral("cboPerformanceReportEntryNumber"),
                    QStringLiteral("Number of entries"), {1320, 360, 615, 300});
    cboPerformanceReportType =
        P::comboBox(f, QStringLiteral("cboPerformanceReportType"), QStringLiteral("Entries ranked"),
                    {2040, 360, 1935, 300});
    cboPerformanceReportTimeSpanType =
        P::comboBox(f, QStringLiteral("cboPerformanceReportTimeSpanType"),
                    QStringLiteral("Report period"), {4080, 360, 1095, 300});
    cboPerformanceReportTypePeriod =
        P::comboBox(f, QStringLiteral("cboPerformanceReportTypePeriod"), QStringLiteral("Period"),
                    {5280, 360, 1935, 300});
    dtpPerformanceReportStartDate =
        P::datePicker(f, QStringLiteral("dtpPerformanceReportStartDate"),
                      QStringLiteral("Start date"), {120, 840, 1935, 315});
    lblPerformanceReportAnd = P::label(f, QStringLiteral("lblPerformanceReportAnd"),
                                       QStringLiteral("and"), {2160, 870, 300, 255});
    dtpPerformanceReportEndDate = P::datePicker(f, QStringLiteral("dtpPerformanceReportEndDate"),
                                                QStringLiteral("End date"), {2520, 840, 1935, 315});
    chkGenerateDetailedReport =
        P::checkBox(f, QStringLiteral("chkGenerateDetailedReport"),
                    QStringLiteral("Include transaction detail"), {120, 1200, 6015, 255});
    lblPerformanceReportSortedBy = P::label(
        f, QStringLiteral("lblPerformanceReportSortedBy"),
        QStringLiteral("Sort in-group data in transaction detail by"), {120, 1560, 6000, 255});
    cboPerformanceReportSortBy =
        P::comboBox(f, QStringLiteral("cboPerformanceReportSortBy"),
                    QStringLiteral("Sort transactions by"), {120, 1800, 1935, 300});
    lblPerformanceReportSortedBy->setBuddy(cboPerformanceReportSortBy);
    cboReportSortDirection = P::comboBox(f, QStringLiteral("cboReportSortDirection"),
                                         QStringLiteral("Sort direction"), {2160, 1800, 1935, 300});

    cmdPreviewReport = P::button(this, QStringLiteral("cmdPreviewReport"),
                                 QStringLiteral("Pre&view Report"), {3000, 2520, 1575, 375});
    cmdPrintReport = P::button(this, QStringLiteral("cmdPrintReport"),
                               QStringLiteral("&Print Report"), {4680, 2520, 1575, 375});
    cmdClose = P::button(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"),
                         {6360, 2520, 1575, 375});
    lneBlack = P::separator(this, QStringLiteral("lneBlack"), 2400, true);
    lneWhite = P::separator(this, QStringLiteral("lneWhite"), 2415, false);

    cboPerformanceReportTopBottom->addItems({QStringLiteral("Top"), QStringLiteral("Bottom")});
    FillComboBoxWithNumberRange(cboPerformanceReportEntryNumber, 1, kMaxPerformanceEntries, true);
    int kindCount = 0;
    const PerformanceKindInfo* kinds = performanceKinds(&kindCount);
    for (int i = 0; i < kindCount; ++i)
        cboPerformanceReportType->addItem(QLatin1String(kinds[i].kindText));
    cboPerformanceReportTimeSpanType->addItems(ReportPeriod::criteria());
    cboPerformanceReportTypePeriod->addItems(ReportPeriod::periodNames());
    FillComboBoxFromTable(cboReportSortDirection, MainConnection(),
                          QStringLiteral("tblSettings_Combox"), QStringLiteral("ComboxCategory"),
                          QStringLiteral("ReportSortDirection"), QStringLiteral("ComboxItem"),
                          true);
    dtpPerformanceReportStartDate->setDate(QDate::currentDate());
    dtpPerformanceReportEndDate->setDate(QDate::currentDate());
    kindChosen();
    showCriterion();
    enableSortLists();

    connect(cboPerformanceReportType, &QComboBox::currentIndexChanged, this,
            &frmReportSelectionPerformanceReport::kindChosen);
    connect(cboPerformanceReportTimeSpanType, &QComboBox::currentIndexChanged, this,
            &frmReportSelectionPerformanceReport::showCriterion);
    connect(chkGenerateDetailedReport, &QCheckBox::toggled, this,
            &frmReportSelectionPerformanceReport::enableSortLists);
    connect(cmdPreviewReport, &QPushButton::clicked, this, [this] { produce(true); });
    connect(cmdPrintReport, &QPushButton::clicked, this, [this] { produce(false); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

void frmReportSelectionPerformanceReport::kindChosen()
{
    const PerformanceKindInfo* kind = performanceKind(cboPerformanceReportType->currentText());
    // Ranking days or months within one day makes no sense: back to a named period.
    if (kind && (kind->kind == PerformanceKind::Date || kind->kind == PerformanceKind::Month))
        cboPerformanceReportTimeSpanType->setCurrentIndex(0);
    cboPerformanceReportSortBy->clear();
    if (kind)
        FillComboBoxFromSettings(cboPerformanceReportSortBy, QLatin1String(kind->sortCategory));
}

void frmReportSelectionPerformanceReport::showCriterion()
{
    ReportDialogParts::showCriterion(cboPerformanceReportTimeSpanType->currentText(),
                                     cboPerformanceReportTypePeriod, dtpPerformanceReportStartDate,
                                     lblPerformanceReportAnd, dtpPerformanceReportEndDate);
}

void frmReportSelectionPerformanceReport::enableSortLists()
{
    const bool detailed = chkGenerateDetailedReport->isChecked();
    cboPerformanceReportSortBy->setEnabled(detailed);
    cboReportSortDirection->setEnabled(detailed);
}

void frmReportSelectionPerformanceReport::produce(bool preview)
{
    const QString criterion = cboPerformanceReportTimeSpanType->currentText().toLower();
    QString start = DateText::fromDate(dtpPerformanceReportStartDate->date());
    QString end = DateText::fromDate(dtpPerformanceReportEndDate->date());
    if (criterion == QLatin1String("for")) {
        end = DateText::fromDate(QDate::currentDate());
        start = ReportPeriod::startDate(cboPerformanceReportTypePeriod->currentText(), end);
    } else if (criterion == QLatin1String("on")) {
        end = start;
    }
    if (!ReportPeriod::checkRange(start, end))
        return;
    GeneratePerformanceReport(cboPerformanceReportTopBottom->currentText(),
                              cboPerformanceReportEntryNumber->currentText().toInt(),
                              cboPerformanceReportType->currentText(), start, end,
                              GetSelectedSettingFieldName(cboPerformanceReportSortBy),
                              ReportDialogParts::isDescending(cboReportSortDirection),
                              chkGenerateDetailedReport->isChecked(), preview, false, this);
    accept();
}
