/*
 * Lists the controls under a widget that Tab can reach, in the order they stand on the screen, and
 * chains Tab through them. ReadingOrder runs a Reader from the root: visit appends each widget
 * that takes Tab and, unless it is a whole control such as a spin box, reads its layout and then
 * the children no layout places, all appending into the one shared controls list. Grid layouts are
 * cut into bands of rows or columns that no cell crosses, so spanning cells are read in place.
 * FocusFirstEntryBox and ReachToolBarByTab work on such a list or a tool bar on their own.
 */
#include "TabOrder.h"

#include "TextBoxes.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QRect>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include <algorithm>

namespace {

bool takesTab(const QWidget* widget)
{
    // The TabFocus bit itself must be set: StrongFocus and WheelFocus include it, while ClickFocus
    // and NoFocus do not.
    return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

// A control whose inner widgets are parts of it, not controls of their own.
bool isControl(const QWidget* widget)
{
    return qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QComboBox*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QAbstractScrollArea*>(widget) ||
           qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QTabBar*>(widget) ||
           qobject_cast<const QAbstractSlider*>(widget);
}

class Reader
{
public:
    QList<QWidget*> controls;

    // A window met on the way is not read: only the root may be one.
    void visit(QWidget* widget, bool root = false)
    {
        // A dialog or other window parented inside the root keeps its own Tab chain, so its
        // controls stay out of this list.
        if (widget->isWindow() && !root)
            return;
        // The tab widget itself is never listed, and every page is read, shown or not, after its
        // corner widgets.
        if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
            // The tab bar takes the tab widget's focus.
            if (takesTab(tabs->tabBar()))
                controls.append(tabs->tabBar());
            for (const Qt::Corner corner : {Qt::TopLeftCorner, Qt::TopRightCorner,
                                            Qt::BottomLeftCorner, Qt::BottomRightCorner}) {
                if (QWidget* cornerWidget = tabs->cornerWidget(corner))
                    visit(cornerWidget);
            }
            for (int i = 0; i < tabs->count(); ++i)
                visit(tabs->widget(i));
            return;
        }
        // The scroll area is left out even when it takes Tab; only its content widget is read.
        if (auto* scroll = qobject_cast<QScrollArea*>(widget)) {
            if (scroll->widget())
                visit(scroll->widget());
            return;
        }
        if (takesTab(widget))
            controls.append(widget);
        // Not descending into a control keeps, for example, a combo box's inner line edit from
        // being listed as a control of its own.
        if (!isControl(widget))
            readChildren(widget);
    }

private:
    void readChildren(QWidget* widget)
    {
        // Collects the widgets the layout has visited, so that the loop below skips them and
        // visits each child only once.
        QList<QWidget*> laidOut;
        if (widget->layout())
            readLayout(widget->layout(), &laidOut);
        // Children that no layout places keep the order they were made in.
        for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!laidOut.contains(child))
                visit(child);
        }
    }

    void readItem(QLayoutItem* item, QList<QWidget*>* laidOut)
    {
        if (!item)
            return;
        if (QWidget* widget = item->widget()) {
            laidOut->append(widget);
            visit(widget);
        } else if (QLayout* layout = item->layout()) {
            readLayout(layout, laidOut);
        }
    }

    // A grid cell: x and width in columns, y and height in rows.
    struct Cell
    {
        QRect area;
        QLayoutItem* item;
    };

    // Splits cells into bands across the rows (or the columns) that no cell
    // spans over; one band when every boundary is spanned.
    static QList<QList<Cell>> bands(QList<Cell> cells, bool rows)
    {
        const auto start = [rows](const Cell& c) { return rows ? c.area.y() : c.area.x(); };
        const auto end = [rows](const Cell& c) {
            return rows ? c.area.y() + c.area.height() : c.area.x() + c.area.width();
        };
        std::stable_sort(cells.begin(), cells.end(),
                         [&start](const Cell& a, const Cell& b) { return start(a) < start(b); });
        QList<QList<Cell>> result;
        int bandEnd = 0;
        for (const Cell& cell : std::as_const(cells)) {
            // A new band starts when a cell begins at or past the furthest end reached so far. For
            // rows A (y 0, height 2), B (y 0), C (y 1), D (y 2): A sets the end to 2, B and C
            // start below it and join, D starts at 2 and opens a second band: [A B C] [D].
            if (result.isEmpty() || start(cell) >= bandEnd) {
                result.append(QList<Cell>());
                bandEnd = end(cell);
            }
            result.last().append(cell);
            bandEnd = std::max(bandEnd, end(cell));
        }
        return result;
    }

    // Rows first; a row whose cells span several rows is read column by column,
    // as a column of stacked boxes beside a tall one is read down before the
    // tall one.
    void readCells(const QList<Cell>& cells, QList<QWidget*>* laidOut)
    {
        // Rows are tried before columns. In the band [A B C] above, no row boundary is free, but
        // by columns A (x 0) ends at 1 and B, C start at 1, so A is read before B and then C. Each
        // split yields smaller bands, so the recursion ends.
        if (cells.size() > 1) {
            for (const bool rows : {true, false}) {
                const QList<QList<Cell>> split = bands(cells, rows);
                if (split.size() > 1) {
                    for (const QList<Cell>& band : split)
                        readCells(band, laidOut);
                    return;
                }
            }
        }
        // Cells that overlap in both directions fall back to top to bottom, then left to right.
        QList<Cell> ordered = cells;
        std::stable_sort(ordered.begin(), ordered.end(), [](const Cell& a, const Cell& b) {
            return a.area.y() != b.area.y() ? a.area.y() < b.area.y() : a.area.x() < b.area.x();
        });
        for (const Cell& cell : std::as_const(ordered))
            readItem(cell.item, laidOut);
    }

    void readLayout(QLayout* layout, QList<QWidget*>* laidOut)
    {
        if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
            QList<Cell> cells;
            for (int i = 0; i < grid->count(); ++i) {
                int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
                grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
                // Spans are raised to at least 1, so that every cell ends past where it starts.
                cells.append({QRect(column, row, std::max(columnSpan, 1), std::max(rowSpan, 1)),
                              grid->itemAt(i)});
            }
            readCells(cells, laidOut);
            return;
        }
        if (auto* form = qobject_cast<QFormLayout*>(layout)) {
            for (int row = 0; row < form->rowCount(); ++row) {
                // Label, then field, then a row-wide item; itemAt gives null for a role the row
                // lacks, which readItem skips.
                for (const auto role :
                     {QFormLayout::LabelRole, QFormLayout::FieldRole, QFormLayout::SpanningRole})
                    readItem(form->itemAt(row, role), laidOut);
            }
            return;
        }
        QList<QLayoutItem*> items;
        for (int i = 0; i < layout->count(); ++i)
            items.append(layout->itemAt(i));
        // A reversed box lists its items against screen order, so the list is turned back.
        if (auto* box = qobject_cast<QBoxLayout*>(layout);
            box && (box->direction() == QBoxLayout::RightToLeft ||
                    box->direction() == QBoxLayout::BottomToTop))
            std::reverse(items.begin(), items.end());
        for (QLayoutItem* item : std::as_const(items))
            readItem(item, laidOut);
    }
};

} // namespace

QList<QWidget*> ReadingOrder(QWidget* root)
{
    Reader reader;
    // A null root gives an empty list.
    if (root)
        reader.visit(root, true);
    return reader.controls;
}

void ChainTabOrder(const QList<QWidget*>& controls)
{
    // With fewer than two controls nothing is chained.
    for (qsizetype i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls.at(i - 1), controls.at(i));
}

void FocusFirstEntryBox(const QList<QWidget*>& controls)
{
    for (QWidget* control : controls) {
        // Visible within its window rather than on screen: this works before the window is shown,
        // yet skips a control on a tab page that is not current.
        if (control->isEnabled() && takesTab(control) && control->isVisibleTo(control->window()) &&
            TakesTyping(control)) {
            control->setFocus();
            SelectAllText(control);
            return;
        }
    }
}

void ReachToolBarByTab(QToolBar* bar)
{
    for (QAction* action : bar->actions()) {
        // Separators and other non-button widgets are passed over. TabFocus alone means Tab
        // reaches the buttons, while a click still leaves the focus where it was.
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action)))
            button->setFocusPolicy(Qt::TabFocus);
    }
}
