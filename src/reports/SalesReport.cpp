/*
 * Generates the sales report. GenerateSalesReport turns a period word into a start date and a
 * title, then hands off to GenerateSalesReportForTimeSpan. That function checks the range and
 * builds a ReportJob: its source step computes the SalesReportSummary under a progress window, and
 * its prepare step fills the brief or detail definition through PrepareSalesReport. RunReport then
 * previews or prints it. The summary is shared by the two steps through an optional captured by
 * reference, so prepare relies on source having filled it first.
 */
#include "SalesReport.h"

#include "AppGlobals.h"
#include "DatabaseHelpers.h"
#include "DateText.h"
#include "ModalProgress.h"
#include "OptionsRecord.h"
#include "ReportInstance.h"
#include "ReportOutput.h"
#include "ReportPeriod.h"
#include "ReportRun.h"
#include "SalesReportSummary.h"

namespace {

// The detail definition's name is also what PrepareSalesReport checks to decide whether to add the
// transaction texts, parameters and sort.
const QString kBriefName = QStringLiteral("crpSalesReportBriefTimeSpan");
const QString kDetailName = QStringLiteral("crpSalesReportDetailTimeSpan");

struct PeriodTitle
{
    const char* word;
    const char* title;
};

// The words match the ReportPeriod names in lower case; SalesReportTitle compares them ignoring
// case.
constexpr PeriodTitle kTitles[] = {{"today", "Daily Sales Report"},
                                   {"this week", "Weekly Sales Report"},
                                   {"this month", "Monthly Sales Report"},
                                   {"this quarter", "Quarterly Sales Report"},
                                   {"this year", "Yearly Sales Report"}};

} // namespace

QString ReportTitleWithRange(const QString& title, const QString& startDate, const QString& endDate)
{
    // Each date goes through FormatDateText, so the stored "yyyy/mm/dd" text becomes its display
    // form.
    return QStringLiteral("%1 (%2 - %3)")
        .arg(title, FormatDateText(startDate), FormatDateText(endDate));
}

QString SalesReportTitle(const QString& periodWord)
{
    // The search is linear, and the first word that matches gives the title.
    for (const PeriodTitle& t : kTitles) {
        if (periodWord.compare(QLatin1String(t.word), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(t.title);
    }
    // Any unmatched word, the empty one included, gets the generic title.
    return QStringLiteral("Sales Report");
}

bool GenerateSalesReport(const QString& periodWord, const QString& startDate,
                         const QString& endDate, const QString& sortField, bool descending,
                         bool detailed, bool preview, bool prompt, QWidget* parent)
{
    // daysBack is -1 for an unknown word, so only the five names count as named. "This Month"
    // gives 30, so the start is 30 days before endDate; any other word keeps startDate as given.
    const bool named = ReportPeriod::daysBack(periodWord) >= 0;
    const QString start = named ? ReportPeriod::startDate(periodWord, endDate) : startDate;
    return GenerateSalesReportForTimeSpan(SalesReportTitle(periodWord), start, endDate, sortField,
                                          descending, detailed, preview, prompt, parent);
}

bool PrepareSalesReport(ReportInstance& report, const SalesReportSummary& summary,
                        const QString& title, const QString& startDate, const QString& endDate,
                        const QString& sortField, bool descending)
{
    const QString titleLine = ReportTitleWithRange(title, startDate, endDate);
    // The paper size comes from the options, and the orientation is always landscape.
    SetReportPaperSizeAndOrientation(report, OptionsRecord.PaperSize, QStringLiteral("Landscape"));
    report.discardSavedData();
    // Each setText is called before "&& ok". That way every text is still written after an earlier
    // one fails, and ok ends false if any failed.
    bool ok =
        report.setText(QStringLiteral("txtReportHeaderCompanyName"), OptionsRecord.CompanyName);
    ok = report.setText(QStringLiteral("txtReportHeaderReportName"), titleLine) && ok;
    ok = summary.applyTo(report) && ok;
    // The brief definition stops here, with only the header and the figures set.
    if (report.name() != kDetailName)
        return ok;

    ok = report.setText(QStringLiteral("txtCompanyName"), OptionsRecord.CompanyName) && ok;
    ok = report.setText(QStringLiteral("txtTitle"), titleLine) && ok;
    // Parameter 2 is set only when parameter 1 succeeded, because this chain is short-circuited.
    ok = report.setParameter(1, startDate) && report.setParameter(2, endDate) && ok;
    // A field the transactions lack keeps the definition's own order.
    if (!sortField.isEmpty() && report.fieldNames().contains(sortField, Qt::CaseInsensitive)) {
        // The existing sort fields are cleared, so the chosen field becomes the only order.
        report.sortFields().clear();
        report.addSortField(sortField,
                            descending ? SortDirection::Descending : SortDirection::Ascending);
    }
    return ok;
}

bool GenerateSalesReportForTimeSpan(const QString& title, const QString& startDate,
                                    const QString& endDate, const QString& sortField,
                                    bool descending, bool detailed, bool preview, bool prompt,
                                    QWidget* parent)
{
    if (!ReportPeriod::checkRange(startDate, endDate))
        return false;
    // The optional stays empty until source succeeds; prepare dereferences it.
    std::optional<SalesReportSummary> summary;
    ReportJob job;
    job.reportName = detailed ? kDetailName : kBriefName;
    job.source = [&]() -> DbResult<void> {
        const DbResult<SalesReportSummary> computed = [&] {
            // The inner lambda limits the progress window to the computation, so it closes before
            // the report is output.
            ModalProgress progress(QStringLiteral("Reading the sales figures…"), parent);
            return SalesReportSummary::compute(MainConnection(), startDate, endDate);
        }();
        // A database failure is handed back to RunReport, together with sourceFailure as the
        // message for the user.
        if (!computed)
            return computed.failure();
        summary = *computed;
        return {};
    };
    job.sourceFailure =
        QStringLiteral("The sales report cannot be made: its figures could not be read.");
    // Returning nullopt means success; any missing text object gives a failure naming the
    // definition.
    job.prepare = [&](ReportInstance& report) -> ReportStepResult {
        if (PrepareSalesReport(report, *summary, title, startDate, endDate, sortField, descending))
            return std::nullopt;
        return ReportStepFailure{
            QStringLiteral("The report %1 lacks the texts of the sales figures.")
                .arg(job.reportName),
            {}};
    };
    // PreviewOrPrint combines the preview flag with the prompt flag into the output mode passed to
    // RunReport.
    return RunReport(job, PreviewOrPrint(preview, prompt), parent);
}
