#include "frmHistory.h"

#include "AppGlobals.h"
#include "DocumentReports.h"
#include "HistoryReports.h"

frmHistory::frmHistory(QWidget* parent) : HistoryWindow(definition(), parent) {}

HistoryDefinition frmHistory::definition()
{
    HistoryDefinition d;
    d.windowName = QStringLiteral("frmHistory");
    d.caption = QStringLiteral("Transaction History");
    d.titleColor = AppGlobals::InvoiceTitleColor;
    d.designTitle = QStringLiteral(" TRANSACTION HISTORY");
    d.dataControlName = QStringLiteral("adoInvoiceList");
    d.gridName = QStringLiteral("dgdInvoiceList");
    d.gridWords = QStringLiteral("Invoices");
    d.documentsView = QStringLiteral("qryInvoiceFigureByInvoiceInternalUniqueID");
    d.documentKey = QStringLiteral("InvoiceInternalUniqueID");
    d.documentDate = QStringLiteral("OrderDate");
    d.amountFields = {QStringLiteral("InvoiceTotal")};
    d.openCommand = QStringLiteral("Open Invoice");
    d.previewCommand = QStringLiteral("Print Preview Invoice");
    d.printCommand = QStringLiteral("Print Invoice");
    d.previewReportCommand = QStringLiteral("Print Preview Transaction History Report");
    d.printReportCommand = QStringLiteral("Print Transaction History Report");
    d.emptyListMessage = 129;
    d.noRowToOpenMessage = 107;
    d.noRowToPreviewMessage = 126;
    d.noRowToPrintMessage = 125;
    d.alreadyOpenMessage = 127;
    d.startSortItem = 1;
    d.kinds = {{QStringLiteral("customer"), QStringLiteral("CustomerInternalUniqueID"), QString(),
                QString(), QStringLiteral("HistoryCustomer"),
                QStringLiteral(" Transacton history of customer "), 143,
                GenerateCustomerActivityReport},
               {QStringLiteral("salesperson"), QStringLiteral("SalesPersonInternalUniqueID"),
                QString(), QString(), QStringLiteral("HistorySalesPerson"),
                QStringLiteral(" Transacton history of salesperson "), 143,
                GenerateSalesPersonSalesReport},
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
    d.editorWindow = QStringLiteral("frmInvoiceEntryModifier");
    d.editorActionMember = QStringLiteral("msInvoiceAction");
    d.editorKeyMember = QStringLiteral("msInvoiceInternalUniqueID");
    d.editorHandleMember = QStringLiteral("mlInvoiceListHandle");
    d.editAction = QStringLiteral("InvoiceEdit");
    d.layoutKind = LayoutKind::Invoice;
    d.documentReport = QStringLiteral("crpInvoiceBrief");
    d.prepareDocument = PrepareInvoiceReport;
    return d;
}
