#include "RecordGrid.h"

#include "AccessibleInterfaces.h"
#include "KeptPictures.h"

#include <QApplication>
#include <QHeaderView>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTableView>

namespace {

// The application's look with light grey lines between a grid's cells. A style
// sheet gives the same lines, but it makes Qt polish the grid and each of its
// parts through a style-sheet style, which costs a list more than its rows.
class LightGridLineStyle : public QProxyStyle
{
public:
    LightGridLineStyle() : QProxyStyle(QStyleFactory::create(applicationStyleName())) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_Table_GridLineColor)
            return int(qRgb(211, 211, 211));
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

QFont designFont(const QString& family, double points)
{
    QFont font(family);
    font.setFamilies({family, QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setPointSizeF(points);
    return font;
}

RecordGrid::RecordGrid(QWidget* parent) : QTableView(parent)
{
    // Screen readers must meet the grid's own accessible table from the start.
    InstallAccessibleInterfaces();
}

QList<int> RecordGrid::shownColumns() const
{
    const QHeaderView* header = horizontalHeader();
    QList<int> shown;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (!header->isSectionHidden(column) && header->sectionSize(column) > 0)
            shown << column;
    }
    return shown;
}

int RecordGrid::shownColumnFor(int column) const
{
    const QList<int> shown = shownColumns();
    if (shown.contains(column))
        return column;
    return shown.isEmpty() ? -1 : shown.first();
}

void RecordGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // Not QTableView's: it tells screen readers the cell by its place among
    // all the model's columns, hidden ones included.
    QAbstractItemView::currentChanged(current, previous);
    tellScreenReaders(current, QAccessible::Focus);
}

void RecordGrid::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QAbstractItemView::selectionChanged(selected, deselected);
    tellScreenReaders(selected.indexes().value(0), QAccessible::SelectionAdd);
    tellScreenReaders(deselected.indexes().value(0), QAccessible::SelectionRemove);
}

QAccessibleInterface* RecordGrid::accessibleCell(const QModelIndex& index)
{
    const qsizetype column = shownColumns().indexOf(shownColumnFor(index.column()));
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(this);
    if (!index.isValid() || column < 0 || !table || !table->tableInterface())
        return nullptr;
    QAccessibleInterface* cell = table->tableInterface()->cellAt(index.row(), int(column));
    return cell->isValid() ? cell : nullptr;
}

void RecordGrid::tellScreenReaders(const QModelIndex& index, QAccessible::Event event)
{
    if (!QAccessible::isActive())
        return;
    if (QAccessibleInterface* cell = accessibleCell(index)) {
        QAccessibleEvent told(cell, event);
        QAccessible::updateAccessibility(&told);
    }
}

QFont setUpRecordGrid(RecordGrid* grid, QAbstractItemModel* model)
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

void setLightGridLines(QTableView* grid)
{
    // One style serves every grid and lives as long as the application.
    static QPointer<QStyle> style;
    if (!style) {
        style = new LightGridLineStyle;
        style->setParent(qApp);
    }
    grid->setStyle(style);
}
