#include "frmQuotationHistory.h"

#include "AppGlobals.h"
#include "DocumentReports.h"
#include "HistoryReports.h"

frmQuotationHistory::frmQuotationHistory(QWidget* parent) : HistoryWindow(definition(), parent) {}

HistoryDefinition frmQuotationHistory::definition()
{
    HistoryDefinition d;
    d.windowName = QStringLiteral("frmQuotationHistory");
    d.caption = QStringLiteral("Quotation History");
    d.titleColor = AppGlobals::QuotationTitleColor;
    d.designTitle = QStringLiteral(" QUOTATION HISTORY");
    d.dataControlName = QStringLiteral("adoQuotationList");
    d.gridName = QStringLiteral("dgdQuotationList");
    d.gridWords = QStringLiteral("Quotations");
    d.documentsView = QStringLiteral("qryQuotationFigureByQuotationInternalUniqueID");
    d.documentKey = QStringLiteral("QuotationInternalUniqueID");
    d.documentDate = QStringLiteral("QuotationDate");
    d.amountFields = {QStringLiteral("QuotationTotal")};
    d.openCommand = QStringLiteral("Open Quotation");
    d.previewCommand = QStringLiteral("Print Preview Quotation");
    d.printCommand = QStringLiteral("Print Quotation");
    d.previewReportCommand = QStringLiteral("Print Preview Quotation History Report");
    d.printReportCommand = QStringLiteral("Print Quotation History Report");
    d.emptyListMessage = 729;
    d.noRowToOpenMessage = 707;
    d.noRowToPreviewMessage = 726;
    d.noRowToPrintMessage = 725;
    d.alreadyOpenMessage = 727;
    d.startSortItem = 2;
    d.kinds = {{QStringLiteral("customer"), QStringLiteral("CustomerInternalUniqueID"), QString(),
                QString(), QStringLiteral("QuotationHistoryCustomer"),
                QStringLiteral(" Quotation history of customer "), 133,
                GenerateCustomerQuotationReport},
               {QStringLiteral("salesperson"), QStringLiteral("SalesPersonInternalUniqueID"),
                QString(), QString(), QStringLiteral("QuotationHistorySalesPerson"),
                QStringLiteral(" Quotation history of salesperson "), 133,
                GenerateSalesPersonQuotationReport}};
    // Widths for a customer and a salesperson.
    d.columns = {{QStringLiteral("QuotationID"), QStringLiteral("Quotation ID"), {150, 150}},
                 {QStringLiteral("QuotationDate"), QStringLiteral("Quotation Date"), {81, 81}},
                 {QStringLiteral("SalesPersonName"), QStringLiteral("Salesperson"), {95, 0}},
                 {QStringLiteral("CustomerName"), QStringLiteral("Customer"), {0, 95}},
                 {QStringLiteral("QuotationTotal"), QStringLiteral("Quotation Total"), {80, 80}},
                 {QStringLiteral("ShippingMethod"), QStringLiteral("Shipping"), {73, 73}},
                 {QStringLiteral("ReferenceNumber"), QStringLiteral("Ref. No."), {105, 105}}};
    d.editorWindow = QStringLiteral("frmQuotationEntryModifier");
    d.editorActionMember = QStringLiteral("msQuotationAction");
    d.editorKeyMember = QStringLiteral("msQuotationInternalUniqueID");
    d.editorHandleMember = QStringLiteral("mlQuotationListHandle");
    d.editAction = QStringLiteral("QuotationEdit");
    d.layoutKind = LayoutKind::Quotation;
    d.documentReport = QStringLiteral("crpQuotationProductDetails");
    d.prepareDocument = PrepareQuotationReport;
    return d;
}
