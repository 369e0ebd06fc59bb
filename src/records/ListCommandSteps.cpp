#include "ListCommandSteps.h"

#include "DataControl.h"
#include "ListCommandRegistry.h"
#include "ListWindow.h"
#include "Lookups.h"
#include "Messages.h"

#include <QItemSelectionModel>
#include <QTableView>

void RegisterRecordCommands(const QString& listWindow, const RecordCommands& commands)
{
    using Call = ListCommandRegistry::Call;
    const QStringList lists = {listWindow};
    const auto onList = [&lists](const char* operation,
                                 const std::function<void(ListWindow&)>& command) {
        ListCommandRegistry::registerOperation(
            QString::fromLatin1(operation),
            [command](ListWindow& list, const Call&) { command(list); }, lists);
    };
    onList("ProcessNewRecordCommand", commands.newRecord);
    onList("ProcessOpenRecordCommand", commands.openRecord);
    onList("ProcessCopyRecordCommand", commands.copyRecord);
    ListCommandRegistry::registerOperation(
        QStringLiteral("ProcessOpenRecordByIDCommand"),
        [command = commands.openRecordByID](ListWindow& list, const Call& call) {
            command(call.action, list.handle());
        },
        lists);
    onList("ProcessDeleteRecordCommand", commands.deleteRecord);
    onList("ProcessDeleteRecordByIDCommand", commands.deleteRecordByID);
}

std::optional<int> SelectedListRow(const ListWindow& list, int emptyMessage,
                                   int nothingSelectedMessage)
{
    if (list.dataControl()->recordCount() == 0) {
        ShowMessage(emptyMessage, false);
        return std::nullopt;
    }
    const QModelIndexList rows = list.grid()->selectionModel()->selectedRows();
    if (rows.isEmpty()) {
        ShowMessage(nothingSelectedMessage, false);
        return std::nullopt;
    }
    return rows.first().row();
}

void RefindListRecord(ListWindow& list, const QString& windowKey)
{
    list.grid()->clearSelection();
    if (!windowKey.isEmpty())
        list.setCurrentKey(windowKey);
    list.activateList();
}

std::optional<QString> LookUpTypedKey(const QString& table, const QString& idField,
                                      const QString& typed, const QString& keyField,
                                      int badInputMessage, int notFoundMessage)
{
    const QString key = LookupFieldValue(table, idField, typed, keyField);
    const QString lower = key.toLower();
    if (lower.isEmpty())
        return std::nullopt;
    if (lower == QLatin1String("error")) {
        ShowMessage(badInputMessage, false);
        return std::nullopt;
    }
    if (lower == QLatin1String("not found")) {
        ShowMessage(notFoundMessage, false);
        return std::nullopt;
    }
    return key;
}
