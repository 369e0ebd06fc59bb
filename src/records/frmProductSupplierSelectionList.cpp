/*
 * Sets up the supplier picker entirely through a PickerDefinition that supplierPicker builds and
 * passes to PickerWindow's constructor; the window adds no behaviour of its own. The definition
 * names Supplier records for a Product opener and sets the title colour, sort label, a search on
 * SupplierName, the toolbar layout, the grid columns, message numbers and how the chosen key is
 * kept.
 */
#include "frmProductSupplierSelectionList.h"

#include "AppGlobals.h"
#include "RecordOpeners.h"

namespace {

PickerDefinition supplierPicker()
{
    using Tool = PickerDefinition::Tool;
    PickerDefinition d = PickerDefinition::named(
        QStringLiteral("Supplier"), QStringLiteral("Supplier"), QStringLiteral("Product"));
    d.titleColor = AppGlobals::SupplierTitleColor;
    d.sortedBy = {QStringLiteral("Label5"), QStringLiteral("Sorted &By")};
    d.search = {QStringLiteral("txtSupplierName"), QStringLiteral("SupplierName"),
                QStringLiteral("Supplier Name")};
    d.rule = {QStringLiteral("lneBlack")};
    // Its opener, the product window, reads no highlighted key.
    d.highlightedMember.clear();
    d.tools = {Tool::New,         Tool::Separator, Tool::Open,
               Tool::Copy,        Tool::Delete,    Tool::Separator,
               Tool::Separator,   Tool::Search,    Tool::AdvancedSearch,
               Tool::ClearSearch, Tool::Separator};
    d.recordCalls = {&OpenSupplierEntryModifier, &IsSupplierEntryModifierOpen};
    // The first four columns pass only a field and a width to the helper, while Contact and Title
    // give explicit captions. The six widths total 607 pixels.
    d.columns = {PickerDefinition::column(QStringLiteral("SupplierID"), 90),
                 PickerDefinition::column(QStringLiteral("SupplierName"), 199),
                 PickerDefinition::column(QStringLiteral("Phone"), 85),
                 PickerDefinition::column(QStringLiteral("Fax"), 85),
                 {QStringLiteral("ContactFirstName"), QStringLiteral("Contact"), 74},
                 {QStringLiteral("ContactTitle"), QStringLiteral("Title"), 74}};
    d.overflow = {17, QStringLiteral("SupplierID"), 75};
    d.messages = {507, 506, 504, 505, 508};
    d.behaviour = {
        .keptKey = PickerDefinition::KeptKey::Emptied, .keyFollowsRow = true, .activates = true};
    return d;
}

} // namespace

frmProductSupplierSelectionList::frmProductSupplierSelectionList(QWidget* parent)
    : PickerWindow(supplierPicker(), parent)
{
}
