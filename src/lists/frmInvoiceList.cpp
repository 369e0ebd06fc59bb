/*
 * Describes the invoice list to the generic ListWindow. The constructor passes it the
 * ListDefinition that definition() builds anew on each call: it starts from ListDefinition::named
 * and then sets the search box, views, grid columns, titles and the places of the search and sort
 * controls. ListWindow reads all of these values.
 */
#include "frmInvoiceList.h"

#include "AppGlobals.h"
#include "OptionsRecord.h"

frmInvoiceList::frmInvoiceList(QWidget* parent) : ListWindow(definition(), parent) {}

ListDefinition frmInvoiceList::definition()
{
    ListDefinition d = ListDefinition::named(QStringLiteral("Invoice"));
    d.kind = ListDefinition::Kind::Invoice;
    d.source = ListDefinition::Source::Document;
    d.caption = QStringLiteral("Invoice List");
    d.currentKeyMember = QStringLiteral("msCurrentProductInternalUniqueID");
    d.searchBoxName = QStringLiteral("txtInvoiceID");
    d.searchPrompt = QStringLiteral(" Type Invoice ID and press Enter");
    d.searchField = QStringLiteral("InvoiceID");
    d.searchFieldWords = QStringLiteral("Invoice ID");
    // 0 is the position of InvoiceID, the search field, in columns below.
    d.startSortItem = 0;
    d.searchToolTipMessage = 155;
    d.titleColor = AppGlobals::InvoiceTitleColor;
    // The lambda reads OptionsRecord.InvoiceLoadingMode each time it is called, so it gives the
    // setting's value at that moment rather than its value when the definition was built.
    d.startView = [] { return OptionsRecord.InvoiceLoadingMode; };
    // Each view pairs its menu text with a key. The keys "unsettled" and "settled" also key
    // entries of titles below; "all" has no entry of its own there.
    d.views = {
        {QStringLiteral("View All Invoices"), QStringLiteral("all")},
        {QStringLiteral("View Unsettled Invoices"), QStringLiteral("unsettled")},
        {QStringLiteral("View Settled Invoices"), QStringLiteral("settled")},
    };
    // Each column gives the field name, the header text and a width.
    d.columns = {
        {QStringLiteral("InvoiceID"), QStringLiteral("Invoice ID"), 122},
        {QStringLiteral("OrderDate"), QStringLiteral("Order Date"), 70},
        {QStringLiteral("SalesPersonName"), QStringLiteral("Salesperson"), 97},
        {QStringLiteral("CustomerName"), QStringLiteral("Customer"), 97},
        {QStringLiteral("InvoiceTotal"), QStringLiteral("Balance Due"), 80},
        {QStringLiteral("ShippingMethod"), QStringLiteral("Shipping"), 89},
    };
    d.overflowPosition = 1;
    d.overflowWidth = 104;
    d.overflowFromGridHeight = true;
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
    d.searchBoxTwips = QRect(4005, 405, 2490, 285);
    d.sortArrowTwips = QPoint(7080, 885);
    d.sortBoxTwips = QRect(8415, 855, 1935, 315);
    d.sortedByCaptionVisible = true;
    d.emptyListMessage = 0;
    d.amountFields = {QStringLiteral("InvoiceTotal")};
    return d;
}
