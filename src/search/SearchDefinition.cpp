#include "SearchDefinition.h"

namespace {

using Match = SearchField::Match;

SearchField text(const char* control, const char* field, Match match = Match::Contains)
{
    return {QString::fromLatin1(control), QString::fromLatin1(field), match, QString()};
}

SearchField compared(const char* control, const char* field, const char* operatorControl,
                     Match match)
{
    return {QString::fromLatin1(control), QString::fromLatin1(field), match,
            QString::fromLatin1(operatorControl)};
}

SearchScope settlementScope(const SearchCriteria& criteria)
{
    const bool settled = criteria.isChecked(QStringLiteral("chkSettledInvoice"));
    const bool unsettled = criteria.isChecked(QStringLiteral("chkUnSettledInvoice"));
    SearchScope scope;
    const QString field = QStringLiteral("PaymentSettled");
    if (!settled && !unsettled)
        scope.specified = false;
    else if (settled && !unsettled)
        scope.anyOf << SearchScope::Term{field, QStringLiteral("<>"), 0, QString()};
    else if (unsettled && !settled)
        scope.anyOf << SearchScope::Term{field, QStringLiteral("="), 0, QString()};
    return scope;
}

SearchScope stockScope(const SearchCriteria& criteria)
{
    SearchScope scope;
    if (criteria.isChecked(QStringLiteral("chkAllProducts")))
        return scope;
    const QString quantity = QStringLiteral("Quantity");
    const QString less = QStringLiteral("<");
    if (criteria.isChecked(QStringLiteral("chkBackOrder")))
        scope.anyOf << SearchScope::Term{quantity, less, 0, QString()};
    if (criteria.isChecked(QStringLiteral("chkReorderLevel")))
        scope.anyOf << SearchScope::Term{quantity, less, QVariant(),
                                         QStringLiteral("ReorderQuantity")};
    scope.specified = !scope.anyOf.isEmpty();
    return scope;
}

} // namespace

SearchDefinition SearchDefinition::invoice()
{
    SearchDefinition d;
    d.windowName = QStringLiteral("frmInvoiceSearch");
    d.caption = QStringLiteral("Advanced Invoice Search");
    d.table = QStringLiteral("tblInvoice");
    d.handleMember = QStringLiteral("mlInvoiceListHandle");
    d.dataControlName = QStringLiteral("adoInvoiceList");
    d.fields = {
        text("txtInvoiceID", "InvoiceID"),
        compared("dtpOrderDate", "OrderDate", "cboOrderDateQueryOperator", Match::Date),
        compared("dtpPaymentDate", "PaymentDate", "cboPaymentDateQueryOperator", Match::Date),
        compared("dtpShippingDate", "ShippingDate", "cboShippingDateQueryOperator", Match::Date),
        text("cboPaymentMethod", "PaymentMethod"),
        text("cboPaymentTerms", "PaymentTerms", Match::Exact),
        text("cboShippingMethod", "ShippingMethod"),
        text("txtPOID", "POID"),
        text("txtQuotationID", "QuotationID"),
        text("txtDeliveryNoteID", "DeliveryNoteID"),
        text("txtTrackID", "TrackID"),
        text("txtCreditNoteID", "CreditNoteID"),
        text("txtSalesPerson", "SalesPersonInternalUniqueID", Match::Key),
        text("txtCustomer", "CustomerInternalUniqueID", Match::Key),
        compared("txtSubTotal", "SubTotal", "cboSubTotalQueryOperator", Match::Number),
        compared("txtTax", "Tax", "cboTaxQueryOperator", Match::Number),
        compared("txtFreightCost", "FreightCost", "cboFreightCostQueryOperator", Match::Number),
        compared("txtOthers", "Others", "cboOthersQueryOperator", Match::Number),
        compared("txtDeposit", "Deposit", "cboDepositQueryOperator", Match::Number),
        compared("txtInvoiceTotal", "InvoiceTotal", "cboInvoiceTotalQueryOperator", Match::Number),
        text("cboBaseCurrency", "BaseCurrency"),
        text("cboReportingCurrency", "ReportingCurrency"),
        text("cboProductDiscountMode", "ProductDiscountMode"),
        text("cboPrintLayoutName", "LayoutName"),
        text("txtInvoiceFooter", "InvoiceFooter"),
    };
    d.scope = settlementScope;
    d.noScopeMessage = 144;
    return d;
}

SearchDefinition SearchDefinition::quotation()
{
    SearchDefinition d;
    d.windowName = QStringLiteral("frmQuotationSearch");
    d.caption = QStringLiteral("Advanced Quotation Search");
    d.table = QStringLiteral("tblQuotation");
    d.handleMember = QStringLiteral("mlQuotationListHandle");
    d.dataControlName = QStringLiteral("adoQuotationList");
    d.fields = {
        text("txtQuotationID", "QuotationID"),
        compared("dtpQuotationDate", "QuotationDate", "cboQuotationDateQueryOperator", Match::Date),
        compared("dtpQuotationValidDate", "QuotationValidDate",
                 "cboQuotationValidDateQueryOperator", Match::Date),
        text("cboPaymentMethod", "PaymentMethod"),
        text("cboPaymentTerms", "PaymentTerms", Match::Exact),
        text("cboShippingMethod", "ShippingMethod"),
        text("txtReferenceNumber", "ReferenceNumber"),
        text("txtSalesPerson", "SalesPersonInternalUniqueID", Match::Key),
        text("txtCustomer", "CustomerInternalUniqueID", Match::Key),
        compared("txtSubTotal", "SubTotal", "cboSubTotalQueryOperator", Match::Number),
        compared("txtTax", "Tax", "cboTaxQueryOperator", Match::Number),
        compared("txtFreightCost", "FreightCost", "cboFreightCostQueryOperator", Match::Number),
        compared("txtOthers", "Others", "cboOthersQueryOperator", Match::Number),
        compared("txtQuotationTotal", "QuotationTotal", "cboQuotationTotalQueryOperator",
                 Match::Number),
        text("cboBaseCurrency", "BaseCurrency"),
        text("cboReportingCurrency", "ReportingCurrency"),
        text("cboProductDiscountMode", "ProductDiscountMode"),
        text("cboPrintLayoutName", "LayoutName"),
        text("txtQuotationFooter", "QuotationFooter"),
    };
    return d;
}

SearchDefinition SearchDefinition::customer()
{
    SearchDefinition d;
    d.windowName = QStringLiteral("frmCustomerSearch");
    d.caption = QStringLiteral("Advanced Customer Search");
    d.table = QStringLiteral("tblCustomer");
    d.handleMember = QStringLiteral("mlCustomerListHandle");
    d.dataControlName = QStringLiteral("adoCustomerList");
    d.orderBy = QStringLiteral("FirstName");
    d.fields = {
        text("txtFirstName", "FirstName"),
        text("txtLastName", "LastName"),
        text("txtCustomerID", "CustomerID"),
        text("cboSalution", "Salution", Match::StartsWith),
        text("txtTitle", "Title"),
        text("txtCompanyName", "CompanyName"),
        text("txtPhone", "Phone"),
        text("txtFax", "Fax"),
        text("txtEmailAddress", "EmailAddress"),
        text("txtWebsiteAddress", "WebsiteAddress"),
        text("txtCustomerDiscountRate", "CustomerDiscountRate"),
        text("txtCustomerVATRegistrationNumber", "CustomerVATRegistrationNumber"),
        text("txtOthers", "Others"),
        text("txtBAAddress1", "BAAddress1"),
        text("txtBAAddress2", "BAAddress2"),
        text("txtBAAddress3", "BAAddress3"),
        text("txtBACity", "BACity"),
        text("txtBARegion", "BARegion"),
        text("txtBACountry", "BACountry"),
        text("txtBAPostalCode", "BAPostalCode"),
        text("txtSAAddress1", "SAAddress1"),
        text("txtSAAddress2", "SAAddress2"),
        text("txtSAAddress3", "SAAddress3"),
        text("txtSACity", "SACity"),
        text("txtSARegion", "SARegion"),
        text("txtSACountry", "SACountry"),
        text("txtSAPostalCode", "SAPostalCode"),
        text("txtSAShippingZone", "SAShippingZone"),
    };
    return d;
}

SearchDefinition SearchDefinition::salesPerson()
{
    SearchDefinition d;
    d.windowName = QStringLiteral("frmSalesPersonSearch");
    d.caption = QStringLiteral("Advanced Salesperson Search");
    d.table = QStringLiteral("tblSalesPerson");
    d.handleMember = QStringLiteral("mlSalesPersonListHandle");
    d.dataControlName = QStringLiteral("adoSalesPersonList");
    d.orderBy = QStringLiteral("FirstName");
    d.fields = {
        text("txtFirstName", "FirstName"),
        text("txtLastName", "LastName"),
        text("txtSalesPersonID", "SalesPersonID"),
        text("txtPhone", "Phone", Match::StartsWith),
        text("txtFax", "Fax", Match::StartsWith),
        text("txtEmailAddress", "EmailAddress"),
        text("txtCity", "City"),
        text("txtRegion", "Region"),
        text("txtCountry", "Country"),
        text("txtPostalCode", "PostalCode"),
        text("txtAddress1", "Address1"),
        text("txtAddress2", "Address2"),
        text("txtAddress3", "Address3"),
    };
    return d;
}

SearchDefinition SearchDefinition::supplier()
{
    SearchDefinition d;
    d.windowName = QStringLiteral("frmSupplierSearch");
    d.caption = QStringLiteral("Advanced Supplier Search");
    d.table = QStringLiteral("tblSupplier");
    d.handleMember = QStringLiteral("mlSupplierListHandle");
    d.dataControlName = QStringLiteral("adoSupplierList");
    d.orderBy = QStringLiteral("SupplierName");
    d.fields = {
        text("txtSupplierName", "SupplierName"),
        text("txtSupplierID", "SupplierID"),
        text("txtPhone", "Phone"),
        text("txtFax", "Fax"),
        text("txtWebsiteAddress", "WebsiteAddress"),
        text("txtFirstName", "ContactFirstName"),
        text("txtLastName", "ContactLastName"),
        text("cboSalution", "ContactSalution"),
        text("txtTitle", "ContactTitle"),
        text("txtEmailAddress", "ContactEmailAddress"),
        text("txtCity", "City"),
        text("txtRegion", "Region"),
        text("txtCountry", "Country"),
        text("txtPostalCode", "PostalCode"),
        text("txtAddress1", "Address1"),
        text("txtAddress2", "Address2"),
        text("txtAddress3", "Address3"),
    };
    return d;
}

SearchDefinition SearchDefinition::product()
{
    SearchDefinition d;
    d.windowName = QStringLiteral("frmProductSearch");
    d.caption = QStringLiteral("Advanced Product Search");
    d.table = QStringLiteral("tblProduct");
    d.handleMember = QStringLiteral("mlProductListHandle");
    d.dataControlName = QStringLiteral("adoProductList");
    d.orderBy = QStringLiteral("BriefDescription");
    d.fields = {
        text("txtBriefDescription", "BriefDescription"),
        text("txtProductID", "ProductID"),
        text("txtDetailedDescription", "DetailedDescription"),
        compared("txtUnitCost", "UnitCost", "cboUnitCostQueryOperator", Match::Number),
        compared("txtUnitPrice", "UnitPrice", "cboUnitPriceQueryOperator", Match::Number),
        compared("txtDiscountRate", "DiscountRate", "cboDiscountRateQueryOperator", Match::Number),
        compared("txtTaxRate", "TaxRate", "cboTaxRateQueryOperator", Match::Number),
        compared("txtQuantity", "Quantity", "cboQuantityQueryOperator", Match::Number),
        compared("txtPurchasedQuantity", "PurchasedQuantity", "cboPurchasedQuantityQueryOperator",
                 Match::Number),
        compared("txtReorderQuantity", "ReorderQuantity", "cboReorderQuantityQueryOperator",
                 Match::Number),
        text("txtSupplier", "SupplierName"),
        text("txtCategory", "Category"),
        text("txtSubcategory", "Subcategory"),
        text("txtColor", "Color"),
        text("txtSize", "ProductSize"),
        text("txtOthers", "Others"),
    };
    d.scope = stockScope;
    d.noScopeMessage = 203;
    return d;
}
