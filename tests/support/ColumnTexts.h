#pragma once

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QStringList>
#include <QStyle>
#include <QTableView>

// The texts a grid shows in the columns of some fields, and those of them that
// do not fit their cells, as "text in N pixels": each painted text against the
// room its cell leaves beside the style's margins.
struct ColumnTexts
{
    QStringList shown;
    QStringList cut;
};

inline ColumnTexts columnTexts(const QTableView* grid, const QStringList& fieldNames,
                               const QStringList& fields)
{
    const QFontMetrics metrics(grid->font());
    // The style keeps this much of a cell free on each side of its text.
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    ColumnTexts texts;
    for (const QString& field : fields) {
        const int column = fieldNames.indexOf(field);
        for (int r = 0; r < grid->model()->rowCount(); ++r) {
            const QModelIndex cell = grid->model()->index(r, column);
            const QString text = cell.data().toString();
            texts.shown << text;
            if (metrics.horizontalAdvance(text) > grid->visualRect(cell).width() - 2 * margin)
                texts.cut
                    << QStringLiteral("%1 in %2 pixels").arg(text).arg(grid->columnWidth(column));
        }
    }
    return texts;
}

// The width of the columns a grid shows, together.
inline int shownColumnsWidth(const QTableView* grid)
{
    int width = 0;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        width += grid->isColumnHidden(c) ? 0 : grid->columnWidth(c);
    return width;
}
