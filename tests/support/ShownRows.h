#pragma once

#include <QAbstractItemModel>
#include <QStringList>
#include <QTableView>

// The IDs (column 1) of the rows a list window's grid shows, in order.
template <class List> QStringList shownIds(const List* list)
{
    QStringList ids;
    const QAbstractItemModel* model = list->grid()->model();
    for (int r = 0; r < model->rowCount(); ++r)
        ids << model->index(r, 1).data().toString();
    return ids;
}
