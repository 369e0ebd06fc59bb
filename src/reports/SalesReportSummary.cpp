#include "SalesReportSummary.h"

#include "DatabaseHelpers.h"
#include "FieldFormat.h"
#include "InvoiceFigureSql.h"
#include "OptionsRecord.h"
#include "ReportInstance.h"
#include "ReportProgress.h"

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

FieldFormat numberFormat(const QString& pattern)
{
    FieldFormat f = FieldFormat::fromPattern(pattern);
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

DbResult<SalesReportSummary> SalesReportSummary::compute(const QSqlDatabase& db,
                                                         const QString& startDate,
                                                         const QString& endDate)
{
    static const QString sql =
        InvoiceFigureSql::perInvoice(QStringLiteral("i.SubTotal, i.Tax, i.FreightCost"),
                                     QStringLiteral("(i.OrderDate >= ?) AND (i.OrderDate <= ?)"));
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        return reportDatabaseError(QStringLiteral("sales report figures"), q.lastError());
    }
    q.addBindValue(startDate);
    q.addBindValue(endDate);
    // Whoever shows progress watches the statement and hears of every invoice read.
    const ReportProgress::Statement watched(db);
    if (!q.exec()) {
        return reportDatabaseError(QStringLiteral("sales report figures"), q.lastError());
    }
    SalesReportSummary s;
    while (q.next()) {
        if (!addAmount(s.revenue, q.value(1)) || !addAmount(s.tax, q.value(2)) ||
            !addAmount(s.shippingAndHandling, q.value(3)) ||
            !addAmount(s.productCost, q.value(5)) || !addAmount(s.profit, q.value(6))) {
            return reportDatabaseError(QStringLiteral("sales report figures"),
                                       QStringLiteral("a total is out of range"));
        }
        s.productsSold += q.value(4).toDouble();
        ++s.transactions;
        ReportProgress::advance(s.transactions, 0);
    }
    if (q.lastError().isValid()) {
        return reportDatabaseError(QStringLiteral("sales report figures"), q.lastError());
    }
    return s;
}

QList<QPair<QString, QString>> SalesReportSummary::texts() const
{
    static const char* const names[] = {"txtTotalRevenue",
                                        "txtTotalProductCost",
                                        "txtTotalProfit",
                                        "txtTotalTax",
                                        "txtTotalShippingAndHandling",
                                        "txtTotalNumberOfProductSold",
                                        "txtTotalNumberOfTransaction",
                                        "txtNumberOfProductSoldPerTransaction",
                                        "txtRevenuePerTransaction",
                                        "txtProfitPerTransaction",
                                        "txtPercentageProfit"};
    QList<QPair<QString, QString>> out;
    // A period without invoices has no figures at all.
    if (transactions == 0) {
        for (const char* name : names)
            out.append({QLatin1String(name), QString()});
        return out;
    }
    const FieldFormat ratio = numberFormat(QStringLiteral("##,##0.00"));
    const FieldFormat count = numberFormat(QStringLiteral("#,###"));
    const QString totals[] = {money(revenue),
                              money(productCost),
                              money(profit),
                              money(tax),
                              money(shippingAndHandling),
                              count.formatNumber(productsSold),
                              count.formatNumber(double(transactions))};
    for (int i = 0; i < 7; ++i)
        out.append({QLatin1String(names[i]), totals[i]});
    // Without revenue the ratios are not worked out at all.
    if (revenue.raw() == 0)
        return out;
    const double n = double(transactions);
    const auto ratioOf = [&ratio](bool hasNumerator, double value) {
        return hasNumerator ? ratio.formatNumber(value) : QString();
    };
    const QString ratios[] = {
        ratioOf(productsSold != 0, productsSold / n),
        ratioOf(true, revenue.toDouble() / n),
        ratioOf(profit.raw() != 0, profit.toDouble() / n),
        ratioOf(profit.raw() != 0, profit.toDouble() / revenue.toDouble() * 100.0),
    };
    for (int i = 0; i < 4; ++i)
        out.append({QLatin1String(names[7 + i]), ratios[i]});
    return out;
}

bool SalesReportSummary::applyTo(ReportInstance& report) const
{
    bool all = true;
    for (const auto& [object, text] : texts())
        all = report.setText(object, text) && all;
    return all;
}
