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
PickerDefinition contactKind()
{
    PickerDefinition d;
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
        PickerDefinition d = contactKind();
        d.windowName = QStringLiteral("frmInvoiceCustomerSelectionList");
        d.caption = QStringLiteral("Select Customer");
        d.title = QStringLiteral(" SELECT CUSTOMER");
        d.titleLabel = QStringLiteral("lblCustomerListTitle");
        d.titleColor = AppGlobals::CustomerTitleColor;
        d.searchBox = QStringLiteral("txtCustomerName");
        d.grid = QStringLiteral("dgdCustomerList");
        d.gridWords = QStringLiteral("Customers");
        d.dataControl = QStringLiteral("adoCustomerList");
        d.selectButton = QStringLiteral("cmdSelectCustomer");
        d.table = QStringLiteral("tblCustomer");
        d.keyField = QStringLiteral("CustomerInternalUniqueID");
        d.idField = QStringLiteral("CustomerID");
        d.sortCategory = QStringLiteral("Customer");
        d.keyMember = QStringLiteral("msCurrentCustomerInternalUniqueID");
        d.actionMember = QStringLiteral("msCustomerAction");
        d.highlightedMember = QStringLiteral("msHighlightedCustomerInternalUniqueID");
        d.newCommand = QStringLiteral("New Customer");
        d.openCommand = QStringLiteral("Open Customer Record");
        d.copyCommand = QStringLiteral("Copy Customer Record");
        d.deleteCommand = QStringLiteral("Delete Customer Record");
        d.recordWindow = QStringLiteral("frmCustomerEntryModifier");
        d.actionPrefix = QStringLiteral("Customer");
        d.openRecordWindow = &OpenCustomerEntryModifier;
        d.isRecordOpen = &IsCustomerEntryModifierOpen;
        d.searchWindow = QStringLiteral("frmCustomerSearch");
        d.searchHandleMember = QStringLiteral("mlCustomerListHandle");
        d.columns = {{QStringLiteral("CustomerID"), QStringLiteral("Customer ID"), 80},
                     {QStringLiteral("FirstName"), QStringLiteral("First Name"), 65},
                     {QStringLiteral("LastName"), QStringLiteral("Last Name"), 65},
                     {QStringLiteral("Title"), QStringLiteral("Title"), 115},
                     {QStringLiteral("CompanyName"), QStringLiteral("Company Name"), 201},
                     {QStringLiteral("Phone"), QStringLiteral("Phone"), 83}};
        d.narrowField = QStringLiteral("CompanyName");
        d.narrowWidth = 184;
        d.emptyList = 308;
        d.selectToOpen = 306;
        d.selectToCopy = 304;
        d.selectToDelete = 305;
        d.alreadyOpen = 309;
        d.openWhenDeleting = 314;
        d.singular = QStringLiteral("customer");
        d.plural = QStringLiteral("customers");
        return d;
    }();
    return kind;
}

const ContactSelectionList::Kind& ContactSelectionList::salesPersonKind()
{
    static const Kind kind = [] {
        PickerDefinition d = contactKind();
        d.windowName = QStringLiteral("frmInvoiceSalesPersonSelectionList");
        d.caption = QStringLiteral("Select Salesperson");
        d.title = QStringLiteral(" SELECT SALESPERSON");
        d.titleLabel = QStringLiteral("lblSalesPersonListTitle");
        d.titleColor = AppGlobals::SalesPersonTitleColor;
        d.searchBox = QStringLiteral("txtFirstName");
        d.grid = QStringLiteral("dgdSalesPersonList");
        d.gridWords = QStringLiteral("Salespersons");
        d.dataControl = QStringLiteral("adoSalesPersonList");
        d.selectButton = QStringLiteral("cmdSelect");
        d.table = QStringLiteral("tblSalesPerson");
        d.keyField = QStringLiteral("SalesPersonInternalUniqueID");
        d.idField = QStringLiteral("SalesPersonID");
        d.sortCategory = QStringLiteral("SalesPerson");
        d.keyMember = QStringLiteral("msCurrentSalesPersonInternalUniqueID");
        d.actionMember = QStringLiteral("msSalesPersonAction");
        d.highlightedMember = QStringLiteral("msHighlightedSalesPersonInternalUniqueID");
        d.newCommand = QStringLiteral("New Salesperson");
        d.openCommand = QStringLiteral("Open Salesperson Record");
        d.copyCommand = QStringLiteral("Copy Salesperson Record");
        d.deleteCommand = QStringLiteral("Delete Salesperson Record");
        d.recordWindow = QStringLiteral("frmSalesPersonEntryModifier");
        d.actionPrefix = QStringLiteral("SalesPerson");
        d.openRecordWindow = &OpenSalesPersonEntryModifier;
        d.isRecordOpen = &IsSalesPersonEntryModifierOpen;
        d.searchWindow = QStringLiteral("frmSalesPersonSearch");
        d.searchHandleMember = QStringLiteral("mlSalesPersonListHandle");
        d.columns = {{QStringLiteral("SalesPersonID"), QStringLiteral("Salesperson ID"), 110},
                     {QStringLiteral("FirstName"), QStringLiteral("First Name"), 80},
                     {QStringLiteral("LastName"), QStringLiteral("Last Name"), 80},
                     {QStringLiteral("Phone"), QStringLiteral("Phone"), 100},
                     {QStringLiteral("Fax"), QStringLiteral("Fax"), 100},
                     {QStringLiteral("EmailAddress"), QStringLiteral("Email"), 137}};
        d.narrowField = QStringLiteral("SalesPersonID");
        d.narrowWidth = 95;
        d.emptyList = 407;
        d.selectToOpen = 406;
        d.selectToCopy = 404;
        d.selectToDelete = 405;
        d.alreadyOpen = 408;
        d.openWhenDeleting = 412;
        d.singular = QStringLiteral("salesperson");
        d.plural = QStringLiteral("salespersons");
        return d;
    }();
    return kind;
}
