#pragma once

#include <QString>

class QWidget;
class ReportInstance;
class SalesReportSummary;

// The sales report: the totals and ratios of the invoices of a period
// (crpSalesReportBriefTimeSpan), optionally followed by those invoices
// (crpSalesReportDetailTimeSpan). Dates are "yyyy/mm/dd" texts and bound
// OrderDate inclusively at both ends.

// The title of a period word (any case): "Daily Sales Report" for "today",
// "Weekly ...", "Monthly ...", "Quarterly ...", "Yearly ..."; "Sales Report"
// for any other word, the empty one included.
QString SalesReportTitle(const QString& periodWord);

// Turns a named period ending at endDate into its start date and title; any
// other word keeps startDate under "Sales Report". Then as
// GenerateSalesReportForTimeSpan.
bool GenerateSalesReport(const QString& periodWord, const QString& startDate,
                         const QString& endDate, const QString& sortField, bool descending,
                         bool detailed, bool preview, bool prompt, QWidget* parent = nullptr);

// Checks the period (a reversed or malformed one is refused with a message),
// computes the figures and previews (modal) or prints the brief or the detail
// definition. Any failure is shown to the user and nothing is output. True
// when the report was shown or printed.
bool GenerateSalesReportForTimeSpan(const QString& title, const QString& startDate,
                                    const QString& endDate, const QString& sortField,
                                    bool descending, bool detailed, bool preview, bool prompt,
                                    QWidget* parent = nullptr);

// Company name, title line and figures into either sales definition; the
// detail definition also gets its page-footer texts, the period as
// parameters 1 and 2 and, when sortField is one of its columns, its
// transactions ordered by it. False when a text object is missing.
bool PrepareSalesReport(ReportInstance& report, const SalesReportSummary& summary,
                        const QString& title, const QString& startDate, const QString& endDate,
                        const QString& sortField, bool descending);

// title + " (" + start + " - " + end + ")", both dates as "Mar 07, 2024".
QString ReportTitleWithRange(const QString& title, const QString& startDate,
                             const QString& endDate);
