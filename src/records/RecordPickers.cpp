/*
 * Builds the three picker definitions, each once on its first call and then shared. The customer
 * and salesperson pickers start from contactKind's common settings and add their own colour,
 * search box, record calls, columns and messages; supplierPicker builds the supplier picker whole.
 * Each definition carries the record opener and open check from RecordOpeners, so the picker's
 * New, Open, Copy and Delete tools reach the same record windows that the lists use.
 */
#include "RecordPickers.h"

#include "AppGlobals.h"
#include "RecordOpeners.h"

namespace {

// What the two contact pickers share; each kind adds its own: its colour,
// search box, record window, columns and messages.
PickerDefinition contactKind(const QString& name, const QString& noun)
{
    using Tool = PickerDefinition::Tool;
    // The third name matches the window names the header gives, frmInvoiceCustomerSelectionList
    // and frmInvoiceSalesPersonSelectionList; the supplier picker passes "Product" for
    // frmProductSupplierSelectionList.
    PickerDefinition d = PickerDefinition::named(name, noun, QStringLiteral("Invoice"));
    // The contact pickers set the third field of sortedBy and of rule; the supplier picker leaves
    // both at their defaults.
    d.sortedBy = {QStringLiteral("Label3"), QStringLiteral("Sorted &By"), true};
    // The box name is left empty here; each contact kind fills search.box itself, txtCustomerName
    // or txtFirstName.
    d.search = {QString(), QStringLiteral("FirstName"), QStringLiteral("First Name")};
    d.rule = {QStringLiteral("lneBlack"), true};
    // The tool bar is laid out in this order, Separator entries included.
    d.tools = {
        Tool::New,       Tool::Separator, Tool::Open,      Tool::Copy,           Tool::Delete,
        Tool::Separator, Tool::Search,    Tool::Separator, Tool::AdvancedSearch, Tool::ClearSearch};
    // Designated initializers: fields not named keep their defaults, and C++ requires the named
    // ones to appear in the order the behaviour type declares them.
    d.behaviour = {.keyFollowsRow = true,
                   .sortKeepsRow = true,
                   .titleBarCancels = true,
                   .activates = true,
                   .centred = true};
    return d;
}

PickerDefinition supplierPicker()
{
    using Tool = PickerDefinition::Tool;
    // Built without contactKind, so every setting the supplier picker needs is given here.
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
    // column(field, width) uses the field name as its heading; the braced entries give their own,
    // so ContactFirstName is headed "Contact".
    d.columns = {PickerDefinition::column(QStringLiteral("SupplierID"), 90),
                 PickerDefinition::column(QStringLiteral("SupplierName"), 199),
                 PickerDefinition::column(QStringLiteral("Phone"), 85),
                 PickerDefinition::column(QStringLiteral("Fax"), 85),
                 {QStringLiteral("ContactFirstName"), QStringLiteral("Contact"), 74},
                 {QStringLiteral("ContactTitle"), QStringLiteral("Title"), 74}};
    d.overflow = {17, QStringLiteral("SupplierID"), 75};
    // The supplier picker lists five numbers and each contact picker six; the first five of each
    // match the first five of the same kind in RecordListCommands' table.
    d.messages = {507, 506, 504, 505, 508};
    // Emptied matches the header's rule that each showing starts with an empty key, whereas a key
    // stored before a contact picker shows makes that record's row current.
    d.behaviour = {
        .keptKey = PickerDefinition::KeptKey::Emptied, .keyFollowsRow = true, .activates = true};
    return d;
}

} // namespace

const PickerDefinition& RecordPickers::customer()
{
    // Built by the lambda on the first call; every later call returns the same definition.
    static const PickerDefinition kind = [] {
        PickerDefinition d = contactKind(QStringLiteral("Customer"), QStringLiteral("Customer"));
        d.titleColor = AppGlobals::CustomerTitleColor;
        d.search.box = QStringLiteral("txtCustomerName");
        d.recordCalls = {&OpenCustomerEntryModifier, &IsCustomerEntryModifierOpen};
        d.columns = {PickerDefinition::column(QStringLiteral("CustomerID"), 80),
                     PickerDefinition::column(QStringLiteral("FirstName"), 65),
                     PickerDefinition::column(QStringLiteral("LastName"), 65),
                     PickerDefinition::column(QStringLiteral("Title"), 115),
                     PickerDefinition::column(QStringLiteral("CompanyName"), 201),
                     PickerDefinition::column(QStringLiteral("Phone"), 83)};
        d.overflow = {17, QStringLiteral("CompanyName"), 184};
        d.messages = {308, 306, 304, 305, 309, 314};
        return d;
    }();
    return kind;
}

const PickerDefinition& RecordPickers::salesPerson()
{
    static const PickerDefinition kind = [] {
        PickerDefinition d =
            contactKind(QStringLiteral("SalesPerson"), QStringLiteral("Salesperson"));
        d.titleColor = AppGlobals::SalesPersonTitleColor;
        d.search.box = QStringLiteral("txtFirstName");
        d.selectButton = QStringLiteral("cmdSelect");
        d.recordCalls = {&OpenSalesPersonEntryModifier, &IsSalesPersonEntryModifierOpen};
        d.columns = {{QStringLiteral("SalesPersonID"), QStringLiteral("Salesperson ID"), 110},
                     PickerDefinition::column(QStringLiteral("FirstName"), 80),
                     PickerDefinition::column(QStringLiteral("LastName"), 80),
                     PickerDefinition::column(QStringLiteral("Phone"), 100),
                     PickerDefinition::column(QStringLiteral("Fax"), 100),
                     {QStringLiteral("EmailAddress"), QStringLiteral("Email"), 137}};
        d.overflow = {17, QStringLiteral("SalesPersonID"), 95};
        d.messages = {407, 406, 404, 405, 408, 412};
        return d;
    }();
    return kind;
}

const PickerDefinition& RecordPickers::supplier()
{
    // Built once by supplierPicker on the first call, like the contact kinds.
    static const PickerDefinition kind = supplierPicker();
    return kind;
}
