/*
 * Describes the product and service list to the generic ListWindow. The constructor passes it the
 * ListDefinition that definition() builds anew on each call from ListDefinition::named: search
 * box, views, columns, titles and control positions. Its view keys are phrases rather than single
 * words. Its start view comes from the product loading setting.
 */
#include "frmProductList.h"

#include "AppGlobals.h"
#include "OptionsRecord.h"

frmProductList::frmProductList(QWidget* parent) : ListWindow(definition(), parent) {}

ListDefinition frmProductList::definition()
{
    ListDefinition d = ListDefinition::named(QStringLiteral("Product"));
    d.kind = ListDefinition::Kind::Product;
    d.source = ListDefinition::Source::Product;
    d.caption = QStringLiteral("Product and Service List");
    d.searchBoxName = QStringLiteral("txtBriefDescription");
    d.searchPrompt = QStringLiteral(" Type Brief Description and press Enter");
    d.searchField = QStringLiteral("BriefDescription");
    d.searchFieldWords = QStringLiteral("Brief Description");
    // 1 is the position of BriefDescription, the search field, in columns below.
    d.startSortItem = 1;
    d.searchToolTipMessage = 212;
    d.titleColor = AppGlobals::ProductTitleColor;
    // OptionsRecord.ProductLoadingMode is read when the lambda runs, not when the definition is
    // built.
    d.startView = [] { return OptionsRecord.ProductLoadingMode; };
    // Of these view keys, "backorders" and "below reorder level" also key titles below, but "all
    // products" does not.
    d.views = {
        {QStringLiteral("View All Products"), QStringLiteral("all products")},
        {QStringLiteral("View Backorders"), QStringLiteral("backorders")},
        {QStringLiteral("View Reorders"), QStringLiteral("below reorder level")},
    };
    d.columns = {
        {QStringLiteral("ProductID"), QStringLiteral("Product ID"), 126},
        {QStringLiteral("BriefDescription"), QStringLiteral("Brief Description"), 234},
        {QStringLiteral("UnitCost"), QStringLiteral("Cost"), 50},
        {QStringLiteral("UnitPrice"), QStringLiteral("Price"), 50},
        {QStringLiteral("Quantity"), QStringLiteral("Qty"), 35},
        {QStringLiteral("Category"), QStringLiteral("Category"), 60},
    };
    d.overflowPosition = 1;
    d.overflowWidth = 108;
    d.overflowFromGridHeight = false;
    // Each entry holds a key, the title text, a noun and a closing phrase. The last entry's key is
    // the empty string.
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
    d.searchBoxTwips = QRect(4395, 405, 2850, 285);
    d.sortArrowTwips = QPoint(7800, 885);
    d.sortBoxTwips = QRect(8175, 855, 2175, 315);
    d.sortedByCaptionVisible = false;
    d.emptyListMessage = 133;
    // Both names are fields of columns above.
    d.amountFields = {QStringLiteral("UnitCost"), QStringLiteral("UnitPrice")};
    return d;
}
