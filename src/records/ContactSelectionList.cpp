/*
 * Builds the customer and salesperson picker definitions. contactKind gives both the same base,
 * and each accessor then adds its own colour, search box, record calls, columns and messages. An
 * immediately invoked lambda fills a function-local static on the first call, so every later call
 * returns a reference to that same definition.
 */
#include "ContactSelectionList.h"

#include "AppGlobals.h"
#include "ControlFillers.h"
#include "RecordOpeners.h"

namespace {

// What the two contact pickers share; each kind adds its own: its colour,
// search box, record window, columns and messages.
PickerDefinition contactKind(const QString& name, const QString& noun)
{
    using Tool = PickerDefinition::Tool;
    // Both kinds pass "Invoice" as the third name, so their bases differ only in name and noun.
    PickerDefinition d = PickerDefinition::named(name, noun, QStringLiteral("Invoice"));
    // The ampersand in "Sorted &By" makes B the label's keyboard mnemonic.
    d.sortedBy = {QStringLiteral("Label3"), QStringLiteral("Sorted &By"), true};
    // The search box is left empty here for each kind to fill, while both kinds search the
    // FirstName field.
    d.search = {QString(), QStringLiteral("FirstName"), QStringLiteral("First Name")};
    d.rule = {QStringLiteral("lneBlack"), true};
    d.tools = {
        Tool::New,       Tool::Separator, Tool::Open,      Tool::Copy,           Tool::Delete,
        Tool::Separator, Tool::Search,    Tool::Separator, Tool::AdvancedSearch, Tool::ClearSearch};
    // Designated initializers name each flag; any behaviour field left out keeps its default.
    d.behaviour = {.keyFollowsRow = true,
                   .sortKeepsRow = true,
                   .titleBarCancels = true,
                   .activates = true,
                   .centred = true};
    return d;
}

} // namespace

const ContactSelectionList::Kind& ContactSelectionList::customerKind()
{
    static const Kind kind = [] {
        PickerDefinition d = contactKind(QStringLiteral("Customer"), QStringLiteral("Customer"));
        d.titleColor = AppGlobals::CustomerTitleColor;
        // Customers are searched from txtCustomerName, although the searched field is FirstName
        // for both kinds.
        d.search.box = QStringLiteral("txtCustomerName");
        d.recordCalls = {&OpenCustomerEntryModifier, &IsCustomerEntryModifierOpen};
        d.columns = {Kind::column(QStringLiteral("CustomerID"), 80),
                     Kind::column(QStringLiteral("FirstName"), 65),
                     Kind::column(QStringLiteral("LastName"), 65),
                     Kind::column(QStringLiteral("Title"), 115),
                     Kind::column(QStringLiteral("CompanyName"), 201),
                     Kind::column(QStringLiteral("Phone"), 83)};
        d.overflow = {17, QStringLiteral("CompanyName"), 184};
        // These are the numbers the customer list uses for its empty-list, select-to-open,
        // select-to-copy, select-to-delete, already-open and open-when-deleting messages.
        d.messages = {308, 306, 304, 305, 309, 314};
        return d;
    }();
    return kind;
}

const ContactSelectionList::Kind& ContactSelectionList::salesPersonKind()
{
    static const Kind kind = [] {
        PickerDefinition d =
            contactKind(QStringLiteral("SalesPerson"), QStringLiteral("Salesperson"));
        d.titleColor = AppGlobals::SalesPersonTitleColor;
        d.search.box = QStringLiteral("txtFirstName");
        // Only the salesperson picker names a select button.
        d.selectButton = QStringLiteral("cmdSelect");
        d.recordCalls = {&OpenSalesPersonEntryModifier, &IsSalesPersonEntryModifierOpen};
        // The brace form gives a caption that differs from the field name, which the two-argument
        // Kind::column form does not.
        d.columns = {{QStringLiteral("SalesPersonID"), QStringLiteral("Salesperson ID"), 110},
                     Kind::column(QStringLiteral("FirstName"), 80),
                     Kind::column(QStringLiteral("LastName"), 80),
                     Kind::column(QStringLiteral("Phone"), 100),
                     Kind::column(QStringLiteral("Fax"), 100),
                     {QStringLiteral("EmailAddress"), QStringLiteral("Email"), 137}};
        d.overflow = {17, QStringLiteral("SalesPersonID"), 95};
        // These are the salesperson list's numbers for the same six cases as the customer
        // messages.
        d.messages = {407, 406, 404, 405, 408, 412};
        return d;
    }();
    return kind;
}
