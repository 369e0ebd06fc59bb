#include "frmProductSupplierSelectionList.h"

#include "AppGlobals.h"
#include "SupplierProductOpeners.h"

namespace {

const PickerDefinition& supplierPicker()
{
    using Tool = PickerDefinition::Tool;
    static const PickerDefinition definition = [] {
        PickerDefinition d = PickerDefinition::named(QStringLiteral("Supplier"));
        d.windowName = frmProductSupplierSelectionList::windowName();
        d.caption = QStringLiteral("Select Supplier");
        d.title = QStringLiteral(" SELECT SUPPLIER");
        d.titleColor = AppGlobals::SupplierTitleColor;
        d.sortedByLabel = QStringLiteral("Label5");
        d.sortedByCaption = QStringLiteral("Sorted &By");
        d.searchBox = QStringLiteral("txtSupplierName");
        d.searchPrompt = QStringLiteral(" Type Supplier Name and press Enter");
        d.searchWords = QStringLiteral("Quick search by supplier name");
        d.searchToolTip = QStringLiteral("Type a supplier name and press Enter");
        d.searchBoxWidth = 2940;
        d.gridWords = QStringLiteral("Suppliers");
        d.selectButton = QStringLiteral("cmdSelectSupplier");
        d.ruleName = QStringLiteral("lneBlack");
        d.searchField = QStringLiteral("SupplierName");
        d.actionMember = QStringLiteral("msSupplierAction");
        d.openerHandleMember = QStringLiteral("mlProductEntryModifierHandle");
        d.tools = {Tool::New,         Tool::Separator, Tool::Open,
                   Tool::Copy,        Tool::Delete,    Tool::Separator,
                   Tool::Separator,   Tool::Search,    Tool::AdvancedSearch,
                   Tool::ClearSearch, Tool::Separator};
        d.newCommand = QStringLiteral("New Supplier");
        d.openCommand = QStringLiteral("Open Supplier Record");
        d.copyCommand = QStringLiteral("Copy Supplier Record");
        d.deleteCommand = QStringLiteral("Delete Supplier Record");
        d.openRecordWindow = &OpenSupplierEntryModifier;
        d.isRecordOpen = &IsSupplierEntryModifierOpen;
        d.deleteRecord = &PickerWindow::deleteRow;
        d.columns = {{QStringLiteral("SupplierID"), QStringLiteral("Supplier ID"), 90},
                     {QStringLiteral("SupplierName"), QStringLiteral("Supplier Name"), 199},
                     {QStringLiteral("Phone"), QStringLiteral("Phone"), 85},
                     {QStringLiteral("Fax"), QStringLiteral("Fax"), 85},
                     {QStringLiteral("ContactFirstName"), QStringLiteral("Contact"), 74},
                     {QStringLiteral("ContactTitle"), QStringLiteral("Title"), 74}};
        d.rowsThatFit = 17;
        d.narrowField = QStringLiteral("SupplierID");
        d.narrowWidth = 75;
        d.messages = {507, 506, 504, 505, 508};
        d.singular = QStringLiteral("supplier");
        d.plural = QStringLiteral("suppliers");
        d.keptKey = PickerDefinition::KeptKey::Emptied;
        d.keyFollowsRow = true;
        d.activates = true;
        return d;
    }();
    return definition;
}

} // namespace

frmProductSupplierSelectionList::frmProductSupplierSelectionList(QWidget* parent)
    : PickerWindow(supplierPicker(), parent)
{
}
