/*
 * Describes the quotation list to the generic ListWindow. The constructor passes it the
 * ListDefinition that definition() builds anew on each call from ListDefinition::named. Unlike the
 * invoice list, it defines no views and its start view is an empty string. Its titles carry only
 * the "search" key and the empty key.
 */
#include "frmQuotationList.h"

#include "AppGlobals.h"

frmQuotationList::frmQuotationList(QWidget* parent) : ListWindow(definition(), parent) {}

ListDefinition frmQuotationList::definition()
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
    // 0 is the position of QuotationID, the search field, in columns below.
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
    // QuotationTotal is the fifth entry of columns above.
    d.amountFields = {QStringLiteral("QuotationTotal")};
    return d;
}
