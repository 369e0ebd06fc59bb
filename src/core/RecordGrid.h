#pragma once

#include <QFont>
#include <QString>

class QAbstractItemModel;
class QTableView;

// The designed fonts, with a face of the same widths where they are not installed.
QFont designFont(const QString& family, double points);

// Makes a grid show the rows of a data control the way every record grid of
// the program does: read-only, whole rows, one at a time, fixed 16-pixel rows,
// underlined header captions. Returns the header's font for sizing the header.
QFont setUpRecordGrid(QTableView* grid, QAbstractItemModel* model);

// The light grey lines between the cells that the program's grids show.
void setLightGridLines(QTableView* grid);
