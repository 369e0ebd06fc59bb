/*
 * Describes the salesperson list to the generic ListWindow. The constructor passes it the
 * ListDefinition that definition() builds anew on each call from ListDefinition::named. It reads
 * its rows from the contact source, defines no views and always starts in the fixed view "Normal".
 * Among the list definitions here, it alone sets kindWord.
 */
#include "frmSalesPersonList.h"

#include "AppGlobals.h"

frmSalesPersonList::frmSalesPersonList(QWidget* parent) : ListWindow(definition(), parent) {}

ListDefinition frmSalesPersonList::definition()
{
    ListDefinition d = ListDefinition::named(QStringLiteral("SalesPerson"));
    d.kind = ListDefinition::Kind::SalesPerson;
    d.source = ListDefinition::Source::Contact;
    d.caption = QStringLiteral("Salesperson List");
    d.searchBoxName = QStringLiteral("txtFirstName");
    d.searchPrompt = QStringLiteral(" Type First Name and press Enter");
    d.searchField = QStringLiteral("FirstName");
    d.searchFieldWords = QStringLiteral("First Name");
    // 1 is the position of FirstName, the search field, in columns below.
    d.startSortItem = 1;
    d.searchToolTipMessage = 414;
    d.titleColor = AppGlobals::SalesPersonTitleColor;
    // The fixed view "Normal" is given even though views is empty, and no titles entry has that
    // key.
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
    d.kindWord = QStringLiteral("Salesperson");
    d.emptyListMessage = 407;
    // No field is named as an amount, so the set is empty.
    d.amountFields = {};
    return d;
}
