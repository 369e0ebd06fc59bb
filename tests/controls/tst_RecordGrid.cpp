#include "AccessibleInterfaces.h"
#include "GridTextDelegate.h"
#include "RecordGrid.h"

#include <QAccessible>
#include <QHeaderView>
#include <QListView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeView>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Rows of every kind of cell a grid shows or could show.
std::unique_ptr<QStandardItemModel> cells()
{
    auto model = std::make_unique<QStandardItemModel>(0, 4);
    const QList<QStringList> rows = {
        {QStringLiteral("AVA Toys, WAVE"), QStringLiteral("Item 00042 model 7"),
         QStringLiteral("1,234.50"), QStringLiteral("Category 12")},
        {QString(), QStringLiteral("A description far too long for its column"),
         QStringLiteral("0.00"), QStringLiteral("Two\nlines")},
        {QStringLiteral("Ärger — ½"), QStringLiteral("مرحبا بالعالم"), QStringLiteral("-5"),
         QStringLiteral("x")},
    };
    for (const QStringList& texts : rows) {
        QList<QStandardItem*> items;
        for (const QString& text : texts)
            items.append(new QStandardItem(text));
        items.at(2)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        model->appendRow(items);
    }
    model->item(2, 3)->setCheckable(true);
    model->item(2, 3)->setCheckState(Qt::Checked);
    return model;
}

RecordGrid* grid(QAbstractItemModel* model, QWidget* parent)
{
    auto* view = new RecordGrid(parent);
    setUpRecordGrid(view, model);
    view->setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25));
    view->setGeometry(0, 0, 330, 120);
    for (int c = 0; c < model->columnCount(); ++c)
        view->setColumnWidth(c, 75);
    return view;
}

} // namespace

class tst_RecordGrid : public QObject
{
    Q_OBJECT
private slots:
    void cellsPaintAsTheStylePaintsThem_data();
    void cellsPaintAsTheStylePaintsThem();
    void gridLinesAreLightGrey();
    void screenReadersFindTheShownColumnsOnly();
    void screenReadersHearOfTheCurrentRowByAShownCell();
    void tablesEndInEitherOrder_data();
    void tablesEndInEitherOrder();
};

void tst_RecordGrid::cellsPaintAsTheStylePaintsThem_data()
{
    QTest::addColumn<std::function<void(QTableView*)>>("state");
    QTest::newRow("plain") << std::function<void(QTableView*)>([](QTableView*) {});
    QTest::newRow("selected row") << std::function<void(QTableView*)>(
        [](QTableView* v) { v->selectRow(1); });
    QTest::newRow("current cell with focus") << std::function<void(QTableView*)>([](QTableView* v) {
        v->setCurrentIndex(v->model()->index(0, 1));
        v->setFocus();
    });
    QTest::newRow("disabled") << std::function<void(QTableView*)>([](QTableView* v) {
        v->selectRow(0);
        v->setEnabled(false);
    });
    QTest::newRow("eliding at the left") << std::function<void(QTableView*)>(
        [](QTableView* v) { v->setTextElideMode(Qt::ElideLeft); });
    QTest::newRow("eliding in the middle") << std::function<void(QTableView*)>(
        [](QTableView* v) { v->setTextElideMode(Qt::ElideMiddle); });
    QTest::newRow("right to left") << std::function<void(QTableView*)>(
        [](QTableView* v) { v->setLayoutDirection(Qt::RightToLeft); });
    QTest::newRow("archive colours") << std::function<void(QTableView*)>([](QTableView* v) {
        QPalette palette = v->palette();
        palette.setColor(QPalette::Base, QColor(255, 255, 192));
        v->setPalette(palette);
        v->selectRow(2);
    });
}

// The delegate lays a cell's text out once instead of three times; what it paints
// must be what the style paints, pixel for pixel.
void tst_RecordGrid::cellsPaintAsTheStylePaintsThem()
{
    QFETCH(std::function<void(QTableView*)>, state);
    const auto model = cells();
    const auto painted = [&](bool ours) {
        QWidget window;
        QTableView* view = grid(model.get(), &window);
        if (ours)
            view->setItemDelegate(new GridTextDelegate(view));
        window.show();
        state(view);
        return view->grab().toImage();
    };
    QCOMPARE(painted(true), painted(false));
}

void tst_RecordGrid::gridLinesAreLightGrey()
{
    const auto model = cells();
    const auto painted = [&](bool ours) {
        QWidget window;
        QTableView* view = grid(model.get(), &window);
        if (ours)
            setLightGridLines(view);
        else
            view->setStyleSheet(
                QStringLiteral("QTableView { gridline-color: rgb(211, 211, 211); }"));
        window.show();
        // A point of the line between the first two cells of the first row.
        const QPoint line = view->viewport()->mapTo(
            view, QPoint(view->columnViewportPosition(1) - 1, view->rowHeight(0) / 2));
        return std::pair(view->grab().toImage(), line);
    };
    const auto [lines, line] = painted(true);
    QCOMPARE(lines, painted(false).first);
    QCOMPARE(QColor(lines.pixel(line)), QColor(211, 211, 211));
}

namespace {

// A grid of the cells' rows under their captions that hides the first column
// as the windows hide internal keys, the last by width, and shows the amounts
// before the descriptions.
RecordGrid* gridWithHiddenColumns(QStandardItemModel* model, QWidget* parent)
{
    model->setHorizontalHeaderLabels({"Key", "Description", "Amount", "Category"});
    RecordGrid* view = grid(model, parent);
    view->setColumnHidden(0, true);
    view->setColumnWidth(3, 0);
    view->horizontalHeader()->moveSection(2, 1);
    return view;
}

QStringList names(const QList<QAccessibleInterface*>& interfaces)
{
    QStringList names;
    for (const QAccessibleInterface* i : interfaces)
        names << (i ? i->text(QAccessible::Name) : QStringLiteral("(none)"));
    return names;
}

} // namespace

// A screen reader walks the columns the user sees, in their order on the
// screen, and finds nothing of the hidden ones, by the table's children as
// by its rows and columns.
void tst_RecordGrid::screenReadersFindTheShownColumnsOnly()
{
    const auto model = cells();
    QWidget window;
    RecordGrid* view = gridWithHiddenColumns(model.get(), &window);
    window.show();
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(view);
    QAccessibleTableInterface* table = grid->tableInterface();
    QVERIFY(table);

    QCOMPARE(table->columnCount(), 2);
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(table->columnDescription(0), QStringLiteral("Amount"));
    QCOMPARE(table->columnDescription(1), QStringLiteral("Description"));
    const QStringList shown = {"Amount",   "Description",
                               "1,234.50", "Item 00042 model 7",
                               "0.00",     "A description far too long for its column",
                               "-5",       "مرحبا بالعالم"};
    QList<QAccessibleInterface*> byTable;
    for (int r = 0; r < table->rowCount(); ++r) {
        for (int c = 0; c < table->columnCount(); ++c) {
            QAccessibleInterface* cell = table->cellAt(r, c);
            QVERIFY(cell && cell->tableCellInterface());
            QCOMPARE(cell->tableCellInterface()->rowIndex(), r);
            QCOMPARE(cell->tableCellInterface()->columnIndex(), c);
            QCOMPARE(names(cell->tableCellInterface()->columnHeaderCells()),
                     QStringList{table->columnDescription(c)});
            byTable << cell;
        }
    }
    QCOMPARE(names(byTable), shown.mid(2));

    QList<QAccessibleInterface*> children;
    for (int i = 0; i < grid->childCount(); ++i) {
        children << grid->child(i);
        QCOMPARE(grid->indexOfChild(children.last()), i);
    }
    QCOMPARE(names(children), shown);

    // Shown again, the key is offered again.
    view->setColumnHidden(0, false);
    QCOMPARE(table->columnCount(), 3);
    QCOMPARE(table->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("AVA Toys, WAVE"));
}

// The cell that screen readers hear of as the current one, and that they find
// focused, is in a shown column, also when the grid's current cell is in a
// hidden one.
void tst_RecordGrid::screenReadersHearOfTheCurrentRowByAShownCell()
{
    const auto model = cells();
    QWidget window;
    RecordGrid* view = gridWithHiddenColumns(model.get(), &window);
    window.show();
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(view);
    const auto current = [&] {
        QAccessibleInterface* cell = grid->focusChild();
        QVERIFY2(cell, "no current cell");
        QVERIFY(cell == view->accessibleCell(view->currentIndex()));
        QVERIFY(cell->state().focused && cell->state().selected);
        // The row's two shown cells, not its hidden ones.
        QCOMPARE(grid->tableInterface()->selectedCellCount(), 2);
    };
    view->setCurrentIndex(model->index(1, 0));
    current();
    QCOMPARE(grid->focusChild()->text(QAccessible::Name), QStringLiteral("0.00"));
    view->setCurrentIndex(model->index(2, 1));
    current();
    QCOMPARE(grid->focusChild()->text(QAccessible::Name), QStringLiteral("مرحبا بالعالم"));
    QCOMPARE(grid->tableInterface()->selectedRows(), QList<int>{2});
}

void tst_RecordGrid::tablesEndInEitherOrder_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("innerFirst");
    for (const char* kind : {"RecordGrid", "QTableView", "QListView", "QTreeView"}) {
        QTest::addRow("%s, Qt's table first", kind) << QString::fromLatin1(kind) << true;
        QTest::addRow("%s, the bounded table first", kind) << QString::fromLatin1(kind) << false;
    }
}

// A view's table stands in front of the one Qt made for it, and Qt's cache deletes the two in
// no set order when the program ends: whichever goes first, the other goes without touching it,
// and the view is asked of afresh as before.
void tst_RecordGrid::tablesEndInEitherOrder()
{
    QFETCH(QString, kind);
    QFETCH(bool, innerFirst);
    InstallAccessibleInterfaces();
    const auto model = cells();
    QWidget window;
    QAbstractItemView* view = nullptr;
    if (kind == QLatin1String("RecordGrid"))
        view = grid(model.get(), &window);
    else if (kind == QLatin1String("QTableView"))
        view = new QTableView(&window);
    else if (kind == QLatin1String("QListView"))
        view = new QListView(&window);
    else
        view = new QTreeView(&window);
    view->setModel(model.get());
    window.show();

    QAccessibleInterface* outer = QAccessible::queryAccessibleInterface(view);
    QVERIFY(outer && outer->tableInterface());
    QVERIFY(outer->tableInterface()->cellAt(99, 0));
    const QAccessible::Id outerId = QAccessible::uniqueId(outer);
    // Qt's own table for the view was registered just before the one in front of it.
    QAccessible::Id innerId = 0;
    for (QAccessible::Id id = outerId - 1; id + 8 > outerId && !innerId; --id) {
        QAccessibleInterface* iface = QAccessible::accessibleInterface(id);
        if (iface && iface != outer && iface->object() == view)
            innerId = id;
    }
    QVERIFY(innerId);

    QAccessible::deleteAccessibleInterface(innerFirst ? innerId : outerId);
    QAccessible::deleteAccessibleInterface(innerFirst ? outerId : innerId);
    QVERIFY(!QAccessible::accessibleInterface(outerId));
    QVERIFY(!QAccessible::accessibleInterface(innerId));

    QAccessibleInterface* again = QAccessible::queryAccessibleInterface(view);
    QVERIFY(again && again->tableInterface());
    QCOMPARE(again->tableInterface()->rowCount(), 3);
    QCOMPARE(again->tableInterface()->cellAt(0, 0)->text(QAccessible::Name),
             QStringLiteral("AVA Toys, WAVE"));
}

QTEST_MAIN(tst_RecordGrid)
#include "tst_RecordGrid.moc"
