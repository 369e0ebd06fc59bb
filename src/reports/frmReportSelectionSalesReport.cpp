#include "frmReportSelectionSalesReport.h"

#include "AppGlobals.h"
#include "ControlFillers.h"
#include "DateText.h"
#include "OptionsRecord.h"
#include "ReportDialogParts.h"
#include "ReportPeriod.h"
#include "SalesReport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

frmReportSelectionSalesReport::frmReportSelectionSalesReport(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmReportSelectionSalesReport"));
    setWindowTitle(QStringLiteral("Sales Report"));
    ReportDialogParts::setFixedTwipsSize(this, 8100, 3000);

    fmeSalesReport =
        ReportDialogParts::frame(this, QStringLiteral("fmeSalesReport"),
                                 QStringLiteral("Sales Report Generation"), {120, 120, 7815, 2175});
    QWidget* f = fmeSalesReport;
    cboSalesReportType =
        ReportDialogParts::comboBox(f, QStringLiteral("cboSalesReportType"),
                                    QStringLiteral("Report period"), {120, 360, 1095, 315});
    cboSalesReportTypePeriod =
        ReportDialogParts::comboBox(f, QStringLiteral("cboSalesReportTypePeriod"),
                                    QStringLiteral("Period"), {1440, 360, 1935, 315});
    dtpSalesReportStartDate =
        ReportDialogParts::datePicker(f, QStringLiteral("dtpSalesReportStartDate"),
                                      QStringLiteral("Start date"), {1440, 360, 1935, 315});
    lblSalesReportAnd = ReportDialogParts::label(f, QStringLiteral("lblSalesReportAnd"),
                                                 QStringLiteral("and"), {3720, 405, 600, 255});
    dtpSalesReportEndDate =
        ReportDialogParts::datePicker(f, QStringLiteral("dtpSalesReportEndDate"),
                                      QStringLiteral("End date"), {4440, 360, 1935, 315});
    chkGenerateDetailedReport = ReportDialogParts::checkBox(
        f, QStringLiteral("chkGenerateDetailedReport"),
        QStringLiteral("Include transaction detail"), {120, 840, 6015, 255});
    lblSalesReportSortedBy = ReportDialogParts::label(
        f, QStringLiteral("lblSalesReportSortedBy"),
        QStringLiteral("Sort in-group data in transaction detail by"), {120, 1320, 6000, 255});
    cboSalesReportSortBy =
        ReportDialogParts::comboBox(f, QStringLiteral("cboSalesReportSortBy"),
                                    QStringLiteral("Sort transactions by"), {120, 1560, 1935, 300});
    lblSalesReportSortedBy->setBuddy(cboSalesReportSortBy);
    cboReportSortDirection =
        ReportDialogParts::comboBox(f, QStringLiteral("cboReportSortDirection"),
                                    QStringLiteral("Sort direction"), {2160, 1560, 1935, 300});

    cmdPreviewReport =
        ReportDialogParts::button(this, QStringLiteral("cmdPreviewReport"),
                                  QStringLiteral("Pre&view Report"), {3000, 2520, 1575, 375});
    cmdPrintReport =
        ReportDialogParts::button(this, QStringLiteral("cmdPrintReport"),
                                  QStringLiteral("&Print Report"), {4680, 2520, 1575, 375});
    cmdClose = ReportDialogParts::button(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"),
                                         {6360, 2520, 1575, 375});
    lneBlack = ReportDialogParts::separator(this, QStringLiteral("lneBlack"), 2400, true);
    lneWhite = ReportDialogParts::separator(this, QStringLiteral("lneWhite"), 2415, false);

    cboSalesReportType->addItems(ReportPeriod::criteria());
    cboSalesReportTypePeriod->addItems(ReportPeriod::periodNames());
    FillComboBoxFromSettings(cboSalesReportSortBy, QStringLiteral("SalesReportSortOrder"));
    FillComboBoxFromTable(cboReportSortDirection, MainConnection(),
                          QStringLiteral("tblSettings_Combox"), QStringLiteral("ComboxCategory"),
                          QStringLiteral("ReportSortDirection"), QStringLiteral("ComboxItem"),
                          true);
    dtpSalesReportStartDate->setDate(QDate::currentDate());
    dtpSalesReportEndDate->setDate(QDate::currentDate());
    showCriterion();
    enableSortLists();

    connect(cboSalesReportType, &QComboBox::currentIndexChanged, this,
            &frmReportSelectionSalesReport::showCriterion);
    connect(chkGenerateDetailedReport, &QCheckBox::toggled, this,
            &frmReportSelectionSalesReport::enableSortLists);
    connect(cmdPreviewReport, &QPushButton::clicked, this, [this] { produce(true); });
    connect(cmdPrintReport, &QPushButton::clicked, this, [this] { produce(false); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

void frmReportSelectionSalesReport::showCriterion()
{
    ReportDialogParts::showCriterion(cboSalesReportType->currentText(), cboSalesReportTypePeriod,
                                     dtpSalesReportStartDate, lblSalesReportAnd,
                                     dtpSalesReportEndDate);
}

void frmReportSelectionSalesReport::enableSortLists()
{
    const bool detailed = chkGenerateDetailedReport->isChecked();
    cboSalesReportSortBy->setEnabled(detailed);
    cboReportSortDirection->setEnabled(detailed);
}

void frmReportSelectionSalesReport::produce(bool preview)
{
    const QString criterion = cboSalesReportType->currentText().toLower();
    QString periodWord;
    QString start = DateText::fromDate(dtpSalesReportStartDate->date());
    QString end = DateText::fromDate(dtpSalesReportEndDate->date());
    if (criterion == QLatin1String("for")) {
        periodWord = cboSalesReportTypePeriod->currentText();
        end = DateText::fromDate(QDate::currentDate());
        start = ReportPeriod::startDate(periodWord, end);
    } else if (criterion == QLatin1String("on")) {
        end = start;
    }
    if (!ReportPeriod::checkRange(start, end))
        return;
    GenerateSalesReport(periodWord, start, end, GetSelectedSettingFieldName(cboSalesReportSortBy),
                        ReportDialogParts::isDescending(cboReportSortDirection),
                        chkGenerateDetailedReport->isChecked(), preview, false, this);
    accept();
}
