#pragma once

#include <QString>

class QWidget;
class ReportInstance;

// The performance reports: the Top or Bottom N customers, salespersons,
// products, product categories, dates or months of a period, ranked by the
// profit of their invoices; brief (the ranking) or detailed (each ranked
// entry with its transactions). The ranking is saved as the kind's
// qryPerReport...RecordBrief view, which the brief definition reads and the
// detail definition's transactions follow.

enum class PerformanceKind
{
    Customer,
    SalesPerson,
    Product,
    ProductCategory,
    Date,
    Month
};

// Everything that differs from kind to kind.
struct PerformanceKindInfo
{
    PerformanceKind kind;
    const char* kindText;     // "Customer(s)", as the dialog lists it
    const char* title;        // "Performance Report - Customer Activity"
    const char* sortCategory; // settings list of the transaction sort fields
    const char* savedQuery;   // the ranking view
    const char* briefReport;
    const char* detailReport;
    const char* plural;      // " Customers", after N in the ranking line
    const char* profitField; // the ranking's profit column
};

// The six kinds in the dialog's order.
const PerformanceKindInfo* performanceKinds(int* count);
// The kind of a dialog text (any case); nullptr for another text.
const PerformanceKindInfo* performanceKind(const QString& kindText);

// Largest N the ranking accepts.
constexpr int kMaxPerformanceEntries = 200;

// The ranking of a kind as a view text: the entries whose invoices (lines,
// days) lie from startDate to endDate, both included, highest profit first
// for "top" (any case), lowest first otherwise: n of them, and more when
// entries tie on the profit of the n-th. The dates
// enter the text as escaped literals; "" when n is not 1 to 200 or a date is
// no "yyyy/mm/dd" date.
QString BuildPerformanceRankingSQL(PerformanceKind kind, const QString& topBottom, int n,
                                   const QString& startDate, const QString& endDate);

// "Top 10 Customers" / "Bottom 1 Product Categories".
QString PerformanceRankingLine(const PerformanceKindInfo& kind, const QString& topBottom, int n);

// Header texts, ranking line, period parameters and profit order of a brief
// definition. False when one of its objects is missing.
bool PreparePerformanceBriefReport(const PerformanceKindInfo& kind, const QString& topBottom, int n,
                                   const QString& startDate, const QString& endDate,
                                   ReportInstance& brief);
// The same for the detail definition and its brief subreport, with the
// ranked groups in ranking order and the transactions within each ordered
// by sortField (when it is one of their columns; else the definition's own).
bool PreparePerformanceDetailReport(const PerformanceKindInfo& kind, const QString& topBottom,
                                    int n, const QString& startDate, const QString& endDate,
                                    const QString& sortField, bool descending,
                                    ReportInstance& detail);

// Saves the ranking of the kind named by kindText and previews (modal) or
// prints its brief or detail report. A refused period or N, a ranking that
// cannot be saved or a report that cannot be loaded is shown to the user and
// nothing is output. True when the report was shown or printed.
bool GeneratePerformanceReport(const QString& topBottom, int n, const QString& kindText,
                               const QString& startDate, const QString& endDate,
                               const QString& sortField, bool descending, bool detailed,
                               bool preview, bool prompt, QWidget* parent = nullptr);
