/*
 * Describes the supplier list to the generic ListWindow. The constructor passes it the
 * ListDefinition that definition() builds anew on each call from ListDefinition::named. Like the
 * salesperson list, it reads from the contact source, defines no views and always starts in the
 * fixed view "Normal".
 */
#include "frmSupplierList.h"

#include "AppGlobals.h"

frmSupplierList::frmSupplierList(QWidget* parent) : ListWindow(definition(), parent) {}

ListDefinition frmSupplierList::definition()
{
    ListDefinition d = ListDefinition::named(QStringLiteral("Supplier"));
    d.kind = ListDefinition::Kind::Supplier;
    d.source = ListDefinition::Source::Contact;
    d.caption = QStringLiteral("Supplier List");
    d.searchBoxName = QStringLiteral("txtSupplierName");
    d.searchPrompt = QStringLiteral(" Type Supplier Name and press Enter");
    d.searchField = QStringLiteral("SupplierName");
    d.searchFieldWords = QStringLiteral("Supplier Name");
    // 1 is the position of SupplierName, the search field, in columns below.
    d.startSortItem = 1;
    d.searchToolTipMessage = 514;
    d.titleColor = AppGlobals::SupplierTitleColor;
    // A fixed start view, independent of any setting; views below is empty.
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
    // No field is named as an amount, so the set is empty.
    d.amountFields = {};
    return d;
}
