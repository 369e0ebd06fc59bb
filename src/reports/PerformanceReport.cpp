#include "PerformanceReport.h"

#include "AppGlobals.h"
#include "BusyPointer.h"
#include "DatabaseHelpers.h"
#include "DateText.h"
#include "MessageService.h"
#include "OptionsRecord.h"
#include "ReportInstance.h"
#include "ReportOutput.h"
#include "ReportPeriod.h"
#include "SalesReport.h"
#include "SqlIdentifier.h"
#include "WindowRegistry.h"
#include "frmReportPreview.h"

namespace {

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

// The invoice totals of a customer or salesperson ranking.
const char* const kInvoiceTotals = "COUNT(f.InvoiceInternalUniqueID) AS TotalTransactionNumber, "
                                   "SUM(f.SubTotal) AS TotalSubTotal, "
                                   "SUM(f.Tax) AS TotalTax, "
                                   "SUM(f.FreightCost) AS TotalFreightCost, "
                                   "SUM(f.Deposit) AS TotalDeposit, "
                                   "SUM(f.InvoiceTotal) AS TotalInvoiceTotal, "
                                   "SUM(f.TotalProductQuantity) AS TotalTotalProductQuantity, "
                                   "SUM(f.TotalProductCost) AS TotalTotalProductCost, "
                                   "SUM(f.Profit) AS TotalProfit ";

const char* const kProductTotals = "SUM(p.TotalProductQuantity) AS TotalTotalProductQuantity, "
                                   "SUM(p.TotalProductCost) AS TotalTotalProductCost, "
                                   "SUM(p.TotalProductRevenue) AS TotalTotalProductRevenue, "
                                   "SUM(p.Profit) AS TotalProfit ";

QString personRanking(const QString& who)
{
    const QString columns = QStringLiteral("f.%1FirstName, f.%1LastName, f.%1Name, "
                                           "f.%1InternalUniqueID, f.%1ID")
                                .arg(who);
    return QStringLiteral("SELECT %1, %2FROM qryInvoiceFigureByInvoiceInternalUniqueID f "
                          "WHERE (f.OrderDate >= %4) AND (f.OrderDate <= %5) AND "
                          "(f.%3Name <> '') GROUP BY %1 ORDER BY SUM(f.Profit) %6, "
                          "f.%3InternalUniqueID LIMIT %7")
        .arg(columns, QLatin1String(kInvoiceTotals), who);
}

QString rankingTemplate(PerformanceKind kind)
{
    switch (kind) {
    case PerformanceKind::Customer:
        return personRanking(QStringLiteral("Customer"));
    case PerformanceKind::SalesPerson:
        return personRanking(QStringLiteral("SalesPerson"));
    case PerformanceKind::Product:
        return QStringLiteral(
                   "SELECT p.ProductInternalUniqueID, p.ProductID, p.BriefDescription, %1"
                   "FROM qryProductFigureByProductInternalUniqueID_Date_Deal p "
                   "WHERE (p.OrderDate >= %4) AND (p.OrderDate <= %5) "
                   "GROUP BY p.ProductInternalUniqueID, p.ProductID, p.BriefDescription "
                   "ORDER BY SUM(p.Profit) %6, p.ProductInternalUniqueID LIMIT %7")
            .arg(QLatin1String(kProductTotals));
    case PerformanceKind::ProductCategory:
        // Lines without a category rank together under the empty category.
        return QStringLiteral("SELECT COALESCE(p.Category, '') AS Category, %1"
                              "FROM qryProductFigureByProductInternalUniqueID_Date_Deal p "
                              "WHERE (p.OrderDate >= %4) AND (p.OrderDate <= %5) "
                              "GROUP BY COALESCE(p.Category, '') "
                              "ORDER BY SUM(p.Profit) %6, 1 LIMIT %7")
            .arg(QLatin1String(kProductTotals));
    case PerformanceKind::Date:
        return QStringLiteral(
            "SELECT f.OrderDate, COUNT(f.InvoiceInternalUniqueID) AS DailyTransactionNumber, "
            "SUM(f.SubTotal) AS DailySubTotal, SUM(f.Tax) AS DailyTax, "
            "SUM(f.FreightCost) AS DailyFreightCost, SUM(f.Deposit) AS DailyDeposit, "
            "SUM(f.InvoiceTotal) AS DailyInvoiceTotal, "
            "SUM(f.TotalProductQuantity) AS DailyProductQuantity, "
            "SUM(f.TotalProductCost) AS DailyProductCost, SUM(f.Profit) AS DailyProfit "
            "FROM qryInvoiceFigureByInvoiceInternalUniqueID f "
            "WHERE (f.OrderDate >= %4) AND (f.OrderDate <= %5) GROUP BY f.OrderDate "
            "ORDER BY SUM(f.Profit) %6, f.OrderDate LIMIT %7");
    case PerformanceKind::Month:
        break;
    }
    // A month cut by the period counts its days within the period only.
    return QStringLiteral(
        "SELECT d.OrderYearMonth, SUM(d.DailySubTotal) AS MonthlySubTotal, "
        "SUM(d.DailyTax) AS MonthlyTax, SUM(d.DailyFreightCost) AS MonthlyFreightCost, "
        "SUM(d.DailyDeposit) AS MonthlyDeposit, SUM(d.DailyInvoiceTotal) AS MonthlyInvoiceTotal, "
        "SUM(d.DailyProductQuantity) AS MonthlyProductQuantity, "
        "SUM(d.DailyProductCost) AS MonthlyProductCost, SUM(d.DailyProfit) AS MonthlyProfit, "
        "SUM(d.DailyTransactionNumber) AS MonthlyTransactionNumber "
        "FROM qryInvoiceFigureByDate d "
        "WHERE (d.OrderDate >= %4) AND (d.OrderDate <= %5) GROUP BY d.OrderYearMonth "
        "ORDER BY SUM(d.DailyProfit) %6, d.OrderYearMonth LIMIT %7");
}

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

void showFailure(const QString& text)
{
    MessageService::instance().showMessageBox(AppGlobals::applicationTitle(), text,
                                              MessageService::Icon::Exclamation);
}

bool setPeriod(ReportInstance& report, const QString& startDate, const QString& endDate)
{
    return report.setParameter(1, startDate) && report.setParameter(2, endDate);
}

} // namespace

const PerformanceKindInfo* performanceKinds(int* count)
{
    *count = int(std::size(kKinds));
    return kKinds;
}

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
    sql.replace(QLatin1String("%4"), SqlIdentifier::literal(startDate));
    sql.replace(QLatin1String("%5"), SqlIdentifier::literal(endDate));
    sql.replace(QLatin1String("%6"),
                isTop(topBottom) ? QLatin1String("DESC") : QLatin1String("ASC"));
    sql.replace(QLatin1String("%7"), QString::number(n));
    return sql;
}

QString PerformanceRankingLine(const PerformanceKindInfo& kind, const QString& topBottom, int n)
{
    return (isTop(topBottom) ? QStringLiteral("Top ") : QStringLiteral("Bottom ")) +
           QString::number(n) + QLatin1String(kind.plural);
}

bool PreparePerformanceBriefReport(const PerformanceKindInfo& kind, const QString& topBottom, int n,
                                   const QString& startDate, const QString& endDate,
                                   ReportInstance& brief)
{
    SetReportPaperSizeAndOrientation(brief, settingsPaper(), QStringLiteral("Landscape"));
    brief.discardSavedData();
    bool ok = brief.setText(QStringLiteral("txtPageHeaderCompanyName"), OptionsRecord.CompanyName);
    ok = brief.setText(QStringLiteral("txtPageHeaderReportName"),
                       ReportTitleWithRange(QLatin1String(kind.title), startDate, endDate)) &&
         ok;
    ok = brief.setText(QStringLiteral("txtPerformanceReportTopBottom"),
                       PerformanceRankingLine(kind, topBottom, n)) &&
         ok;
    ok = setPeriod(brief, startDate, endDate) && ok;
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
    ReportInstance* brief = detail.subreport(QLatin1String(kind.briefReport));
    bool ok =
        brief && PreparePerformanceBriefReport(kind, topBottom, n, startDate, endDate, *brief);
    ok = setPeriod(detail, startDate, endDate) && ok;
    ok = detail.setText(QStringLiteral("txtCompanyName"), OptionsRecord.CompanyName) && ok;
    ok = detail.setText(QStringLiteral("txtTitle"),
                        ReportTitleWithRange(QLatin1String(kind.title), startDate, endDate)) &&
         ok;
    if (detail.groups().isEmpty())
        return false;
    detail.groups().first().direction = rankingDirection(topBottom);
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
    const PerformanceKindInfo* kind = performanceKind(kindText);
    if (!kind || !ReportPeriod::checkRange(startDate, endDate))
        return false;
    const QString sql = BuildPerformanceRankingSQL(kind->kind, topBottom, n, startDate, endDate);
    if (sql.isEmpty()) {
        showFailure(
            QStringLiteral("The number of entries must be 1 to %1.").arg(kMaxPerformanceEntries));
        return false;
    }
    BusyPointer busy;
    if (!SetStoredViewSQL(MainConnection(), QLatin1String(kind->savedQuery), sql)) {
        busy.release();
        showFailure(QStringLiteral("The report cannot be made: its query could not be saved.\n\n") +
                    lastDatabaseError());
        return false;
    }
    const QString name = QLatin1String(detailed ? kind->detailReport : kind->briefReport);
    AppGlobals::CurrentReportName = name;
    auto* window = new frmReportPreview(parent);
    ReportInstance* report = window->report();
    if (!report) {
        busy.release();
        ShowReportFailure(QStringLiteral("The report %1 cannot be loaded.").arg(name),
                          window->instanceError(name));
        WindowRegistry::unload(window);
        return false;
    }
    const bool prepared =
        detailed ? PreparePerformanceDetailReport(*kind, topBottom, n, startDate, endDate,
                                                  sortField, descending, *report)
                 : PreparePerformanceBriefReport(*kind, topBottom, n, startDate, endDate, *report);
    if (!prepared) {
        busy.release();
        showFailure(QStringLiteral("The report %1 lacks the texts or the group it is prepared "
                                   "with.")
                        .arg(name));
        WindowRegistry::unload(window);
        return false;
    }
    busy.release();
    if (preview)
        return window->showModal();
    const bool printed = PrintReport(*report, prompt, parent);
    WindowRegistry::unload(window);
    return printed;
}
