/*
 * Describes the invoice history window as a HistoryDefinition, which HistoryWindow receives at
 * construction. The definition covers three kinds in order: customer, salesperson and product,
 * each with its own report generator. Every column carries one width per kind in that same order.
 * A single invoice is previewed and printed with the brief invoice definition, prepared by
 * PrepareInvoiceReport.
 */
#include "frmHistory.h"

#include "AppGlobals.h"
#include "DocumentReports.h"
#include "HistoryReports.h"

// definition() is static, so it can run before the base class exists.
frmHistory::frmHistory(QWidget* parent) : HistoryWindow(definition(), parent) {}

HistoryDefinition frmHistory::definition()
{
    HistoryDefinition d =
        HistoryDefinition::named(QStringLiteral("frmHistory"), QStringLiteral("Invoice"),
                                 QStringLiteral("Transaction History"));
    d.titleColor = AppGlobals::InvoiceTitleColor;
    d.documentDate = QStringLiteral("OrderDate");
    d.messages = {129, 107, 126, 125, 127};
    d.startSortItem = 1;
    // "Transacton" is this window's own spelling of the word in its title.
    const QString words = QStringLiteral("Transacton");
    const QString sortPrefix = QStringLiteral("History");
    // Customer and salesperson share the sort prefix, title word and number 143, and differ only
    // in kind and report.
    d.kinds = {HistoryDefinition::personKind(QStringLiteral("Customer"), sortPrefix, words, 143,
                                             GenerateCustomerActivityReport),
               HistoryDefinition::personKind(QStringLiteral("SalesPerson"), sortPrefix, words, 143,
                                             GenerateSalesPersonSalesReport),
               {QStringLiteral("product"), QString(), QStringLiteral("tblInvoiceProduct"),
                QStringLiteral("ProductInternalUniqueID"), QStringLiteral("HistoryProduct"),
                QStringLiteral(" Invoice having "), 133, GenerateProductSalesReport}};
    // Widths for a customer, a salesperson and a product.
    d.columns = {
        {QStringLiteral("InvoiceID"), QStringLiteral("Invoice ID"), {160, 160, 150}},
        {QStringLiteral("OrderDate"), QStringLiteral("Order Date"), {101, 101, 70}},
        {QStringLiteral("SalesPersonName"), QStringLiteral("Salesperson"), {110, 0, 97}},
        {QStringLiteral("CustomerName"), QStringLiteral("Customer"), {0, 110, 97}},
        {QStringLiteral("InvoiceTotal"), QStringLiteral("Balance Due"), {80, 80, 70}},
        {QStringLiteral("ShippingMethod"), QStringLiteral("Shipping"), {73, 73, 55}},
        {QStringLiteral("PaymentSettled"), QStringLiteral("Settled?"), {60, 60, 45}, true}};
    d.layoutKind = LayoutKind::Invoice;
    // Unlike the quotation window, this one sets no documentKind.
    d.documentReport = QStringLiteral("crpInvoiceBrief");
    d.prepareDocument = PrepareInvoiceReport;
    return d;
}
