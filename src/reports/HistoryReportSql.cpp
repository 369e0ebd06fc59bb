/*
 * Builds the SQL texts of the history reports' entity totals, and the record source of the history
 * window's documents. Each builder fills a TotalsQuery with a source view, date column, document
 * key, entity key, entity columns and totals. compose turns that into one SELECT. Its inner query
 * computes each total as a window aggregate over all of the entity's rows in the all-dates range
 * and numbers those rows latest first; its outer query keeps only the row numbered 1.
 * HistoryDocumentsSource instead returns a parameterised source matching the key on a column of
 * the documents view or through a line table.
 */
#include "HistoryReportSql.h"

#include "DateText.h"
#include "SqlIdentifier.h"

#include <QStringList>

namespace {

// One aggregate column of the totals: function(f.column) OVER entity AS alias.
struct Total
{
    const char* function;
    // Null counts the query's documentKey instead, so kCount becomes
    // COUNT(f.InvoiceInternalUniqueID) for invoices.
    const char* column;
    const char* alias;
};

struct TotalsQuery
{
    const char* source;
    const char* dateColumn;
    // The document of a row: the latest document is the one of the latest
    // date, and of those the one entered last.
    const char* documentKey;
    const char* entityKey;
    // The entity's columns in result order, its key among them.
    QStringList entityColumns;
    // In result order; the outer SELECT lists the aliases in this same order, after the entity
    // columns.
    QList<Total> totals;
};

const Total kCount{"COUNT", nullptr, "TotalTransactionNumber"};
const Total kSubTotal{"SUM", "SubTotal", "TotalSubTotal"};
const Total kTax{"SUM", "Tax", "TotalTax"};
const Total kFreight{"SUM", "FreightCost", "TotalFreightCost"};
const Total kDeposit{"SUM", "Deposit", "TotalDeposit"};
const Total kQuantity{"SUM", "TotalProductQuantity", "TotalTotalProductQuantity"};
const Total kCost{"SUM", "TotalProductCost", "TotalTotalProductCost"};
const Total kRevenue{"SUM", "TotalProductRevenue", "TotalTotalProductRevenue"};
const Total kProfit{"SUM", "Profit", "TotalProfit"};

// Five columns for "Customer" run from CustomerFirstName to CustomerID; the key column is the
// fourth.
QStringList personColumns(const QString& prefix)
{
    return {prefix + QStringLiteral("FirstName"), prefix + QStringLiteral("LastName"),
            prefix + QStringLiteral("Name"), prefix + QStringLiteral("InternalUniqueID"),
            prefix + QStringLiteral("ID")};
}

// The key is matched in the inner WHERE, so the window partition holds every row of that key in
// the date range. Totals therefore cover all of them, while the row kept is numbered 1: latest
// date, then highest document key.
QString compose(const TotalsQuery& q, const QString& key)
{
    const QString source = QString::fromLatin1(q.source);
    const QString date = QStringLiteral("f.") + QLatin1String(q.dateColumn);
    const QString entityKey = QStringLiteral("f.") + QLatin1String(q.entityKey);

    QStringList inner;
    QStringList outer;
    for (const QString& column : q.entityColumns) {
        inner << QStringLiteral("f.") + column;
        outer << column;
    }
    for (const Total& t : q.totals) {
        const QString counted = QLatin1String(t.column ? t.column : q.documentKey);
        inner << QStringLiteral("%1(f.%2) OVER entity AS %3")
                     .arg(QLatin1String(t.function), counted, QLatin1String(t.alias));
        outer << QLatin1String(t.alias);
    }
    // LatestDocument is only a filter; the outer list omits it, so it is not in the result.
    inner << QStringLiteral("ROW_NUMBER() OVER (PARTITION BY %1 ORDER BY %2 DESC, f.%3 DESC) "
                            "AS LatestDocument")
                 .arg(entityKey, date, QLatin1String(q.documentKey));

    // Each marker is filled in one pass, and %4 and %7 are used twice: the date bounds both
    // compare f.<date>, and the key is both the filter and the partition.
    return QStringLiteral("SELECT %1 FROM (SELECT %2 FROM %3 f WHERE (%4 >= %5) AND (%4 <= %6) "
                          "AND (%7 = %8) WINDOW entity AS (PARTITION BY %7)) "
                          "WHERE LatestDocument = 1")
        .arg(outer.join(QStringLiteral(", ")), inner.join(QStringLiteral(", ")), source, date,
             SqlIdentifier::literal(DateText::allDatesFrom()),
             SqlIdentifier::literal(DateText::allDatesTo()), entityKey,
             SqlIdentifier::literal(key));
}

// The documents of a customer or salesperson ("Customer", "SalesPerson").
TotalsQuery documentsOf(const char* source, const char* dateColumn, const char* documentKey,
                        const QString& person, const QList<Total>& totals)
{
    // Any person other than "Customer" takes the salesperson key column, while personColumns still
    // uses the given prefix.
    return {source,
            dateColumn,
            documentKey,
            person == QLatin1String("Customer") ? "CustomerInternalUniqueID"
                                                : "SalesPersonInternalUniqueID",
            personColumns(person),
            totals};
}

TotalsQuery invoicesOf(const QString& person)
{
    return documentsOf(
        "qryInvoiceFigureByInvoiceInternalUniqueID", "OrderDate", "InvoiceInternalUniqueID", person,
        {kCount, kSubTotal, kTax, kFreight, kDeposit,
         Total{"SUM", "InvoiceTotal", "TotalInvoiceTotal"}, kQuantity, kCost, kProfit});
}

// withDeposit places TotalDeposit right after TotalFreightCost, matching the column order stated
// for the salesperson quotation text.
TotalsQuery quotationsOf(const QString& person, bool withDeposit)
{
    QList<Total> totals{kCount, kSubTotal, kTax, kFreight};
    if (withDeposit)
        totals << kDeposit;
    totals << Total{"SUM", "QuotationTotal", "TotalQuotationTotal"} << kQuantity << kCost
           << kProfit;
    return documentsOf("qryQuotationFigureByQuotationInternalUniqueID", "QuotationDate",
                       "QuotationInternalUniqueID", person, totals);
}

} // namespace

QString BuildCustomerActivitySQL(const QString& customerKey)
{
    return compose(invoicesOf(QStringLiteral("Customer")), customerKey);
}

QString BuildSalesPersonSalesSQL(const QString& salesPersonKey)
{
    return compose(invoicesOf(QStringLiteral("SalesPerson")), salesPersonKey);
}

QString BuildCustomerQuotationSQL(const QString& customerKey)
{
    return compose(quotationsOf(QStringLiteral("Customer"), false), customerKey);
}

QString BuildSalesPersonQuotationSQL(const QString& salesPersonKey)
{
    return compose(quotationsOf(QStringLiteral("SalesPerson"), true), salesPersonKey);
}

QString BuildProductSalesSQL(const QString& productKey)
{
    // Rows here are invoice lines of the product; the document key only breaks ties between lines
    // of the same date when picking the latest.
    const TotalsQuery lines{"qryProductFigureByProductInternalUniqueID_Date_Deal",
                            "OrderDate",
                            "InvoiceInternalUniqueID",
                            "ProductInternalUniqueID",
                            {QStringLiteral("ProductInternalUniqueID"), QStringLiteral("ProductID"),
                             QStringLiteral("BriefDescription")},
                            {kQuantity, kCost, kRevenue, kProfit}};
    return compose(lines, productKey);
}

RecordSource HistoryDocumentsSource(const HistoryDefinition& definition,
                                    const HistoryDefinition::Kind& kind, const QVariant& key)
{
    QString condition;
    // With no key field on the documents view, a document matches when its key appears in a row of
    // the kind's line table whose line key equals the parameter; a product's documents are found
    // this way.
    if (kind.keyField.isEmpty())
        condition = QStringLiteral("%1 IN (SELECT %1 FROM %2 WHERE %3 = ?)")
                        .arg(SqlIdentifier::quoted(definition.documentKey),
                             SqlIdentifier::quoted(kind.lineTable),
                             SqlIdentifier::quoted(kind.lineKeyField));
    else
        condition = SqlIdentifier::quoted(kind.keyField) + QStringLiteral(" = ?");
    // Identifiers are quoted and the key is bound to the single "?" rather than written into the
    // text; the documents come ordered by the definition's date field.
    return RecordSource::fromTable(SqlIdentifier::quoted(definition.documentsView), condition,
                                   {key}, SqlIdentifier::quoted(definition.documentDate));
}
