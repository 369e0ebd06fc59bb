#pragma once

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QStringList>
#include <QStyle>
#include <QTableView>

// The texts of a grid column that do not fit their cells, as "text in N
// pixels": each painted text against the room its cell leaves beside the
// style's margins.
inline QStringList cutCells(const QTableView* grid, int column)
{
    const QFontMetrics metrics(grid->font());
    // The style keeps this much of a cell free on each side of its text.
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    QStringList cut;
    for (int r = 0; r < grid->model()->rowCount(); ++r) {
        const QModelIndex cell = grid->model()->index(r, column);
        const QString text = cell.data().toString();
        if (metrics.horizontalAdvance(text) > grid->visualRect(cell).width() - 2 * margin)
            cut << QStringLiteral("%1 in %2 pixels").arg(text).arg(grid->columnWidth(column));
    }
    return cut;
}
