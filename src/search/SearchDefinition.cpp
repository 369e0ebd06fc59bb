/*
 * Describes the six search windows as data. Each factory starts from named(), which derives the
 * window, table and opener member names from one kind word. It then lists the SearchFields in
 * query order using the small builders here, and may add a scope function that reads the window's
 * check boxes, along with the number of the message for a missing scope. The scope functions turn
 * ticked boxes into SearchScope terms, which are ORed together when the query is built.
 * cleanedText applies the window's double-quote rule to a box's text unless the field keeps its
 * quotes.
 */
#include "SearchDefinition.h"

namespace {

using Match = SearchField::Match;

// A field with no comparison box, matched by Contains unless a match is given.
SearchField text(const char* control, const char* field, Match match = Match::Contains)
{
    return {QString::fromLatin1(control), QString::fromLatin1(field), match, QString()};
}

// A text box whose double quotes are matched as typed.
SearchField keepingQuotes(SearchField f)
{
    f.keepsDoubleQuotes = true;
    return f;
}

// A field whose value is compared using the operator chosen in operatorControl; used with Number
// and Date matches.
SearchField compared(const char* control, const char* field, const char* operatorControl,
                     Match match)
{
    return {QString::fromLatin1(control), QString::fromLatin1(field), match,
            QString::fromLatin1(operatorControl)};
}

// Fields whose box is named txt<field> and contains the text.
QList<SearchField> boxes(std::initializer_list<const char*> fields)
{
    QList<SearchField> made;
    for (const char* field : fields)
        made << text((QByteArray("txt") + field).constData(), field);
    return made;
}

// Fields compared by a comparison: the control named <prefix><field>, its
// comparison cbo<field>QueryOperator.
QList<SearchField> comparedFields(const char* prefix, Match match,
                                  std::initializer_list<const char*> fields)
{
    QList<SearchField> made;
    for (const char* field : fields) {
        const QByteArray name(field);
        // For example, the prefix "dtp" and the field "OrderDate" give the control "dtpOrderDate",
        // the comparison "cboOrderDateQueryOperator" and the column "OrderDate".
        made << compared((prefix + name).constData(), field,
                         ("cbo" + name + "QueryOperator").constData(), match);
    }
    return made;
}

// What invoices and quotations share: their terms, their people, their
// currencies, discount mode and layout.
QList<SearchField> terms()
{
    // The chosen entries of these choice boxes are matched by Contains, like typed text.
    return {text("cboPaymentMethod", "PaymentMethod"), text("cboPaymentTerms", "PaymentTerms"),
            text("cboShippingMethod", "ShippingMethod")};
}

QList<SearchField> people()
{
    // These boxes hold the internal key of the picked record, compared for equality with the key
    // column.
    return {text("txtSalesPerson", "SalesPersonInternalUniqueID", Match::Key),
            text("txtCustomer", "CustomerInternalUniqueID", Match::Key)};
}

QList<SearchField> currenciesAndLayout()
{
    return {text("cboBaseCurrency", "BaseCurrency"),
            text("cboReportingCurrency", "ReportingCurrency"),
            text("cboProductDiscountMode", "ProductDiscountMode"),
            text("cboPrintLayoutName", "LayoutName")};
}

// The address of a salesperson or a supplier.
QList<SearchField> address()
{
    // Plain box names, shared by the salesperson and supplier windows.
    return boxes({"City", "Region", "Country", "PostalCode", "Address1", "Address2", "Address3"});
}

// The names a window takes from its kind: frm<kind>Search searches
// tbl<kind> for the opener's ado<kind>List, whose handle is in
// ml<kind>ListHandle.
SearchDefinition named(const QString& kind, const QString& caption, const QString& orderBy)
{
    SearchDefinition d;
    // For the kind "Invoice" this gives frmInvoiceSearch, tblInvoice, mlInvoiceListHandle and
    // adoInvoiceList. The caption comes separately, so the kind "SalesPerson" still reads
    // "Advanced Salesperson Search".
    d.windowName = QStringLiteral("frm%1Search").arg(kind);
    d.caption = QStringLiteral("Advanced %1 Search").arg(caption);
    d.table = QStringLiteral("tbl") + kind;
    d.handleMember = QStringLiteral("ml%1ListHandle").arg(kind);
    d.dataControlName = QStringLiteral("ado%1List").arg(kind);
    d.orderBy = orderBy;
    return d;
}

SearchScope settlementScope(const SearchCriteria& criteria)
{
    const bool settled = criteria.isChecked(QStringLiteral("chkSettledInvoice"));
    const bool unsettled = criteria.isChecked(QStringLiteral("chkUnSettledInvoice"));
    SearchScope scope;
    const QString field = QStringLiteral("PaymentSettled");
    // With neither box ticked the scope is unspecified, and the build fails with NoScope. Settled
    // alone gives PaymentSettled <> 0, unsettled alone gives PaymentSettled = 0, and both ticked
    // add no term, so settlement does not narrow the search.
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
    // "All products" returns a scope with no terms, and the other two boxes are not read.
    if (criteria.isChecked(QStringLiteral("chkAllProducts")))
        return scope;
    const QString quantity = QStringLiteral("Quantity");
    const QString less = QStringLiteral("<");
    // Back order gives Quantity < 0, and reorder level gives Quantity < ReorderQuantity, a column
    // compared with a column, with no value. With both ticked, either one lets a row through.
    if (criteria.isChecked(QStringLiteral("chkBackOrder")))
        scope.anyOf << SearchScope::Term{quantity, less, 0, QString()};
    if (criteria.isChecked(QStringLiteral("chkReorderLevel")))
        scope.anyOf << SearchScope::Term{quantity, less, QVariant(),
                                         QStringLiteral("ReorderQuantity")};
    // With neither box ticked the scope is unspecified, and the build fails with NoScope.
    scope.specified = !scope.anyOf.isEmpty();
    return scope;
}

} // namespace

SearchDefinition SearchDefinition::invoice()
{
    SearchDefinition d = named(QStringLiteral("Invoice"), QStringLiteral("Invoice"), QString());
    // The order here is the order of the conditions, and the first field that fails stops the
    // build, so its error is the one reported.
    d.fields =
        boxes({"InvoiceID"}) +
        comparedFields("dtp", Match::Date, {"OrderDate", "PaymentDate", "ShippingDate"}) + terms() +
        boxes({"POID", "QuotationID", "DeliveryNoteID", "TrackID", "CreditNoteID"}) + people() +
        comparedFields("txt", Match::Number,
                       {"SubTotal", "Tax", "FreightCost", "Others", "Deposit", "InvoiceTotal"}) +
        currenciesAndLayout() + boxes({"InvoiceFooter"});
    // The invoice window alone among the document windows has a settlement scope.
    d.scope = settlementScope;
    d.noScopeMessage = 144;
    return d;
}

SearchDefinition SearchDefinition::quotation()
{
    SearchDefinition d = named(QStringLiteral("Quotation"), QStringLiteral("Quotation"), QString());
    // No scope is set, so the quotation search reads no check boxes.
    d.fields = boxes({"QuotationID"}) +
               comparedFields("dtp", Match::Date, {"QuotationDate", "QuotationValidDate"}) +
               terms() + boxes({"ReferenceNumber"}) + people() +
               comparedFields("txt", Match::Number,
                              {"SubTotal", "Tax", "FreightCost", "Others", "QuotationTotal"}) +
               currenciesAndLayout() + boxes({"QuotationFooter"});
    return d;
}

SearchDefinition SearchDefinition::customer()
{
    SearchDefinition d =
        named(QStringLiteral("Customer"), QStringLiteral("Customer"), QStringLiteral("FirstName"));
    // The salutation is matched from its start. The discount rate is a plain text box matched by
    // Contains, not a number with a comparison.
    d.fields = boxes({"FirstName", "LastName", "CustomerID"}) +
               QList<SearchField>{text("cboSalution", "Salution", Match::StartsWith)} +
               boxes({"Title",
                      "CompanyName",
                      "Phone",
                      "Fax",
                      "EmailAddress",
                      "WebsiteAddress",
                      "CustomerDiscountRate",
                      "CustomerVATRegistrationNumber",
                      "Others",
                      "BAAddress1",
                      "BAAddress2",
                      "BAAddress3",
                      "BACity",
                      "BARegion",
                      "BACountry",
                      "BAPostalCode",
                      "SAAddress1",
                      "SAAddress2",
                      "SAAddress3",
                      "SACity",
                      "SARegion",
                      "SACountry",
                      "SAPostalCode",
                      "SAShippingZone"});
    return d;
}

SearchDefinition SearchDefinition::salesPerson()
{
    SearchDefinition d = named(QStringLiteral("SalesPerson"), QStringLiteral("Salesperson"),
                               QStringLiteral("FirstName"));
    // Phone and fax numbers are matched from their start, quotes and all.
    d.fields = boxes({"FirstName", "LastName", "SalesPersonID"}) +
               QList<SearchField>{keepingQuotes(text("txtPhone", "Phone", Match::StartsWith)),
                                  keepingQuotes(text("txtFax", "Fax", Match::StartsWith))} +
               boxes({"EmailAddress"}) + address();
    return d;
}

SearchDefinition SearchDefinition::supplier()
{
    SearchDefinition d = named(QStringLiteral("Supplier"), QStringLiteral("Supplier"),
                               QStringLiteral("SupplierName"));
    // The contact person's boxes carry the names of a person's own fields. A
    // double quote typed into a box is deleted, except in the salutation,
    // which is matched as chosen or typed.
    d.fields = boxes({"SupplierName", "SupplierID", "Phone", "Fax", "WebsiteAddress"}) +
               QList<SearchField>{text("txtFirstName", "ContactFirstName"),
                                  text("txtLastName", "ContactLastName"),
                                  keepingQuotes(text("cboSalution", "ContactSalution")),
                                  text("txtTitle", "ContactTitle"),
                                  text("txtEmailAddress", "ContactEmailAddress")} +
               address();
    d.doubleQuote = DoubleQuote::Deleted;
    return d;
}

SearchDefinition SearchDefinition::product()
{
    SearchDefinition d = named(QStringLiteral("Product"), QStringLiteral("Product"),
                               QStringLiteral("BriefDescription"));
    // Costs, prices, rates and quantities are numbers with comparisons. The supplier is matched as
    // text against SupplierName, not by a picked key, and the size box feeds ProductSize.
    d.fields = boxes({"BriefDescription", "ProductID", "DetailedDescription"}) +
               comparedFields("txt", Match::Number,
                              {"UnitCost", "UnitPrice", "DiscountRate", "TaxRate", "Quantity",
                               "PurchasedQuantity", "ReorderQuantity"}) +
               QList<SearchField>{text("txtSupplier", "SupplierName")} +
               boxes({"Category", "Subcategory", "Color"}) +
               QList<SearchField>{text("txtSize", "ProductSize")} + boxes({"Others"});
    d.scope = stockScope;
    d.noScopeMessage = 203;
    return d;
}

QString SearchDefinition::cleanedText(const SearchField& field, const QString& text) const
{
    // A field that keeps its quotes is only trimmed.
    if (field.keepsDoubleQuotes)
        return text.trimmed();
    // Under Blank, a"b becomes "a b" and under Deleted it becomes "ab". Under either rule a value
    // like "x" made of x between quotes ends up as x once trimmed.
    QString cleaned = text;
    if (doubleQuote == DoubleQuote::Blank)
        cleaned.replace(QLatin1Char('"'), QLatin1Char(' '));
    else
        cleaned.remove(QLatin1Char('"'));
    return cleaned.trimmed();
}
