#include "ListCommandSteps.h"

#include "DataControl.h"
#include "ListWindow.h"
#include "Lookups.h"
#include "Messages.h"

#include <QItemSelectionModel>
#include <QTableView>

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
