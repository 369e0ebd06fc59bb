#include "ProductListCommands.h"

#include "AppGlobals.h"
#include "DataControl.h"
#include "DatabaseHelpers.h"
#include "FailureReporter.h"
#include "ListWindow.h"
#include "Lookups.h"
#include "Messages.h"
#include "ProductRecord.h"
#include "SupplierProductOpeners.h"
#include "WindowRegistry.h"
#include "frmProductEntryModifier.h"

#include <QItemSelectionModel>
#include <QTableView>

#include <optional>

namespace {

const QString kEdit = QStringLiteral("ProductEdit");
const QString kCopy = QStringLiteral("ProductCopy");

// The selected row when the list has rows and one is selected; otherwise
// says which of the two is missing.
std::optional<int> rowToWorkOn(const ListWindow& list, int nothingSelectedMessage)
{
    if (list.dataControl()->recordCount() == 0) {
        ShowMessage(133, false);
        return std::nullopt;
    }
    const QModelIndexList rows = list.grid()->selectionModel()->selectedRows();
    if (rows.isEmpty()) {
        ShowMessage(nothingSelectedMessage, false);
        return std::nullopt;
    }
    return rows.first().row();
}

QString openRecordWindow(const QString& key, const QString& action, int handle)
{
    QWidget* window = WindowRegistry::create(frmProductEntryModifier::windowName());
    if (!window)
        return QString();
    return OpenProductEntryModifier(key, action, window, handle, false);
}

// After the record window's start-up: the list reads its rows again and
// makes the window's record current (the list's own when the window has none yet).
void refindRecord(ListWindow& list, const QString& windowKey)
{
    list.grid()->clearSelection();
    if (!windowKey.isEmpty())
        list.setCurrentKey(windowKey);
    list.activateList();
}

// The key of a typed product ID; none after a message or a cancelled box.
std::optional<QString> lookUpTypedKey(const QString& typed)
{
    const QString key = LookupFieldValue(QStringLiteral("tblProduct"), QStringLiteral("ProductID"),
                                         typed, QStringLiteral("ProductInternalUniqueID"));
    const QString lower = key.toLower();
    if (lower.isEmpty())
        return std::nullopt;
    if (lower == QLatin1String("error")) {
        ShowMessage(207, false);
        return std::nullopt;
    }
    if (lower == QLatin1String("not found")) {
        ShowMessage(208, false);
        return std::nullopt;
    }
    return key;
}

bool deleteProduct(const QString& key)
{
    if (ProductRecord::remove(key))
        return true;
    ReportFailure(Failure::Delete, QStringLiteral("product"), lastDatabaseError());
    return false;
}

} // namespace

void ProductListCommands::processNewRecordCommand(ListWindow& list)
{
    refindRecord(list, openRecordWindow(QString(), QStringLiteral("ProductAddNew"), list.handle()));
}

void ProductListCommands::processOpenRecordCommand(ListWindow& list)
{
    const std::optional<int> row = rowToWorkOn(list, 120);
    if (!row)
        return;
    if (IsProductEntryModifierOpen(list.dataControl()->text(*row, 1))) {
        ShowMessage(134, false);
        return;
    }
    const QString key = list.dataControl()->text(*row, 0);
    list.setCurrentKey(key);
    refindRecord(list, openRecordWindow(key, kEdit, list.handle()));
}

void ProductListCommands::processCopyRecordCommand(ListWindow& list)
{
    const std::optional<int> row = rowToWorkOn(list, 118);
    if (!row)
        return;
    const QString key = list.dataControl()->text(*row, 0);
    list.setCurrentKey(key);
    refindRecord(list, openRecordWindow(key, kCopy, list.handle()));
}

void ProductListCommands::processOpenRecordByIDCommand(const QString& action, int handle)
{
    const QString typed = ShowInputBox(MessageText(205), MessageText(206));
    // A cancelled box asks nothing more, also while a new product's ID box is empty.
    if (typed.isEmpty())
        return;
    if (action.compare(kEdit, Qt::CaseInsensitive) == 0 && IsProductEntryModifierOpen(typed)) {
        ShowMessage(134, true);
        return;
    }
    if (const std::optional<QString> key = lookUpTypedKey(typed))
        openRecordWindow(*key, action, handle);
}

void ProductListCommands::processDeleteRecordCommand(ListWindow& list)
{
    const std::optional<int> row = rowToWorkOn(list, 119);
    if (!row)
        return;
    if (IsProductEntryModifierOpen(list.dataControl()->text(*row, 1))) {
        ShowMessage(211, false);
        return;
    }
    if (!ConfirmRecordDeletion())
        return;
    const QString key = list.dataControl()->text(*row, 0);
    list.setCurrentKey(key);
    if (deleteProduct(key))
        list.activateList();
}

void ProductListCommands::processDeleteRecordByIDCommand(ListWindow& list)
{
    const QString typed = ShowInputBox(MessageText(205), MessageText(209));
    if (typed.isEmpty())
        return;
    if (IsProductEntryModifierOpen(typed)) {
        ShowMessage(211, false);
        return;
    }
    const std::optional<QString> key = lookUpTypedKey(typed);
    if (!key || !ConfirmRecordDeletion())
        return;
    if (deleteProduct(*key))
        list.activateList();
}
