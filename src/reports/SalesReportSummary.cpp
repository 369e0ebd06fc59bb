#include "SalesReportSummary.h"

#include "DatabaseHelpers.h"
#include "FieldFormat.h"
#include "OptionsRecord.h"
#include "ReportInstance.h"

#include <QSqlQuery>

namespace {

QString decimalSymbol()
{
    return OptionsRecord.DecimalSymbol.isEmpty() ? QStringLiteral(".")
                                                 : OptionsRecord.DecimalSymbol;
}

QString thousandSymbol()
{
    return OptionsRecord.ThousandSymbol.isEmpty() ? QStringLiteral(",")
                                                  : OptionsRecord.ThousandSymbol;
}

FieldFormat numberFormat(int decimals)
{
    FieldFormat f = FieldFormat::fromPattern(QStringLiteral("##,##0.00"));
    f.decimals = decimals;
    f.decimalSymbol = decimalSymbol();
    f.thousandSymbol = thousandSymbol();
    return f;
}

QString money(Currency amount)
{
    return amount.toDisplayText(decimalSymbol(), thousandSymbol());
}

// Adds a column's amount to a total; null counts as nothing.
bool addAmount(Currency& total, const QVariant& value)
{
    if (value.isNull())
        return true;
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    const std::optional<Currency> amount = isNumber ? Currency::fromDouble(number) : std::nullopt;
    const std::optional<Currency> sum = amount ? Currency::add(total, *amount) : std::nullopt;
    if (!sum)
        return false;
    total = *sum;
    return true;
}

} // namespace

std::optional<SalesReportSummary> SalesReportSummary::compute(const QSqlDatabase& db,
                                                              const QString& startDate,
                                                              const QString& endDate)
{
    static const QString sql = QStringLiteral(
        "SELECT SubTotal, Tax, FreightCost, TotalProductQuantity, TotalProductCost, Profit "
        "FROM qryInvoiceFigureByInvoiceInternalUniqueID "
        "WHERE (OrderDate >= ?) AND (OrderDate <= ?)");
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        reportDatabaseError(QStringLiteral("sales report figures"), q.lastError());
        return std::nullopt;
    }
    q.addBindValue(startDate);
    q.addBindValue(endDate);
    if (!q.exec()) {
        reportDatabaseError(QStringLiteral("sales report figures"), q.lastError());
        return std::nullopt;
    }
    SalesReportSummary s;
    while (q.next()) {
        if (!addAmount(s.revenue, q.value(0)) || !addAmount(s.tax, q.value(1)) ||
            !addAmount(s.shippingAndHandling, q.value(2)) ||
            !addAmount(s.productCost, q.value(4)) || !addAmount(s.profit, q.value(5))) {
            reportDatabaseError(QStringLiteral("sales report figures"),
                                QStringLiteral("a total is out of range"));
            return std::nullopt;
        }
        s.productsSold += q.value(3).toDouble();
        ++s.transactions;
    }
    if (q.lastError().isValid()) {
        reportDatabaseError(QStringLiteral("sales report figures"), q.lastError());
        return std::nullopt;
    }
    return s;
}

QList<QPair<QString, QString>> SalesReportSummary::texts() const
{
    const FieldFormat ratio = numberFormat(2);
    const FieldFormat count = numberFormat(0);
    const auto per = [this, &ratio](double value) {
        return transactions == 0 ? QString() : ratio.formatNumber(value / double(transactions));
    };
    const QString percentage =
        revenue.raw() == 0 ? QString()
                           : ratio.formatNumber(profit.toDouble() / revenue.toDouble() * 100.0);
    return {
        {QStringLiteral("txtTotalRevenue"), money(revenue)},
        {QStringLiteral("txtTotalProductCost"), money(productCost)},
        {QStringLiteral("txtTotalProfit"), money(profit)},
        {QStringLiteral("txtTotalTax"), money(tax)},
        {QStringLiteral("txtTotalShippingAndHandling"), money(shippingAndHandling)},
        {QStringLiteral("txtTotalNumberOfProductSold"), count.formatNumber(productsSold)},
        {QStringLiteral("txtTotalNumberOfTransaction"), count.formatNumber(double(transactions))},
        {QStringLiteral("txtNumberOfProductSoldPerTransaction"), per(productsSold)},
        {QStringLiteral("txtRevenuePerTransaction"), per(revenue.toDouble())},
        {QStringLiteral("txtProfitPerTransaction"), per(profit.toDouble())},
        {QStringLiteral("txtPercentageProfit"), percentage},
    };
}

bool SalesReportSummary::applyTo(ReportInstance& report) const
{
    bool all = true;
    for (const auto& [object, text] : texts())
        all = report.setText(object, text) && all;
    return all;
}
