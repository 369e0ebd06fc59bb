#pragma once

#include <QAccessible>
#include <QFont>
#include <QList>
#include <QString>
#include <QTableView>

class QAbstractItemModel;

// The designed fonts, with a face of the same widths where they are not installed.
QFont designFont(const QString& family, double points);

// The table of every record grid of the program. Screen readers find in it
// the columns the user sees, in the order they are shown, and nothing of the
// columns a window hides (internal keys, costs).
class RecordGrid : public QTableView
{
    Q_OBJECT
public:
    explicit RecordGrid(QWidget* parent = nullptr);

    // The model's columns the user sees, in their order on the screen: not
    // hidden and wider than nothing.
    QList<int> shownColumns() const;
    // The shown column that stands for a cell of a hidden one: the cell's own
    // column when shown, else the first shown column; -1 when none is.
    int shownColumnFor(int column) const;
    // The cell screen readers meet for a model index: the index's row in the
    // column that stands for the index's own.
    QAccessibleInterface* accessibleCell(const QModelIndex& index);

protected:
    // Screen readers hear of the current cell and the selection by the shown
    // columns, as the grid's accessible table counts them.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;

private:
    void tellScreenReaders(const QModelIndex& index, QAccessible::Event event);
};

// Makes a grid show the rows of a data control the way every record grid of
// the program does: read-only, whole rows, one at a time, fixed 16-pixel rows,
// underlined header captions. Returns the header's font for sizing the header.
QFont setUpRecordGrid(RecordGrid* grid, QAbstractItemModel* model);

// The light grey lines between the cells that the program's grids show.
void setLightGridLines(QTableView* grid);
