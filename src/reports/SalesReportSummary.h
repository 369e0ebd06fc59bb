#pragma once

#include "Currency.h"
#include "DbResult.h"

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>

#include <optional>

class ReportInstance;

// The totals and ratios of the invoices ordered within a period, as the
// sales report prints them. Money is summed invoice by invoice in Currency,
// so the totals agree with the sums of the listed transactions.
class SalesReportSummary
{
public:
    // The invoices whose OrderDate ("yyyy/mm/dd") lies from startDate to
    // endDate, both included. A failure when the figures cannot be read or a
    // sum overflows.
    static DbResult<SalesReportSummary> compute(const QSqlDatabase& db, const QString& startDate,
                                                const QString& endDate);

    Currency revenue; // sum of the invoice subtotals
    Currency productCost;
    Currency profit;
    Currency tax;
    Currency shippingAndHandling;
    double productsSold = 0;
    qint64 transactions = 0;

    // The figure texts by text object name (txtTotalRevenue ...
    // txtPercentageProfit), in print order. Amounts and ratios "##,##0.00"
    // with the settings' symbols, counts "#,###" (nothing for zero). A ratio
    // whose numerator is zero is empty. A period without invoices gives all
    // eleven texts empty; with a revenue of zero the four ratios are left out,
    // so that the report keeps its own texts for them.
    QList<QPair<QString, QString>> texts() const;
    // Writes texts() into a sales report definition; false when one of its
    // text objects is missing.
    bool applyTo(ReportInstance& report) const;
};
