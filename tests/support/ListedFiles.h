#pragma once

#include <QFileSystemModel>
#include <QModelIndex>

namespace ListedFiles {

// Asks the model for the icon and the type of every file it lists in `folder`, as a view that
// shows them asks; true once it has them all (it gathers them in a thread of its own).
inline bool typed(QFileSystemModel& model, const QModelIndex& folder)
{
    bool typed = true;
    for (int row = 0; row < model.rowCount(folder); ++row) {
        model.data(model.index(row, 0, folder), Qt::DecorationRole);
        typed = typed && !model.data(model.index(row, 2, folder)).toString().isEmpty();
    }
    return typed;
}

} // namespace ListedFiles
