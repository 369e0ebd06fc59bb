/*
 * Describes the quotation history window as a HistoryDefinition, which HistoryWindow receives at
 * construction. There are two kinds, customer and salesperson, with no product kind, so every
 * column has two widths in that order. A single quotation is previewed and printed with the
 * product-details quotation definition, prepared by PrepareQuotationReport, and documentKind ties
 * it to open quotations.
 */
#include "frmQuotationHistory.h"

#include "AppGlobals.h"
#include "DocumentReports.h"
#include "HistoryReports.h"

// definition() is static, so it can run before the base class exists.
frmQuotationHistory::frmQuotationHistory(QWidget* parent) : HistoryWindow(definition(), parent) {}

HistoryDefinition frmQuotationHistory::definition()
{
    HistoryDefinition d =
        HistoryDefinition::named(QStringLiteral("frmQuotationHistory"), QStringLiteral("Quotation"),
                                 QStringLiteral("Quotation History"));
    d.titleColor = AppGlobals::QuotationTitleColor;
    d.documentDate = QStringLiteral("QuotationDate");
    d.messages = {729, 707, 726, 725, 727};
    d.startSortItem = 2;
    const QString words = QStringLiteral("Quotation");
    const QString sortPrefix = QStringLiteral("QuotationHistory");
    // Both kinds share the sort prefix, title word and number 133, and differ only in kind and
    // report.
    d.kinds = {HistoryDefinition::personKind(QStringLiteral("Customer"), sortPrefix, words, 133,
                                             GenerateCustomerQuotationReport),
               HistoryDefinition::personKind(QStringLiteral("SalesPerson"), sortPrefix, words, 133,
                                             GenerateSalesPersonQuotationReport)};
    // Widths for a customer and a salesperson.
    d.columns = {{QStringLiteral("QuotationID"), QStringLiteral("Quotation ID"), {150, 150}},
                 {QStringLiteral("QuotationDate"), QStringLiteral("Quotation Date"), {81, 81}},
                 {QStringLiteral("SalesPersonName"), QStringLiteral("Salesperson"), {95, 0}},
                 {QStringLiteral("CustomerName"), QStringLiteral("Customer"), {0, 95}},
                 {QStringLiteral("QuotationTotal"), QStringLiteral("Quotation Total"), {80, 80}},
                 {QStringLiteral("ShippingMethod"), QStringLiteral("Shipping"), {73, 73}},
                 {QStringLiteral("ReferenceNumber"), QStringLiteral("Ref. No."), {105, 105}}};
    d.documentKind = OpenDocuments::Kind::Quotation;
    d.layoutKind = LayoutKind::Quotation;
    d.documentReport = QStringLiteral("crpQuotationProductDetails");
    d.prepareDocument = PrepareQuotationReport;
    return d;
}
