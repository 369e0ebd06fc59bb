#include "RecordGrid.h"

#include <QHeaderView>
#include <QTableView>

QFont designFont(const QString& family, double points)
{
    QFont font(family);
    font.setFamilies({family, QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setPointSizeF(points);
    return font;
}

QFont setUpRecordGrid(QTableView* grid, QAbstractItemModel* model)
{
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setTabKeyNavigation(false);
    grid->setWordWrap(false);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setMinimumSectionSize(16);
    grid->verticalHeader()->setDefaultSectionSize(16);
    QFont headerFont = designFont(QStringLiteral("MS Sans Serif"), 9);
    headerFont.setUnderline(true);
    QHeaderView* header = grid->horizontalHeader();
    header->setFont(headerFont);
    header->setHighlightSections(false);
    header->setSectionsMovable(false);
    return headerFont;
}
