/*
 * Supplies the customer list's ListDefinition, started from ListDefinition::named("Customer") and
 * then overridden with a contact source, a FirstName quick search, six grid columns, titles and
 * layout positions. The constructor hands the result straight to ListWindow, so the window's
 * behaviour comes from the shared frame driven by these settings.
 */
#include "frmCustomerList.h"

#include "AppGlobals.h"

frmCustomerList::frmCustomerList(QWidget* parent) : ListWindow(definition(), parent) {}

ListDefinition frmCustomerList::definition()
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
    // The start view is a function, evaluated when asked; here it always yields "Normal", and the
    // views list stays empty.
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
    // The title keyed "search" serves the search state and the empty-keyed one serves the rest;
    // each pairs a caption with the noun and suffix used for the count, such as "customer" and "
    // found".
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
