/*
 * Builds the six list definitions, one function per list. Each starts from ListDefinition::named
 * for the names derived from the record's name, then sets its own captions, search box, columns,
 * views, titles and twip places. listDefinition picks the function by kind and builds a fresh
 * definition on each call. Start views are lambdas, so the loading options are read each time a
 * window loads, not when the definition is built.
 */
#include "ListDefinitions.h"

#include "AppGlobals.h"
#include "OptionsRecord.h"

namespace {

// With the product list, the only one given view commands; alone in taking its overflow count from
// its grid's height.
ListDefinition invoiceList()
{
    ListDefinition d = ListDefinition::named(QStringLiteral("Invoice"));
    d.kind = ListDefinition::Kind::Invoice;
    d.source = ListDefinition::Source::Document;
    d.caption = QStringLiteral("Invoice List");
    // Replaces the member name that named() derived from "Invoice"; the quotation list sets the
    // same name.
    d.currentKeyMember = QStringLiteral("msCurrentProductInternalUniqueID");
    d.searchBoxName = QStringLiteral("txtInvoiceID");
    d.searchPrompt = QStringLiteral(" Type Invoice ID and press Enter");
    d.searchField = QStringLiteral("InvoiceID");
    d.searchFieldWords = QStringLiteral("Invoice ID");
    d.startSortItem = 0;
    // A message number passed to MessageText for the quick-search box's tool tip.
    d.searchToolTipMessage = 155;
    d.titleColor = AppGlobals::InvoiceTitleColor;
    // The text becomes both the current view and the list status, and it picks the title.
    // "unsettled" gives " INVOICE (UNSETTLED)", while "all" matches no status and falls to the
    // last title.
    d.startView = [] { return OptionsRecord.InvoiceLoadingMode; };
    // Each view's second text is the status that formatListGrid matches against the titles,
    // case-insensitively; a view without a title of its own gets the empty-status one.
    d.views = {
        {QStringLiteral("View All Invoices"), QStringLiteral("all")},
        {QStringLiteral("View Unsettled Invoices"), QStringLiteral("unsettled")},
        {QStringLiteral("View Settled Invoices"), QStringLiteral("settled")},
    };
    // Field name, heading and width per column, in grid order; formatColumns receives them
    // together with the overflow settings below.
    d.columns = {
        {QStringLiteral("InvoiceID"), QStringLiteral("Invoice ID"), 122},
        {QStringLiteral("OrderDate"), QStringLiteral("Order Date"), 70},
        {QStringLiteral("SalesPersonName"), QStringLiteral("Salesperson"), 97},
        {QStringLiteral("CustomerName"), QStringLiteral("Customer"), 97},
        {QStringLiteral("InvoiceTotal"), QStringLiteral("Balance Due"), 80},
        {QStringLiteral("ShippingMethod"), QStringLiteral("Shipping"), 89},
    };
    // An index into the data control's field names. The name found there, or an empty name when
    // the index passes the last field, goes to formatColumns with overflowWidth.
    d.overflowPosition = 1;
    d.overflowWidth = 104;
    // The rows that fit are the grid height over the default row height, less 3: a 368-pixel grid
    // with 20-pixel rows gives 18 - 3 = 15. The other lists always pass 20.
    d.overflowFromGridHeight = true;
    // formatListGrid takes the first title whose status is empty or equal to the list status, so
    // the empty-status default must stay last, or it would hide those after it. The count adds "s"
    // only above one row: 2 gives "2 settled invoices found", 1 gives "1 settled invoice found".
    d.titles = {
        {QStringLiteral("unsettled"), QStringLiteral(" INVOICE (UNSETTLED)"),
         QStringLiteral("unsettled invoice"), QStringLiteral(" found")},
        {QStringLiteral("settled"), QStringLiteral(" INVOICE (SETTLED)"),
         QStringLiteral("settled invoice"), QStringLiteral(" found")},
        {QStringLiteral("search"), QStringLiteral(" INVOICE (MATCHED)"), QStringLiteral("invoice"),
         QStringLiteral(" found matching the search criteria")},
        {QString(), QStringLiteral(" INVOICE"), QStringLiteral("invoice"),
         QStringLiteral(" found")},
    };
    // Only this rectangle's size is used, as the search box's fixed size on the tool bar: 2490 by
    // 285 twips, which at 96 dots per inch is 166 by 19 pixels.
    d.searchBoxTwips = QRect(4005, 405, 2490, 285);
    // The arrow's top is placed 735 twips higher to clear the bars, so 885 becomes 150 in the
    // client area, for a 285-twip square.
    d.sortArrowTwips = QPoint(7080, 885);
    // Placed like the arrow but with all four values: 855 - 735 = 120 twips below the client
    // area's top.
    d.sortBoxTwips = QRect(8415, 855, 1935, 315);
    d.sortedByCaptionVisible = true;
    d.emptyListMessage = 0;
    // Fields handed to the grid panel as amounts; the three contact lists give none.
    d.amountFields = {QStringLiteral("InvoiceTotal")};
    return d;
}

// Has no views and an empty start view, so until a search its status matches only the empty-status
// title.
ListDefinition quotationList()
{
    ListDefinition d = ListDefinition::named(QStringLiteral("Quotation"));
    d.kind = ListDefinition::Kind::Quotation;
    d.source = ListDefinition::Source::Document;
    d.caption = QStringLiteral("Quotation List");
    d.currentKeyMember = QStringLiteral("msCurrentProductInternalUniqueID");
    d.searchBoxName = QStringLiteral("txtQuotationID");
    d.searchPrompt = QStringLiteral(" Type Quotation ID and press Enter");
    d.searchField = QStringLiteral("QuotationID");
    d.searchFieldWords = QStringLiteral("Quotation ID");
    d.startSortItem = 0;
    d.searchToolTipMessage = 752;
    d.titleColor = AppGlobals::QuotationTitleColor;
    d.startView = [] { return QString(); };
    d.views = {

    };
    d.columns = {
        {QStringLiteral("QuotationID"), QStringLiteral("Quotation ID"), 122},
        {QStringLiteral("QuotationDate"), QStringLiteral("Quote Date"), 70},
        {QStringLiteral("SalesPersonName"), QStringLiteral("Salesperson"), 99},
        {QStringLiteral("CustomerName"), QStringLiteral("Customer"), 99},
        {QStringLiteral("QuotationTotal"), QStringLiteral("Quotation Total"), 80},
        {QStringLiteral("ShippingMethod"), QStringLiteral("Shipping"), 85},
    };
    d.overflowPosition = 1;
    d.overflowWidth = 104;
    d.overflowFromGridHeight = false;
    // Two titles only: one for a search and one for the empty start view.
    d.titles = {
        {QStringLiteral("search"), QStringLiteral(" QUOTATION (MATCHED)"),
         QStringLiteral("quotation"), QStringLiteral(" found matching the search criteria")},
        {QString(), QStringLiteral(" QUOTATION"), QStringLiteral("Quotation"),
         QStringLiteral(" found")},
    };
    d.searchBoxTwips = QRect(4395, 405, 2610, 285);
    d.sortArrowTwips = QPoint(7080, 885);
    d.sortBoxTwips = QRect(8415, 855, 1935, 315);
    d.sortedByCaptionVisible = true;
    d.emptyListMessage = 0;
    d.amountFields = {QStringLiteral("QuotationTotal")};
    return d;
}

// Bound through SetProductListSource, which bindRows and bindSearch call with "Ascending" of their
// own.
ListDefinition productList()
{
    ListDefinition d = ListDefinition::named(QStringLiteral("Product"));
    d.kind = ListDefinition::Kind::Product;
    d.source = ListDefinition::Source::Product;
    d.caption = QStringLiteral("Product and Service List");
    d.searchBoxName = QStringLiteral("txtBriefDescription");
    d.searchPrompt = QStringLiteral(" Type Brief Description and press Enter");
    d.searchField = QStringLiteral("BriefDescription");
    d.searchFieldWords = QStringLiteral("Brief Description");
    // The sort box's second item; loadList selects it only when the settings filled at least two
    // items, and otherwise the box keeps its own choice.
    d.startSortItem = 1;
    d.searchToolTipMessage = 212;
    d.titleColor = AppGlobals::ProductTitleColor;
    // The product loading option gives the starting view, which gets a special title only when it
    // equals one of the statuses below.
    d.startView = [] { return OptionsRecord.ProductLoadingMode; };
    // "backorders" and "below reorder level" each have a title below; "all products" falls to the
    // default.
    d.views = {
        {QStringLiteral("View All Products"), QStringLiteral("all products")},
        {QStringLiteral("View Backorders"), QStringLiteral("backorders")},
        {QStringLiteral("View Reorders"), QStringLiteral("below reorder level")},
    };
    d.columns = {
        {QStringLiteral("ProductID"), QStringLiteral("Product ID"), 126},
        // Cost and price show every amount below 100,000 whole in the list's
        // font; the description gives up the room.
        {QStringLiteral("BriefDescription"), QStringLiteral("Brief Description"), 222},
        {QStringLiteral("UnitCost"), QStringLiteral("Cost"), 56},
        {QStringLiteral("UnitPrice"), QStringLiteral("Price"), 56},
        {QStringLiteral("Quantity"), QStringLiteral("Qty"), 35},
        {QStringLiteral("Category"), QStringLiteral("Category"), 60},
    };
    d.overflowPosition = 1;
    d.overflowWidth = 108;
    d.overflowFromGridHeight = false;
    // Three backorder rows read "3 products with backorders found (Inventory falls below 0)":
    // number, space, noun, "s", then the ending.
    d.titles = {
        {QStringLiteral("backorders"), QStringLiteral(" PRODUCT (BACKORDERS)"),
         QStringLiteral("product"),
         QStringLiteral(" with backorders found (Inventory falls below 0)")},
        {QStringLiteral("below reorder level"), QStringLiteral(" PRODUCT (REORDERING REQUIRED)"),
         QStringLiteral("product"),
         QStringLiteral(" found requiring reordering (Inventory falls below Reorder Level)")},
        {QStringLiteral("search"), QStringLiteral(" PRODUCT (MATCHED)"), QStringLiteral("product"),
         QStringLiteral(" found matching the search criteria")},
        {QString(), QStringLiteral(" PRODUCT"), QStringLiteral("product"),
         QStringLiteral(" found")},
    };
    // Wider than the invoice box: 2850 twips, or 190 pixels at 96 dots per inch.
    d.searchBoxTwips = QRect(4395, 405, 2850, 285);
    d.sortArrowTwips = QPoint(7800, 885);
    d.sortBoxTwips = QRect(8175, 855, 2175, 315);
    // The "Sorted by" label spans 7500 to 8415 twips across, where this list's arrow at 7800 and
    // its box from 8175 also lie, so here the label stays hidden.
    d.sortedByCaptionVisible = false;
    // A message number shown when a command on the current row finds this list empty; the document
    // lists use 0 for none.
    d.emptyListMessage = 133;
    d.amountFields = {QStringLiteral("UnitCost"), QStringLiteral("UnitPrice")};
    return d;
}

// The supplier, salesperson and customer lists bind a plain table through
// SetAdodcFilteredRecordSource, and their quick search is a LIKE match of containsPattern on the
// search field.
ListDefinition supplierList()
{
    ListDefinition d = ListDefinition::named(QStringLiteral("Supplier"));
    d.kind = ListDefinition::Kind::Supplier;
    d.source = ListDefinition::Source::Contact;
    d.caption = QStringLiteral("Supplier List");
    d.searchBoxName = QStringLiteral("txtSupplierName");
    d.searchPrompt = QStringLiteral(" Type Supplier Name and press Enter");
    d.searchField = QStringLiteral("SupplierName");
    d.searchFieldWords = QStringLiteral("Supplier Name");
    d.startSortItem = 1;
    d.searchToolTipMessage = 514;
    d.titleColor = AppGlobals::SupplierTitleColor;
    // "Normal" matches no title status, so the default title shows until a search.
    d.startView = [] { return QStringLiteral("Normal"); };
    d.views = {

    };
    d.columns = {
        {QStringLiteral("SupplierID"), QStringLiteral("Supplier ID"), 100},
        {QStringLiteral("SupplierName"), QStringLiteral("Supplier Name"), 155},
        {QStringLiteral("Phone"), QStringLiteral("Phone"), 75},
        {QStringLiteral("Fax"), QStringLiteral("Fax"), 75},
        {QStringLiteral("ContactFirstName"), QStringLiteral("Contact"), 75},
        {QStringLiteral("ContactTitle"), QStringLiteral("Title"), 75},
    };
    d.overflowPosition = 1;
    d.overflowWidth = 82;
    d.overflowFromGridHeight = false;
    d.titles = {
        {QStringLiteral("search"), QStringLiteral(" SUPPLIER (MATCHED)"),
         QStringLiteral("supplier"), QStringLiteral(" found matching the search criteria")},
        {QString(), QStringLiteral(" SUPPLIER"), QStringLiteral("supplier"),
         QStringLiteral(" found")},
    };
    d.searchBoxTwips = QRect(4395, 405, 2850, 285);
    d.sortArrowTwips = QPoint(7080, 885);
    d.sortBoxTwips = QRect(8415, 855, 1935, 315);
    d.sortedByCaptionVisible = true;
    d.emptyListMessage = 507;
    d.amountFields = {};
    return d;
}

// The derived names come from "SalesPerson"; below, only the word shown to the user changes.
ListDefinition salesPersonList()
{
    ListDefinition d = ListDefinition::named(QStringLiteral("SalesPerson"));
    d.kind = ListDefinition::Kind::SalesPerson;
    d.source = ListDefinition::Source::Contact;
    d.caption = QStringLiteral("Salesperson List");
    d.searchBoxName = QStringLiteral("txtFirstName");
    d.searchPrompt = QStringLiteral(" Type First Name and press Enter");
    d.searchField = QStringLiteral("FirstName");
    d.searchFieldWords = QStringLiteral("First Name");
    d.startSortItem = 1;
    d.searchToolTipMessage = 414;
    d.titleColor = AppGlobals::SalesPersonTitleColor;
    d.startView = [] { return QStringLiteral("Normal"); };
    d.views = {

    };
    d.columns = {
        {QStringLiteral("SalesPersonID"), QStringLiteral("Salesperson ID"), 100},
        {QStringLiteral("FirstName"), QStringLiteral("First Name"), 75},
        {QStringLiteral("LastName"), QStringLiteral("Last Name"), 75},
        {QStringLiteral("Phone"), QStringLiteral("Phone"), 75},
        {QStringLiteral("Fax"), QStringLiteral("Fax"), 75},
        {QStringLiteral("EmailAddress"), QStringLiteral("Email"), 155},
    };
    // Index 6 points at the seventh field name, beyond the six columns listed, where the document
    // and product lists use 1.
    d.overflowPosition = 6;
    d.overflowWidth = 137;
    d.overflowFromGridHeight = false;
    d.titles = {
        {QStringLiteral("search"), QStringLiteral(" SALESPERSON (MATCHED)"),
         QStringLiteral("salesperson"), QStringLiteral(" found matching the search criteria")},
        {QString(), QStringLiteral(" SALESPERSON"), QStringLiteral("salesperson"),
         QStringLiteral(" found")},
    };
    d.searchBoxTwips = QRect(4920, 405, 2490, 285);
    d.sortArrowTwips = QPoint(7080, 885);
    d.sortBoxTwips = QRect(8415, 855, 1935, 315);
    d.sortedByCaptionVisible = true;
    // Changes only the word in "salesperson list", the navigation item chosen and the count's
    // fallback noun; actionPrefix keeps "SalesPerson" for the action names.
    d.kindWord = QStringLiteral("Salesperson");
    d.emptyListMessage = 407;
    d.amountFields = {};
    return d;
}

// Shaped like the salesperson list: the same start view, overflow index 6 and sort places.
ListDefinition customerList()
{
    ListDefinition d = ListDefinition::named(QStringLiteral("Customer"));
    d.kind = ListDefinition::Kind::Customer;
    d.source = ListDefinition::Source::Contact;
    d.caption = QStringLiteral("Customer List");
    d.searchBoxName = QStringLiteral("txtCustomerName");
    d.searchPrompt = QStringLiteral(" Type First Name and press Enter");
    d.searchField = QStringLiteral("FirstName");
    d.searchFieldWords = QStringLiteral("First Name");
    d.startSortItem = 1;
    d.searchToolTipMessage = 316;
    d.titleColor = AppGlobals::CustomerTitleColor;
    d.startView = [] { return QStringLiteral("Normal"); };
    d.views = {

    };
    d.columns = {
        {QStringLiteral("CustomerID"), QStringLiteral("Customer ID"), 70},
        {QStringLiteral("FirstName"), QStringLiteral("First Name"), 60},
        {QStringLiteral("LastName"), QStringLiteral("Last Name"), 60},
        {QStringLiteral("Title"), QStringLiteral("Title"), 115},
        {QStringLiteral("CompanyName"), QStringLiteral("Company Name"), 180},
        {QStringLiteral("Phone"), QStringLiteral("Phone"), 70},
    };
    d.overflowPosition = 6;
    d.overflowWidth = 162;
    d.overflowFromGridHeight = false;
    d.titles = {
        {QStringLiteral("search"), QStringLiteral(" CUSTOMER (MATCHED)"),
         QStringLiteral("customer"), QStringLiteral(" found matching the search criteria")},
        {QString(), QStringLiteral(" CUSTOMER"), QStringLiteral("customer"),
         QStringLiteral(" found")},
    };
    d.searchBoxTwips = QRect(4920, 405, 2490, 285);
    d.sortArrowTwips = QPoint(7080, 885);
    d.sortBoxTwips = QRect(8415, 855, 1935, 315);
    d.sortedByCaptionVisible = true;
    d.emptyListMessage = 308;
    d.amountFields = {};
    return d;
}

} // namespace

// Each call builds a new definition, which ListWindow keeps by value.
ListDefinition listDefinition(ListDefinition::Kind kind)
{
    switch (kind) {
    case ListDefinition::Kind::Invoice:
        return invoiceList();
    case ListDefinition::Kind::Quotation:
        return quotationList();
    case ListDefinition::Kind::Product:
        return productList();
    case ListDefinition::Kind::Supplier:
        return supplierList();
    case ListDefinition::Kind::SalesPerson:
        return salesPersonList();
    case ListDefinition::Kind::Customer:
        return customerList();
    }
    // Marks a kind outside the six enumerators as impossible; every listed kind has already
    // returned.
    Q_UNREACHABLE();
}
