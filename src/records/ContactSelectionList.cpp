#include "ContactSelectionList.h"

#include "AppGlobals.h"
#include "ControlFillers.h"
#include "CustomerAndSalesPersonWindows.h"

namespace {

using Tool = PickerDefinition::Tool;

const QList<Tool> kTools = {
    Tool::New,       Tool::Separator, Tool::Open,      Tool::Copy,           Tool::Delete,
    Tool::Separator, Tool::Search,    Tool::Separator, Tool::AdvancedSearch, Tool::ClearSearch};

// What the two contact pickers share; each kind fills in its names.
PickerDefinition contactKind(const QString& name)
{
    PickerDefinition d = PickerDefinition::named(name);
    d.sortedByLabel = QStringLiteral("Label3");
    d.sortedByCaption = QStringLiteral("Sorted &By");
    d.sortedByWhite = true;
    d.searchPrompt = QStringLiteral(" Type First Name and press Enter");
    d.searchWords = QStringLiteral("Quick search by first name");
    d.searchToolTip = QStringLiteral("Type a first name and press Enter");
    d.searchBoxWidth = 2940;
    d.ruleName = QStringLiteral("lneBlack");
    d.engravedRule = true;
    d.searchField = QStringLiteral("FirstName");
    d.openerHandleMember = QStringLiteral("mlInvoiceEntryModifierHandle");
    d.tools = kTools;
    d.deleteRecord = &PickerWindow::deleteRow;
    d.searchKnowsCaller = false;
    d.rowsThatFit = 17;
    d.keptKey = PickerDefinition::KeptKey::FoundOrDropped;
    d.keyFollowsRow = true;
    d.sortKeepsRow = true;
    d.titleBarCancels = true;
    d.activates = true;
    d.centred = true;
    return d;
}

} // namespace

const ContactSelectionList::Kind& ContactSelectionList::customerKind()
{
    static const Kind kind = [] {
        PickerDefinition d = contactKind(QStringLiteral("Customer"));
        d.windowName = QStringLiteral("frmInvoiceCustomerSelectionList");
        d.caption = QStringLiteral("Select Customer");
        d.title = QStringLiteral(" SELECT CUSTOMER");
        d.titleColor = AppGlobals::CustomerTitleColor;
        d.searchBox = QStringLiteral("txtCustomerName");
        d.gridWords = QStringLiteral("Customers");
        d.selectButton = QStringLiteral("cmdSelectCustomer");
        d.actionMember = QStringLiteral("msCustomerAction");
        d.highlightedMember = QStringLiteral("msHighlightedCustomerInternalUniqueID");
        d.newCommand = QStringLiteral("New Customer");
        d.openCommand = QStringLiteral("Open Customer Record");
        d.copyCommand = QStringLiteral("Copy Customer Record");
        d.deleteCommand = QStringLiteral("Delete Customer Record");
        d.openRecordWindow = &OpenCustomerEntryModifier;
        d.isRecordOpen = &IsCustomerEntryModifierOpen;
        d.columns = {{QStringLiteral("CustomerID"), QStringLiteral("Customer ID"), 80},
                     {QStringLiteral("FirstName"), QStringLiteral("First Name"), 65},
                     {QStringLiteral("LastName"), QStringLiteral("Last Name"), 65},
                     {QStringLiteral("Title"), QStringLiteral("Title"), 115},
                     {QStringLiteral("CompanyName"), QStringLiteral("Company Name"), 201},
                     {QStringLiteral("Phone"), QStringLiteral("Phone"), 83}};
        d.narrowField = QStringLiteral("CompanyName");
        d.narrowWidth = 184;
        d.messages = {308, 306, 304, 305, 309, 314};
        d.singular = QStringLiteral("customer");
        d.plural = QStringLiteral("customers");
        return d;
    }();
    return kind;
}

const ContactSelectionList::Kind& ContactSelectionList::salesPersonKind()
{
    static const Kind kind = [] {
        PickerDefinition d = contactKind(QStringLiteral("SalesPerson"));
        d.windowName = QStringLiteral("frmInvoiceSalesPersonSelectionList");
        d.caption = QStringLiteral("Select Salesperson");
        d.title = QStringLiteral(" SELECT SALESPERSON");
        d.titleColor = AppGlobals::SalesPersonTitleColor;
        d.searchBox = QStringLiteral("txtFirstName");
        d.gridWords = QStringLiteral("Salespersons");
        d.selectButton = QStringLiteral("cmdSelect");
        d.actionMember = QStringLiteral("msSalesPersonAction");
        d.highlightedMember = QStringLiteral("msHighlightedSalesPersonInternalUniqueID");
        d.newCommand = QStringLiteral("New Salesperson");
        d.openCommand = QStringLiteral("Open Salesperson Record");
        d.copyCommand = QStringLiteral("Copy Salesperson Record");
        d.deleteCommand = QStringLiteral("Delete Salesperson Record");
        d.openRecordWindow = &OpenSalesPersonEntryModifier;
        d.isRecordOpen = &IsSalesPersonEntryModifierOpen;
        d.columns = {{QStringLiteral("SalesPersonID"), QStringLiteral("Salesperson ID"), 110},
                     {QStringLiteral("FirstName"), QStringLiteral("First Name"), 80},
                     {QStringLiteral("LastName"), QStringLiteral("Last Name"), 80},
                     {QStringLiteral("Phone"), QStringLiteral("Phone"), 100},
                     {QStringLiteral("Fax"), QStringLiteral("Fax"), 100},
                     {QStringLiteral("EmailAddress"), QStringLiteral("Email"), 137}};
        d.narrowField = QStringLiteral("SalesPersonID");
        d.narrowWidth = 95;
        d.messages = {407, 406, 404, 405, 408, 412};
        d.singular = QStringLiteral("salesperson");
        d.plural = QStringLiteral("salespersons");
        return d;
    }();
    return kind;
}
