#include "SupplierListCommands.h"

#include "AppGlobals.h"
#include "DataControl.h"
#include "DatabaseHelpers.h"
#include "FailureReporter.h"
#include "ListWindow.h"
#include "Lookups.h"
#include "Messages.h"
#include "SupplierProductOpeners.h"
#include "SupplierRecord.h"
#include "WindowRegistry.h"
#include "frmProductSupplied.h"

#include <QItemSelectionModel>
#include <QTableView>

#include <optional>

namespace {

const QString kRecordWindow = QStringLiteral("frmSupplierEntryModifier");
const QString kEdit = QStringLiteral("SupplierEdit");
const QString kCopy = QStringLiteral("SupplierCopy");

// The row the grid has selected, none when the user has deselected every row.
std::optional<int> selectedRow(const ListWindow& list)
{
    const QModelIndexList rows = list.grid()->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first().row();
}

// The selected row when the list has rows and one is selected; otherwise
// says which of the two is missing.
std::optional<int> rowToWorkOn(const ListWindow& list, int nothingSelectedMessage)
{
    if (list.dataControl()->recordCount() == 0) {
        ShowMessage(507, false);
        return std::nullopt;
    }
    const std::optional<int> row = selectedRow(list);
    if (!row)
        ShowMessage(nothingSelectedMessage, false);
    return row;
}

QString openRecordWindow(const QString& key, const QString& action, int handle)
{
    QWidget* window = WindowRegistry::create(kRecordWindow);
    if (!window)
        return QString();
    return OpenSupplierEntryModifier(key, action, window, handle, false);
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

// The key of a typed supplier ID; none after a message or a cancelled box.
std::optional<QString> lookUpTypedKey(const QString& typed)
{
    const QString key =
        LookupFieldValue(QStringLiteral("tblSupplier"), QStringLiteral("SupplierID"), typed,
                         QStringLiteral("SupplierInternalUniqueID"));
    const QString lower = key.toLower();
    if (lower.isEmpty())
        return std::nullopt;
    if (lower == QLatin1String("error")) {
        ShowMessage(143, false);
        return std::nullopt;
    }
    if (lower == QLatin1String("not found")) {
        ShowMessage(509, false);
        return std::nullopt;
    }
    return key;
}

bool deleteSupplier(const QString& key)
{
    if (SupplierRecord::remove(key) != SupplierRecord::Outcome::Failed)
        return true;
    ReportFailure(Failure::Delete, QStringLiteral("supplier"), lastDatabaseError());
    return false;
}

} // namespace

void SupplierListCommands::processNewRecordCommand(ListWindow& list)
{
    refindRecord(list,
                 openRecordWindow(QString(), QStringLiteral("SupplierAddNew"), list.handle()));
}

void SupplierListCommands::processOpenRecordCommand(ListWindow& list)
{
    const std::optional<int> row = rowToWorkOn(list, 506);
    if (!row)
        return;
    const DataControl* rows = list.dataControl();
    if (IsSupplierEntryModifierOpen(rows->text(*row, 1))) {
        ShowMessage(508, false);
        return;
    }
    const QString key = rows->text(*row, 0);
    list.setCurrentKey(key);
    refindRecord(list, openRecordWindow(key, kEdit, list.handle()));
}

void SupplierListCommands::processCopyRecordCommand(ListWindow& list)
{
    const std::optional<int> row = rowToWorkOn(list, 504);
    if (!row)
        return;
    // A supplier open in a window may be copied.
    const QString key = list.dataControl()->text(*row, 0);
    list.setCurrentKey(key);
    refindRecord(list, openRecordWindow(key, kCopy, list.handle()));
}

void SupplierListCommands::processOpenRecordByIDCommand(const QString& action, int handle)
{
    const QString typed = ShowInputBox(MessageText(510), MessageText(511));
    // A cancelled box names no supplier, not one whose window shows no ID.
    if (typed.isEmpty())
        return;
    if (action.compare(kEdit, Qt::CaseInsensitive) == 0 && IsSupplierEntryModifierOpen(typed)) {
        ShowMessage(508, true);
        return;
    }
    const std::optional<QString> key = lookUpTypedKey(typed);
    if (!key)
        return;
    openRecordWindow(*key, action, handle);
}

void SupplierListCommands::processDeleteRecordCommand(ListWindow& list)
{
    const std::optional<int> row = rowToWorkOn(list, 505);
    if (!row)
        return;
    const DataControl* rows = list.dataControl();
    // A window on the supplier would otherwise go on editing a row that is gone.
    if (IsSupplierEntryModifierOpen(rows->text(*row, 1))) {
        ShowMessage(512, false);
        return;
    }
    if (!ConfirmRecordDeletion())
        return;
    const QString key = rows->text(*row, 0);
    list.setCurrentKey(key);
    if (deleteSupplier(key))
        list.activateList();
}

void SupplierListCommands::processDeleteRecordByIDCommand(ListWindow& list)
{
    const QString typed = ShowInputBox(MessageText(510), MessageText(515));
    if (typed.isEmpty())
        return;
    if (IsSupplierEntryModifierOpen(typed)) {
        ShowMessage(512, false);
        return;
    }
    const std::optional<QString> key = lookUpTypedKey(typed);
    if (!key || !ConfirmRecordDeletion())
        return;
    if (deleteSupplier(*key))
        list.activateList();
}

void SupplierListCommands::showProductsSupplied(ListWindow& list, const QString& key,
                                                const QString& name)
{
    frmProductSupplied::showForSupplier(&list, key, name);
}
