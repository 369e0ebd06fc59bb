/*
 * Builds the SQL text of each performance ranking and prepares the report definitions that print
 * it. rankingTemplate picks a builder per kind (personRanking, periodRanking or a product ranking
 * over the product figure view). Each builder ends in rankingText, which leaves %4 and %5 for the
 * dates, %6 for the direction and %7 for N; BuildPerformanceRankingSQL fills them in.
 * GeneratePerformanceReport looks the kind up in kKinds, checks the period and builds the text. It
 * then hands the text to RunReport with a prepare step that sets texts, period parameters and sort
 * order on the brief or detail definition.
 */
#include "PerformanceReport.h"

#include "DatabaseHelpers.h"
#include "DateText.h"
#include "InvoiceFigureSql.h"
#include "OptionsRecord.h"
#include "ReportError.h"
#include "ReportInstance.h"
#include "ReportOutput.h"
#include "ReportPeriod.h"
#include "ReportRun.h"
#include "SalesReport.h"
#include "SqlIdentifier.h"

namespace {

// One entry per kind, in the dialog's order; performanceKind and performanceKinds return pointers
// into this array. profitField must equal the name invoiceSums or productSums gives the profit
// sum: TotalProfit for people, products and categories, DailyProfit and MonthlyProfit for dates
// and months.
constexpr PerformanceKindInfo kKinds[] = {
    {PerformanceKind::Customer, "Customer(s)", "Performance Report - Customer Activity",
     "PerReportCustomerSortOrder", "qryPerReportCustomerRecordBrief", "crpPerReportCustomerBrief",
     "crpPerReportCustomerDetail", " Customers", "TotalProfit"},
    {PerformanceKind::SalesPerson, "Salesperson(s)", "Performance Report - Salesperson Activity",
     "PerReportSalesPersonSortOrder", "qryPerReportSalesPersonRecordBrief",
     "crpPerReportSalesPersonBrief", "crpPerReportSalesPersonDetail", " Salespersons",
     "TotalProfit"},
    {PerformanceKind::Product, "Product(s)", "Performance Report - Product",
     "PerReportProductSortOrder", "qryPerReportProductRecordBrief", "crpPerReportProductBrief",
     "crpPerReportProductDetail", " Products", "TotalProfit"},
    {PerformanceKind::ProductCategory, "Product Categori(es)",
     "Performance Report - Product Category", "PerReportProductCategorySortOrder",
     "qryPerReportProductCategoryRecordBrief", "crpPerReportProductCategoryBrief",
     "crpPerReportProductCategoryDetail", " Product Categories", "TotalProfit"},
    {PerformanceKind::Date, "Date(s)", "Performance Report - Date", "PerReportDateSortOrder",
     "qryPerReportDateRecordBrief", "crpPerReportDateBrief", "crpPerReportDateDetail", " Dates",
     "DailyProfit"},
    {PerformanceKind::Month, "Month(s)", "Performance Report - Month", "PerReportMonthSortOrder",
     "qryPerReportMonthRecordBrief", "crpPerReportMonthBrief", "crpPerReportMonthDetail", " Months",
     "MonthlyProfit"},
};

// One ranking column: the expression computed in the inner query and the name by which the outer
// query and the report read it.
struct RankedColumn
{
    QString expression;
    QString name;
};

// The ranked groups of `from`: the first n by profit and every group that ties
// with the n-th. Profits are compared to ten-thousandths, the precision of an
// amount, so sums of different lines that come to the same amount tie. The
// view's columns are exactly the names of `columns`.
QString rankingText(const QList<RankedColumn>& columns, const QString& from, const QString& groupBy,
                    const QString& profit, const QString& key)
{
    QStringList inner;
    QStringList outer;
    for (const RankedColumn& c : columns) {
        // The inner query aliases each expression to its name, so the outer select and the view
        // expose names only.
        inner << (c.expression == c.name ? c.expression
                                         : QStringLiteral("%1 AS %2").arg(c.expression, c.name));
        outer << c.name;
    }
    // The five arg values fill %1 to %5 in one pass, so the FROM text keeps its own %4 and %5 date
    // markers, and %6 and %7 stay open. RANK gives equal profits one number and skips the next:
    // with n = 2 and profits 50, 40, 40, 30 the ranks are 1, 2, 2, 4, so three rows pass. Ordering
    // by key after RankNo fixes the order of tied rows.
    return QStringLiteral("SELECT %1 FROM (SELECT %2, RANK() OVER (ORDER BY ROUND(%3, 4) %6) "
                          "AS RankNo FROM %4 GROUP BY %5) WHERE RankNo <= %7 ORDER BY RankNo, ")
               .arg(outer.join(QLatin1String(", ")), inner.join(QLatin1String(", ")), profit, from,
                    groupBy) +
           key;
}

// The invoices of the period with their figures, as the subquery "f".
QString invoicesOfPeriod(const QString& headerColumns, const QString& extraCondition = QString())
{
    // %4 and %5 stay as markers here and later become the escaped start and end dates, both
    // included.
    QString where = QStringLiteral("(i.OrderDate >= %4) AND (i.OrderDate <= %5)");
    if (!extraCondition.isEmpty())
        where += QLatin1String(" AND ") + extraCondition;
    // Wrapped and aliased f so rankingText can use it as its FROM text and the sums can name f's
    // columns.
    return QLatin1Char('(') + InvoiceFigureSql::perInvoice(headerColumns, where) +
           QLatin1String(") f");
}

const char* const kHeaderAmounts = "i.SubTotal, i.Tax, i.FreightCost, i.Deposit, i.InvoiceTotal";

// The sums of the invoice figures, named prefix + figure ("Daily", "Monthly")
// or, with an empty prefix, as the customer and salesperson rankings name them.
QList<RankedColumn> invoiceSums(const QString& prefix)
{
    // An empty prefix gives the person names: header sums take Total (TotalSubTotal, TotalProfit)
    // and line sums TotalTotal (TotalTotalProductQuantity). Daily gives DailySubTotal,
    // DailyProductQuantity and DailyProfit.
    const bool person = prefix.isEmpty();
    const QString total = person ? QStringLiteral("Total") : prefix;
    const QString lines = person ? QStringLiteral("TotalTotal") : prefix;
    return {
        {QStringLiteral("COUNT(f.InvoiceInternalUniqueID)"),
         total + QLatin1String("TransactionNumber")},
        {QStringLiteral("SUM(f.SubTotal)"), total + QLatin1String("SubTotal")},
        {QStringLiteral("SUM(f.Tax)"), total + QLatin1String("Tax")},
        {QStringLiteral("SUM(f.FreightCost)"), total + QLatin1String("FreightCost")},
        {QStringLiteral("SUM(f.Deposit)"), total + QLatin1String("Deposit")},
        {QStringLiteral("SUM(f.InvoiceTotal)"), total + QLatin1String("InvoiceTotal")},
        {QStringLiteral("SUM(f.TotalProductQuantity)"), lines + QLatin1String("ProductQuantity")},
        {QStringLiteral("SUM(f.TotalProductCost)"), lines + QLatin1String("ProductCost")},
        {QStringLiteral("SUM(f.Profit)"), total + QLatin1String("Profit")},
    };
}

// For who = Customer the group columns are CustomerFirstName, CustomerLastName, CustomerName,
// CustomerInternalUniqueID and CustomerID, read as i. columns inside the subquery and as f.
// columns outside it.
QString personRanking(const QString& who)
{
    QList<RankedColumn> columns;
    QStringList header;
    for (const char* part : {"FirstName", "LastName", "Name", "InternalUniqueID", "ID"}) {
        const QString name = who + QLatin1String(part);
        columns.append({QStringLiteral("f.") + name, name});
        header << QStringLiteral("i.") + name;
    }
    const QString groupBy = QStringList(header)
                                .replaceInStrings(QStringLiteral("i."), QStringLiteral("f."))
                                .join(QLatin1String(", "));
    columns += invoiceSums(QString());
    header << QLatin1String(kHeaderAmounts);
    // Invoices with an empty name are left out of the ranking; the internal key orders tied
    // entries.
    return rankingText(columns,
                       invoicesOfPeriod(header.join(QLatin1String(", ")),
                                        QStringLiteral("(i.%1Name <> '')").arg(who)),
                       groupBy, QStringLiteral("SUM(f.Profit)"),
                       who + QLatin1String("InternalUniqueID"));
}

// One ranking row per value of an invoice column (OrderDate, OrderYearMonth).
QString periodRanking(const QString& column, const QString& prefix)
{
    QList<RankedColumn> columns{{QStringLiteral("f.") + column, column}};
    QList<RankedColumn> sums = invoiceSums(prefix);
    // The months list their transaction number last.
    if (prefix == QLatin1String("Monthly"))
        sums.move(0, sums.size() - 1);
    columns += sums;
    // The invoice subquery reads the grouped column and then the header amounts; the same column
    // is the group key and the tie order.
    return rankingText(
        columns,
        invoicesOfPeriod(QStringLiteral("i.%1, ").arg(column) + QLatin1String(kHeaderAmounts)),
        QStringLiteral("f.") + column, QStringLiteral("SUM(f.Profit)"), column);
}

// The sums of the product figure view used by the product and category rankings; their profit
// column is TotalProfit.
QList<RankedColumn> productSums()
{
    return {
        {QStringLiteral("SUM(p.TotalProductQuantity)"),
         QStringLiteral("TotalTotalProductQuantity")},
        {QStringLiteral("SUM(p.TotalProductCost)"), QStringLiteral("TotalTotalProductCost")},
        {QStringLiteral("SUM(p.TotalProductRevenue)"), QStringLiteral("TotalTotalProductRevenue")},
        {QStringLiteral("SUM(p.Profit)"), QStringLiteral("TotalProfit")},
    };
}

// This FROM text carries its own WHERE, which lands before rankingText's GROUP BY; %4 and %5 are
// the period markers.
const char* const kProductLinesOfPeriod = "qryProductFigureByProductInternalUniqueID_Date_Deal p "
                                          "WHERE (p.OrderDate >= %4) AND (p.OrderDate <= %5)";

QString rankingTemplate(PerformanceKind kind)
{
    switch (kind) {
    case PerformanceKind::Customer:
        return personRanking(QStringLiteral("Customer"));
    case PerformanceKind::SalesPerson:
        return personRanking(QStringLiteral("SalesPerson"));
    case PerformanceKind::Product:
        // Products group by key, ID and description together, and tied products are ordered by the
        // internal key.
        return rankingText(
            QList<RankedColumn>{
                {QStringLiteral("p.ProductInternalUniqueID"),
                 QStringLiteral("ProductInternalUniqueID")},
                {QStringLiteral("p.ProductID"), QStringLiteral("ProductID")},
                {QStringLiteral("p.BriefDescription"), QStringLiteral("BriefDescription")}} +
                productSums(),
            QLatin1String(kProductLinesOfPeriod),
            QStringLiteral("p.ProductInternalUniqueID, p.ProductID, "
                           "p.BriefDescription"),
            QStringLiteral("SUM(p.Profit)"), QStringLiteral("ProductInternalUniqueID"));
    case PerformanceKind::ProductCategory:
        // Lines without a category rank together under the empty category.
        return rankingText(QList<RankedColumn>{{QStringLiteral("COALESCE(p.Category, '')"),
                                                QStringLiteral("Category")}} +
                               productSums(),
                           QLatin1String(kProductLinesOfPeriod),
                           QStringLiteral("COALESCE(p.Category, '')"),
                           QStringLiteral("SUM(p.Profit)"), QStringLiteral("Category"));
    case PerformanceKind::Date:
        return periodRanking(QStringLiteral("OrderDate"), QStringLiteral("Daily"));
    // Month leaves the switch for the final return, which also serves any other value of kind.
    case PerformanceKind::Month:
        break;
    }
    // A month cut by the period counts its days within the period only.
    return periodRanking(QStringLiteral("OrderYearMonth"), QStringLiteral("Monthly"));
}

// Any other text, empty included, counts as bottom.
bool isTop(const QString& topBottom)
{
    return topBottom.compare(QLatin1String("top"), Qt::CaseInsensitive) == 0;
}

SortDirection rankingDirection(const QString& topBottom)
{
    return isTop(topBottom) ? SortDirection::Descending : SortDirection::Ascending;
}

QString settingsPaper()
{
    return OptionsRecord.PaperSize;
}

// Parameters 1 and 2 are the period start and end; when the first cannot be set, the second is not
// tried.
bool setPeriod(ReportInstance& report, const QString& startDate, const QString& endDate)
{
    return report.setParameter(1, startDate) && report.setParameter(2, endDate);
}

} // namespace

// count must point to writable storage; it receives 6.
const PerformanceKindInfo* performanceKinds(int* count)
{
    *count = int(std::size(kKinds));
    return kKinds;
}

// Case-insensitive linear match, so "customer(s)" finds the Customer entry.
const PerformanceKindInfo* performanceKind(const QString& kindText)
{
    for (const PerformanceKindInfo& k : kKinds) {
        if (kindText.compare(QLatin1String(k.kindText), Qt::CaseInsensitive) == 0)
            return &k;
    }
    return nullptr;
}

QString BuildPerformanceRankingSQL(PerformanceKind kind, const QString& topBottom, int n,
                                   const QString& startDate, const QString& endDate)
{
    if (n < 1 || n > kMaxPerformanceEntries || !DateText::toDate(startDate).isValid() ||
        !DateText::toDate(endDate).isValid())
        return QString();
    QString sql = rankingTemplate(kind);
    // The date texts are escaped before they enter the SQL. replace covers every occurrence of a
    // marker.
    sql.replace(QLatin1String("%4"), SqlIdentifier::literal(startDate));
    sql.replace(QLatin1String("%5"), SqlIdentifier::literal(endDate));
    sql.replace(QLatin1String("%6"),
                isTop(topBottom) ? QLatin1String("DESC") : QLatin1String("ASC"));
    sql.replace(QLatin1String("%7"), QString::number(n));
    return sql;
}

QString PerformanceRankingLine(const PerformanceKindInfo& kind, const QString& topBottom, int n)
{
    // For "TOP", 3 and the Date kind this gives "Top 3 Dates"; plural carries its own leading
    // space.
    return (isTop(topBottom) ? QStringLiteral("Top ") : QStringLiteral("Bottom ")) +
           QString::number(n) + QLatin1String(kind.plural);
}

bool PreparePerformanceBriefReport(const PerformanceKindInfo& kind, const QString& topBottom, int n,
                                   const QString& startDate, const QString& endDate,
                                   ReportInstance& brief)
{
    SetReportPaperSizeAndOrientation(brief, settingsPaper(), QStringLiteral("Landscape"));
    brief.discardSavedData();
    // Each later call comes before && ok, so a missing text does not keep the remaining ones from
    // being set; ok ends false if any step failed.
    bool ok = brief.setText(QStringLiteral("txtPageHeaderCompanyName"), OptionsRecord.CompanyName);
    ok = brief.setText(QStringLiteral("txtPageHeaderReportName"),
                       ReportTitleWithRange(QLatin1String(kind.title), startDate, endDate)) &&
         ok;
    ok = brief.setText(QStringLiteral("txtPerformanceReportTopBottom"),
                       PerformanceRankingLine(kind, topBottom, n)) &&
         ok;
    ok = setPeriod(brief, startDate, endDate) && ok;
    // The profit field, in the ranking's direction, takes the place of the definition's first sort
    // key and keeps any later keys; an empty sort list just gets the profit key.
    if (!brief.sortFields().isEmpty())
        brief.sortFields().removeFirst();
    brief.sortFields().prepend({QLatin1String(kind.profitField), rankingDirection(topBottom)});
    return ok;
}

bool PreparePerformanceDetailReport(const PerformanceKindInfo& kind, const QString& topBottom,
                                    int n, const QString& startDate, const QString& endDate,
                                    const QString& sortField, bool descending,
                                    ReportInstance& detail)
{
    SetReportPaperSizeAndOrientation(detail, settingsPaper(), QStringLiteral("Landscape"));
    detail.discardSavedData();
    // The brief subreport shows the ranking inside the detail report. When it is missing the
    // result is false, but the detail is still prepared.
    ReportInstance* brief = detail.subreport(QLatin1String(kind.briefReport));
    bool ok =
        brief && PreparePerformanceBriefReport(kind, topBottom, n, startDate, endDate, *brief);
    ok = setPeriod(detail, startDate, endDate) && ok;
    ok = detail.setText(QStringLiteral("txtCompanyName"), OptionsRecord.CompanyName) && ok;
    ok = detail.setText(QStringLiteral("txtTitle"),
                        ReportTitleWithRange(QLatin1String(kind.title), startDate, endDate)) &&
         ok;
    // Without a group the ranking order cannot be set, so this returns false before touching the
    // sort fields.
    if (detail.groups().isEmpty())
        return false;
    detail.groups().first().direction = rankingDirection(topBottom);
    // An empty sortField, or one that matches none of the report's field names in any case, keeps
    // the definition's own transaction order. Otherwise it becomes the only sort key.
    if (!sortField.isEmpty() && detail.fieldNames().contains(sortField, Qt::CaseInsensitive)) {
        detail.sortFields().clear();
        detail.addSortField(sortField,
                            descending ? SortDirection::Descending : SortDirection::Ascending);
    }
    return ok;
}

bool GeneratePerformanceReport(const QString& topBottom, int n, const QString& kindText,
                               const QString& startDate, const QString& endDate,
                               const QString& sortField, bool descending, bool detailed,
                               bool preview, bool prompt, QWidget* parent)
{
    // An unknown kind text returns false with no message; checkRange shows its own message when it
    // refuses the dates.
    const PerformanceKindInfo* kind = performanceKind(kindText);
    if (!kind || !ReportPeriod::checkRange(startDate, endDate))
        return false;
    ReportJob job;
    job.querySql = BuildPerformanceRankingSQL(kind->kind, topBottom, n, startDate, endDate);
    // checkRange has already passed both dates through DateText::toDate, the test
    // BuildPerformanceRankingSQL applies, so an empty text here can only come from n.
    if (job.querySql.isEmpty()) {
        ShowReportFailure(
            QStringLiteral("The number of entries must be 1 to %1.").arg(kMaxPerformanceEntries),
            ReportError());
        return false;
    }
    job.savedQuery = QLatin1String(kind->savedQuery);
    job.reportName = QLatin1String(detailed ? kind->detailReport : kind->briefReport);
    // The lambda captures the arguments and job by reference, so it is only valid while this call
    // lasts; nullopt means the definition was prepared.
    job.prepare = [&](ReportInstance& report) -> ReportStepResult {
        const bool prepared =
            detailed
                ? PreparePerformanceDetailReport(*kind, topBottom, n, startDate, endDate, sortField,
                                                 descending, report)
                : PreparePerformanceBriefReport(*kind, topBottom, n, startDate, endDate, report);
        if (prepared)
            return std::nullopt;
        return ReportStepFailure{
            QStringLiteral("The report %1 lacks the texts or the group it is prepared with.")
                .arg(job.reportName),
            {}};
    };
    return RunReport(job, PreviewOrPrint(preview, prompt), parent);
}
