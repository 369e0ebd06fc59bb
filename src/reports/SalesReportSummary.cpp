/*
 * Computes the sales figures of a period and turns them into report texts. compute first registers
 * a SQL aggregate, currency_sum, on the connection. That aggregate adds amounts as Currency
 * ten-thousandths and fails on overflow. compute then runs one statement over the per-invoice
 * figures and reads the raw sums back into Currency. texts formats the totals, and the ratios when
 * there is revenue, using the decimal and thousand symbols from the options; applyTo writes them
 * into a report definition.
 */
#include "SalesReportSummary.h"

#include "DatabaseHelpers.h"
#include "FieldFormat.h"
#include "InvoiceFigureSql.h"
#include "OptionsRecord.h"
#include "ReportInstance.h"
#include "ReportProgress.h"
#include "SqliteHandle.h"

#include <QSqlQuery>

#include <sqlite3.h>

namespace {

// An empty option falls back to "."; thousandSymbol below falls back to ",".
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

// The pattern fixes the digits and grouping, and the symbols then replace the pattern's own.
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

// SQL aggregate currency_sum(x): the sum of the amounts x, each taken to ten-thousandths as
// a Currency, as ten-thousandths. Null counts as nothing; a value that is no number or a
// sum out of range fails the statement.
struct AmountSum
{
    // The running total in ten-thousandths; SQLite zeroes the aggregate context on its first
    // allocation, so it starts at 0.
    qint64 raw;
    // Once set, this flag stays set: later rows are skipped and the final step reports an error.
    bool failed;
};

// The step is called once per row for the one argument of currency_sum(x).
void amountSumStep(sqlite3_context* context, int, sqlite3_value** values)
{
    auto* sum = static_cast<AmountSum*>(sqlite3_aggregate_context(context, sizeof(AmountSum)));
    if (!sum) {
        sqlite3_result_error_nomem(context);
        return;
    }
    // sqlite3_value_numeric_type converts text that looks like a number, so the text "12.5" counts
    // as a float. Other text or a blob fails the sum.
    const int type = sqlite3_value_numeric_type(values[0]);
    if (sum->failed || type == SQLITE_NULL)
        return;
    // 12.5 becomes a Currency of raw 125000; a value Currency cannot hold gives nullopt and fails
    // the sum.
    const std::optional<Currency> amount =
        type == SQLITE_INTEGER || type == SQLITE_FLOAT
            ? Currency::fromDouble(sqlite3_value_double(values[0]))
            : std::nullopt;
    // Currency::add gives nullopt on overflow, and the sum is marked failed instead of wrapping.
    const std::optional<Currency> total =
        amount ? Currency::add(Currency::fromRaw(sum->raw), *amount) : std::nullopt;
    if (total)
        sum->raw = total->raw();
    else
        sum->failed = true;
}

// With size 0, sqlite3_aggregate_context returns null when no row was stepped. An empty set then
// gives 0, not Null as SUM would.
void amountSumFinal(sqlite3_context* context)
{
    const auto* sum = static_cast<AmountSum*>(sqlite3_aggregate_context(context, 0));
    // The error result fails the whole statement, so compute reports it through q.next() or
    // q.exec().
    if (sum && sum->failed)
        sqlite3_result_error(context, "a total is out of range", -1);
    else
        sqlite3_result_int64(context, sum ? sum->raw : 0);
}

// The function is registered on each call; registering the same name and argument count again
// replaces the earlier one. There is no handle when the connection is not SQLite.
bool addAmountSum(const QSqlDatabase& db)
{
    sqlite3* handle = sqliteHandle(db);
    return handle && sqlite3_create_function_v2(
                         handle, "currency_sum", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                         nullptr, amountSumStep, amountSumFinal, nullptr) == SQLITE_OK;
}

} // namespace

DbResult<SalesReportSummary> SalesReportSummary::compute(const QSqlDatabase& db,
                                                         const QString& startDate,
                                                         const QString& endDate)
{
    // One pass: the figures of each invoice, summed by SQL.
    static const QString sql =
        QStringLiteral("SELECT currency_sum(SubTotal), currency_sum(Tax), "
                       "currency_sum(FreightCost), SUM(TotalProductQuantity), "
                       "currency_sum(TotalProductCost), currency_sum(Profit), COUNT(*) FROM (%1)")
            .arg(InvoiceFigureSql::perInvoice(
                QStringLiteral("i.SubTotal, i.Tax, i.FreightCost"),
                QStringLiteral("(i.OrderDate >= ?) AND (i.OrderDate <= ?)")));
    const QString what = QStringLiteral("sales report figures");
    // The function must exist before prepare, because SQLite rejects a statement that names an
    // unknown function.
    if (!addAmountSum(db))
        return reportDatabaseError(what, QStringLiteral("the sum of amounts cannot be added"));
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        return reportDatabaseError(what, q);
    // The binds follow the order of the two "?": start first, then end.
    q.addBindValue(startDate);
    q.addBindValue(endDate);
    // Whoever shows progress watches the statement and hears of the invoices read.
    const ReportProgress::Statement watched(db);
    // An aggregate query without GROUP BY always gives one row, so a missing row here means an
    // error.
    if (!q.exec() || !q.next())
        return reportDatabaseError(what, q);
    SalesReportSummary s;
    // The currency_sum columns are raw ten-thousandths, turned back into Currency without
    // rounding.
    s.revenue = Currency::fromRaw(q.value(0).toLongLong());
    s.tax = Currency::fromRaw(q.value(1).toLongLong());
    s.shippingAndHandling = Currency::fromRaw(q.value(2).toLongLong());
    s.productsSold = q.value(3).toDouble();
    s.productCost = Currency::fromRaw(q.value(4).toLongLong());
    s.profit = Currency::fromRaw(q.value(5).toLongLong());
    s.transactions = q.value(6).toLongLong();
    ReportProgress::advance(s.transactions, 0);
    return s;
}

QList<QPair<QString, QString>> SalesReportSummary::texts() const
{
    // The first seven names match totals, and the last four (indices 7 to 10) match ratios in the
    // same order.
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
    // The first seven entries are always present once there are invoices.
    for (int i = 0; i < 7; ++i)
        out.append({QLatin1String(names[i]), totals[i]});
    // Without revenue the ratios are not worked out at all.
    if (revenue.raw() == 0)
        return out;
    // n is at least 1 here, since zero transactions returned earlier.
    const double n = double(transactions);
    const auto ratioOf = [&ratio](bool hasNumerator, double value) {
        return hasNumerator ? ratio.formatNumber(value) : QString();
    };
    // With a revenue of 1500.00, a profit of 300.00 and 4 invoices: revenue per transaction
    // 375.00, profit per transaction 75.00 and profit percentage 20.00.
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
    // Every text is set even after a failure; the result is false when any object was missing.
    for (const auto& [object, text] : texts())
        all = report.setText(object, text) && all;
    return all;
}
