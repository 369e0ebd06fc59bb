/*
 * Qt Test suite that drives the program's six list windows (invoice, quotation, product, supplier,
 * salesperson and customer) against fresh test databases. Each test builds a ListFixture, seeds
 * rows with SQL, opens a list through ShowStartList, and then works it through its grid, search
 * box, sort arrow, view commands, menu bar and tool bar. It checks titles, count texts, shown IDs,
 * column widths, focus, accessibility texts and the messages the scripted service logged.
 * Operations registered in ListCommandRegistry let commands that depend on other subsystems run,
 * and they record the calls they get. The cleanup slot unregisters "ProcessOpenRecordCommand"
 * after every test row, so each test starts with that command unregistered.
 */
#include "AppGlobals.h"
#include "ColumnTexts.h"
#include "DataControl.h"
#include "ListCommandDispatcher.h"
#include "ListCommandRegistry.h"
#include "ListRecordSources.h"
#include "ListWindow.h"
#include "ListWindows.h"
#include "Messages.h"
#include "NavigationBar.h"
#include "OptionsRecord.h"
#include "ScriptedMessageService.h"
#include "ShippedDatabases.h"
#include "ShownRows.h"
#include "SpokenWords.h"
#include "StartUp.h"
#include "TestDatabases.h"
#include "WindowRegistry.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSqlQuery>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>
#include <QtTest>

#include <memory>

namespace {

// A fresh pair of databases, a scripted message service and the list
// windows' factories; every window is gone again when it ends.
struct ListFixture
{
    TestDatabases db;
    // Members initialise in declaration order, so the databases exist before the scripted service
    // is installed; the destructor installs nullptr again, so no test sees the previous test's
    // service.
    ScriptedMessageService& messages = ScriptedMessageService::install();

    // The program folder is set before the factories are registered, so every list opened later
    // reads these databases. Position 1500,1200 is what the start-up test expects from positionOf,
    // and ListBackColor starts at the normal colour, which the archive tests compare against.
    ListFixture()
    {
        setProgramFolder(db.programFolder());
        RegisterListWindows();
        AppGlobals::ListWindowLeft = 1500;
        AppGlobals::ListWindowTop = 1200;
        AppGlobals::NormalListBackColor = QColor(Qt::white);
        AppGlobals::ArchiveListBackColor = QColor(212, 208, 200);
        AppGlobals::ListBackColor = AppGlobals::NormalListBackColor;
    }
    // Every registered window is unloaded, and then posted deferred deletes are flushed, so
    // windows scheduled for deletion are really gone before the next test's fixture registers new
    // ones.
    ~ListFixture()
    {
        for (QWidget* w : WindowRegistry::loadedWindows())
            WindowRegistry::unload(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MessageService::install(nullptr);
    }

    // ShowStartList creates and shows the list for the kind; the window is then looked up by its
    // registered name. value(0) gives nullptr when no window has that name, and qobject_cast
    // passes nullptr through, which is why callers QVERIFY the result.
    ListWindow* open(const QString& kind) const
    {
        ShowStartList(kind);
        return qobject_cast<ListWindow*>(
            WindowRegistry::windowsNamed(listWindowName(kind)).value(0));
    }
};

// Object names of all registered windows in registry order; the navigation tests use it to prove
// that exactly one list is loaded after a switch.
QStringList loadedNames()
{
    QStringList names;
    for (QWidget* w : WindowRegistry::loadedWindows())
        names << w->objectName();
    return names;
}

// Walks model columns in order and keeps the header caption of each column the grid does not hide,
// so a hidden key column never appears in the result.
QStringList visibleCaptions(const ListWindow* list)
{
    QStringList captions;
    const QAbstractItemModel* model = list->grid()->model();
    for (int c = 0; c < model->columnCount(); ++c) {
        if (!list->grid()->isColumnHidden(c))
            captions << model->headerData(c, Qt::Horizontal).toString();
    }
    return captions;
}

// Looks the action up by an object name equal to the command text among the bar's descendant
// objects; nullptr means the bar has no such command, which viewCommandsShowTheirRows relies on
// for the product list.
QAction* menuAction(const ListWindow* list, const QString& command)
{
    return list->commands()->menuBar()->findChild<QAction*>(command);
}

// Same lookup as menuAction, but in the tool bar, so a command present in both bars can be
// triggered from either one.
QAction* toolAction(const ListWindow* list, const QString& command)
{
    return list->commands()->toolBar()->findChild<QAction*>(command);
}

// Counts every action, separators included, plus everything under each submenu, recursively. A
// menu of three actions, one of them opening a two-item submenu, counts 5.
int countItems(const QMenu* menu)
{
    int n = 0;
    for (QAction* a : menu->actions()) {
        ++n;
        if (a->menu())
            n += countItems(a->menu());
    }
    return n;
}

// The colour the grid paints where no row is: its bottom right corner.
QColor paintedBackground(const ListWindow* list)
{
    // The point sits 2 pixels in from the right and bottom edges. The tests that use it have few
    // enough rows that no row reaches that corner.
    const QImage image = list->grid()->viewport()->grab().toImage();
    return image.pixelColor(image.width() - 2, image.height() - 2);
}

// Counts the paints of a grid, made or not yet made, by its name.
struct GridPaints : QObject
{
    // Installed on the whole application, the filter matches by the parent's name at event time,
    // so it also counts paints of a grid created after the counter, such as the viewport of a grid
    // with that name.
    explicit GridPaints(const QString& grid) : grid(grid) { qApp->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->parent() &&
            watched->parent()->objectName() == grid)
            ++count;
        // Returning false lets every event go on to its receiver; the filter only observes.
        return false;
    }
    QString grid;
    int count = 0;
};

// Inserts one tblInvoice row per ID with the given PaymentSettled flag: 0 for unsettled, 1 for
// settled, as the view tests use it.
void addInvoices(const TestDatabases& db, const QStringList& ids, int settled = 0)
{
    for (const QString& id : ids)
        QVERIFY(db.exec("INSERT INTO tblInvoice (InvoiceID, PaymentSettled) VALUES (?, ?)",
                        {id, settled}));
}

// IDs are "ID" plus the number padded to three digits with zeros, so i = 7 gives "ID007". Table
// and field names are formatted into the SQL, and only the ID value is bound.
void addRows(const TestDatabases& db, const QString& table, const QString& idField, int count)
{
    for (int i = 1; i <= count; ++i)
        QVERIFY(db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(table, idField),
                        {QStringLiteral("ID%1").arg(i, 3, 10, QLatin1Char('0'))}));
}

// An archive at `path` holding unsettled invoices of these IDs and a line snapshot that
// opening it empties.
void makeArchive(const QString& path, const QStringList& invoiceIds)
{
    // The archive gets the same schema as a business database, from the shipped script, before any
    // rows go in.
    QVERIFY(ShippedDatabases::createFromScript(path, ShippedDatabases::businessScript()));
    {
        // A named connection keeps the archive apart from the program's own default connection.
        QSqlDatabase a = QSqlDatabase::addDatabase("QSQLITE", "archive-fixture");
        a.setDatabaseName(path);
        QVERIFY(a.open());
        QSqlQuery q(a);
        for (const QString& id : invoiceIds) {
            q.prepare("INSERT INTO tblInvoice (InvoiceID, PaymentSettled) VALUES (?, 0)");
            q.addBindValue(id);
            QVERIFY(q.exec());
        }
        QVERIFY(q.exec("INSERT INTO tblInvoiceProductBuffer (InvoiceInternalUniqueID) VALUES (1)"));
    }
    QSqlDatabase::removeDatabase("archive-fixture");
}

} // namespace

class TestListWindows : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls cleanup after each test function and each data row, so a registration made in
    // operationsPlugInThroughTheRegistry cannot leak into later tests, which expect "Open Selected
    // Item" disabled.
    void cleanup() { ListCommandRegistry::unregisterOperation("ProcessOpenRecordCommand"); }

    // One row per list kind, each seeded with two rows; the count text, the initial sort column
    // and the visible captions differ per kind.
    void eachListStartsWithItsTitleSortAndColumns_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("idField");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("sortedBy");
        // Columns stand in the table's field order.
        QTest::addColumn<QStringList>("columns");
        QTest::newRow("invoice") << "invoice"
                                 << "tblInvoice"
                                 << "InvoiceID"
                                 << "Invoice List"
                                 << " INVOICE"
                                 << "2 invoices found"
                                 << "Invoice ID"
                                 << QStringList{"Invoice ID",  "Shipping", "Order Date",
                                                "Salesperson", "Customer", "Balance Due"};
        QTest::newRow("quotation")
            << "quotation"
            << "tblQuotation"
            << "QuotationID"
            << "Quotation List"
            << " QUOTATION"
            << "2 Quotations found"
            << "Quotation ID" << QStringList{"Quotation ID", "Quote Date", "Shipping",
                                             "Salesperson",  "Customer",   "Quotation Total"};
        QTest::newRow("product") << "product"
                                 << "tblProduct"
                                 << "ProductID"
                                 << "Product and Service List"
                                 << " PRODUCT"
                                 << "2 products found"
                                 << "Brief Description"
                                 << QStringList{"Product ID", "Brief Description", "Cost", "Price",
                                                "Qty",        "Category"};
        QTest::newRow("supplier") << "supplier"
                                  << "tblSupplier"
                                  << "SupplierID"
                                  << "Supplier List"
                                  << " SUPPLIER"
                                  << "2 suppliers found"
                                  << "Supplier Name"
                                  << QStringList{"Supplier ID", "Supplier Name", "Phone",
                                                 "Fax",         "Contact",       "Title"};
        QTest::newRow("salesperson")
            << "salesperson"
            << "tblSalesPerson"
            << "SalesPersonID"
            << "Salesperson List"
            << " SALESPERSON"
            << "2 salespersons found"
            << "First Name"
            << QStringList{"Salesperson ID", "First Name", "Last Name", "Phone", "Fax", "Email"};
        QTest::newRow("customer") << "customer"
                                  << "tblCustomer"
                                  << "CustomerID"
                                  << "Customer List"
                                  << " CUSTOMER"
                                  << "2 customers found"
                                  << "First Name"
                                  << QStringList{"Customer ID", "First Name",   "Last Name",
                                                 "Title",       "Company Name", "Phone"};
    }
    // The key column 0 is not among the visible captions and has width 0. The current key equals
    // that column's text in row 0, so a freshly opened list stands on its first row.
    void eachListStartsWithItsTitleSortAndColumns()
    {
        QFETCH(QString, kind);
        QFETCH(QString, table);
        QFETCH(QString, idField);
        QFETCH(QString, caption);
        QFETCH(QString, title);
        QFETCH(QString, count);
        QFETCH(QString, sortedBy);
        QFETCH(QStringList, columns);
        ListFixture f;
        addRows(f.db, table, idField, 2);
        ListWindow* list = f.open(kind);
        QVERIFY(list);
        QCOMPARE(list->windowTitle(), caption);
        QCOMPARE(list->titleText(), title);
        QCOMPARE(list->countText(), count);
        QCOMPARE(list->sortBox()->currentText(), sortedBy);
        QCOMPARE(list->sortDirection(), QStringLiteral("Asc"));
        QCOMPARE(visibleCaptions(list), columns);
        QCOMPARE(list->grid()->columnWidth(0), 0);
        // The search box starts holding the kind's prompt, fully selected, so the first keystroke
        // replaces the prompt instead of appending to it.
        QCOMPARE(list->searchBox()->text(), list->definition().searchPrompt);
        QCOMPARE(list->searchBox()->selectedText(), list->definition().searchPrompt);
        QCOMPARE(list->searchBox()->toolTip(),
                 MessageText(list->definition().searchToolTipMessage));
        QVERIFY(!list->searchBox()->toolTip().isEmpty());
        QCOMPARE(list->findChild<QToolButton*>("imgSortOrder")->toolTip(),
                 QStringLiteral("Click me to change the sort order."));
        // The fixture set the list position to 1500,1200, and the window opens there.
        QCOMPARE(WindowRegistry::positionOf(list), QPoint(1500, 1200));
        // The first row is current and its key is the list's current key.
        QCOMPARE(list->currentKey(), list->dataControl()->text(0, 0));
        QCOMPARE(list->grid()->currentIndex().row(), 0);
        QCOMPARE(list->grid()->palette().color(QPalette::Base), AppGlobals::NormalListBackColor);
        QVERIFY(f.messages.log.isEmpty());
    }

    // Up to 20 rows fit the default grid. From 21 rows a vertical scroll bar appears, and the
    // invoice ID column shrinks from 122 to 104, 18 pixels for the bar. A grid resized to 460
    // pixels fits 25 invoices, so narrowing starts at 26. The customer list narrows column 6 from
    // 180 to 162 at 21 rows even in the taller grid.
    void countTextsAndTheNarrowedColumn_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("gridHeight");
        QTest::addColumn<QString>("count");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("width");
        QTest::newRow("no invoice") << "invoice" << 0 << 0 << "0 invoice found" << 1 << 122;
        QTest::newRow("one invoice") << "invoice" << 1 << 0 << "1 invoice found" << 1 << 122;
        QTest::newRow("twenty fit") << "invoice" << 20 << 0 << "20 invoices found" << 1 << 122;
        QTest::newRow("twenty-one narrow")
            << "invoice" << 21 << 0 << "21 invoices found" << 1 << 104;
        QTest::newRow("a taller grid fits 25")
            << "invoice" << 25 << 460 << "25 invoices found" << 1 << 122;
        QTest::newRow("a taller grid, 26")
            << "invoice" << 26 << 460 << "26 invoices found" << 1 << 104;
        QTest::newRow("customers fit") << "customer" << 20 << 0 << "20 customers found" << 6 << 180;
        QTest::newRow("customers narrow")
            << "customer" << 21 << 0 << "21 customers found" << 6 << 162;
        QTest::newRow("customers in a taller grid still narrow from 21")
            << "customer" << 21 << 460 << "21 customers found" << 6 << 162;
    }
    void countTextsAndTheNarrowedColumn()
    {
        QFETCH(QString, kind);
        QFETCH(int, rows);
        QFETCH(int, gridHeight);
        QFETCH(QString, count);
        QFETCH(int, column);
        QFETCH(int, width);
        ListFixture f;
        const bool invoice = kind == QLatin1String("invoice");
        addRows(f.db, invoice ? "tblInvoice" : "tblCustomer", invoice ? "InvoiceID" : "CustomerID",
                rows);
        ListWindow* list = f.open(kind);
        // A height of 0 keeps the grid as opened; otherwise only the height changes before the
        // list is formatted again.
        if (gridHeight > 0)
            list->grid()->resize(list->grid()->width(), gridHeight);
        // Formatting twice and still expecting 104, not 86, shows that the narrowing is applied
        // once rather than subtracted on every call.
        list->formatListGrid(list->listStatus());
        list->formatListGrid(list->listStatus());
        QCOMPARE(list->countText(), count);
        QCOMPARE(list->grid()->columnWidth(column), width);
    }

    // A long list paints its first rows before it counts them: the count text shows no
    // number until the exact one arrives, right after the first paint, and a caller
    // that asks for the number before then gets the exact one, the text with it.
    // Costs and prices show whole up to the largest amount below 100,000, with
    // the ID column narrowed for the scroll bar or not, and the columns fit
    // the grid.
    void productAmountsShowWhole_data()
    {
        // Three products all fit without a scroll bar; 21 products bring the scroll bar, so the
        // amounts must also fit beside the narrowed ID column.
        QTest::addColumn<int>("products");
        QTest::newRow("all rows fit") << 3;
        QTest::newRow("scroll bar") << 21;
    }
    void productAmountsShowWhole()
    {
        QFETCH(int, products);
        ListFixture f;
        // Amounts show with the shipped symbols, "99,999.99".
        QVERIFY(LoadOptions());
        // Cost and price rotate through the three amounts, product i taking amounts[i % 3] and
        // amounts[(i + 1) % 3]. With three products every amount appears in both columns; for
        // example product P02 costs 99999.99 and sells for 185.65.
        const double amounts[] = {185.65, 12345.67, 99999.99};
        for (int i = 0; i < products; ++i)
            QVERIFY(f.db.exec("INSERT INTO tblProduct (ProductID, BriefDescription, UnitCost, "
                              "UnitPrice) VALUES (?, 'Part', ?, ?)",
                              {QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0')),
                               amounts[i % 3], amounts[(i + 1) % 3]}));
        ListWindow* list = f.open("product");
        QVERIFY(list);
        QTableView* grid = list->grid();
        // columnTexts splits the cells of the two amount columns into texts shown in full and
        // texts cut short; any cut text is joined into the failure message.
        const ColumnTexts texts =
            columnTexts(grid, list->dataControl()->fieldNames(),
                        {QStringLiteral("UnitCost"), QStringLiteral("UnitPrice")});
        QVERIFY2(texts.cut.isEmpty(), qPrintable(texts.cut.join(QLatin1String(", "))));
        QVERIFY2(texts.shown.contains(QStringLiteral("12,345.67")) &&
                     texts.shown.contains(QStringLiteral("99,999.99")),
                 qPrintable(texts.shown.join(QLatin1String(" | "))));
        // The visible columns together must not be wider than the viewport, so the widened amount
        // columns do not push the others off screen.
        QVERIFY(shownColumnsWidth(grid) <= grid->viewport()->width());
    }

    void aLongListIsCountedRightAfterItsFirstPaint()
    {
        ListFixture f;
        // A recursive CTE inserts 3000 invoices named INV00001 to INV03000; printf's %05d pads
        // each number to five digits.
        QVERIFY(f.db.exec(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
            "INSERT INTO tblInvoice (InvoiceID) SELECT printf('INV%05d', i) FROM n")));
        GridPaints paints(QStringLiteral("dgdInvoiceList"));
        ListWindow* list = f.open("invoice");
        // Right after opening, the count text is empty because the records have not been counted
        // yet.
        QCOMPARE(list->countText(), QString());
        // The scroll bar's room is known without the count.
        QCOMPARE(list->grid()->columnWidth(1), 104);
        // -1 marks "not yet counted", so only the first recordsCounted signal records how many
        // paints came before it.
        int paintsBeforeCount = -1;
        connect(list->dataControl(), &DataControl::recordsCounted, list, [&] {
            if (paintsBeforeCount < 0)
                paintsBeforeCount = paints.count;
        });
        QVERIFY(QTest::qWaitForWindowExposed(list));
        QTRY_COMPARE(list->countText(), QStringLiteral("3000 invoices found"));
        // A positive value proves the grid painted at least once before the count arrived.
        QVERIFY(paintsBeforeCount > 0);
        QCOMPARE(list->grid()->model()->rowCount(), 3000);

        list->searchBox()->setText(QStringLiteral("INV0"));
        // After a search the count text empties again until recordCount() is asked for. The call
        // itself returns the exact 3000, since every ID starts with "INV0", and fills in the text.
        list->quickSearch();
        QCOMPARE(list->countText(), QString());
        QCOMPARE(list->dataControl()->recordCount(), 3000);
        QCOMPARE(list->countText(),
                 QStringLiteral("3000 invoices found matching the search criteria"));
    }

    void theInvoiceListStartsInTheSettingsView()
    {
        ListFixture f;
        // The loading mode in the options record chooses the view the invoice list opens in, so
        // five unsettled rows are listed and the settled one is left out.
        OptionsRecord.InvoiceLoadingMode = QStringLiteral("Unsettled");
        addInvoices(f.db, {"U1", "U2", "U3", "U4", "U5"}, 0);
        addInvoices(f.db, {"S1"}, 1);
        ListWindow* list = f.open("invoice");
        QCOMPARE(list->titleText(), QStringLiteral(" INVOICE (UNSETTLED)"));
        QCOMPARE(list->countText(), QStringLiteral("5 unsettled invoices found"));
    }

    void viewCommandsShowTheirRows()
    {
        ListFixture f;
        addInvoices(f.db, {"U1", "U2"}, 0);
        addInvoices(f.db, {"S1"}, 1);
        ListWindow* invoices = f.open("invoice");
        // The command is enabled on the invoice list and switches it to the settled view, whose
        // singular count text is "1 settled invoice found".
        QCOMPARE(menuAction(invoices, "View Settled Invoices")->isEnabled(), true);
        menuAction(invoices, "View Settled Invoices")->trigger();
        QCOMPARE(invoices->currentView(), QStringLiteral("settled"));
        QCOMPARE(invoices->titleText(), QStringLiteral(" INVOICE (SETTLED)"));
        QCOMPARE(invoices->countText(), QStringLiteral("1 settled invoice found"));
        menuAction(invoices, "View All Invoices")->trigger();
        QCOMPARE(invoices->countText(), QStringLiteral("3 invoices found"));

        // Quantity against reorder level: NEG -2/0, EQUAL 5/5, PLENTY 9/1. The reorder view counts
        // two products, NEG and EQUAL, so a quantity equal to its level counts as requiring
        // reordering. The backorder view keeps only NEG, the single negative quantity.
        QVERIFY(f.db.exec("INSERT INTO tblProduct (ProductID, Quantity, ReorderQuantity) VALUES "
                          "('NEG', -2, 0), ('EQUAL', 5, 5), ('PLENTY', 9, 1)"));
        ListWindow* products = f.open("product");
        // The product list has no invoice views, so the lookup finds no action at all.
        QVERIFY(!menuAction(products, "View Settled Invoices"));
        menuAction(products, "View Reorders")->trigger();
        QCOMPARE(products->titleText(), QStringLiteral(" PRODUCT (REORDERING REQUIRED)"));
        QCOMPARE(products->countText(),
                 QStringLiteral("2 products found requiring reordering (Inventory falls below "
                                "Reorder Level)"));
        menuAction(products, "View Backorders")->trigger();
        QCOMPARE(shownIds(products), QStringList{"NEG"});
        QCOMPARE(products->countText(),
                 QStringLiteral("1 product with backorders found (Inventory falls below 0)"));
    }

    // The arrow toggles the direction, re-sorts, and the record that was
    // current stays current; a view change keeps the direction the arrow shows.
    void sortingBothWaysKeepsTheCurrentRow()
    {
        ListFixture f;
        QVERIFY(f.db.exec("INSERT INTO tblCustomer (CustomerID, FirstName, LastName) VALUES "
                          "('C1', 'Max', 'Zed'), ('C2', 'Ann', 'Young'), ('C3', 'Zoe', 'Abel'), "
                          "('C4', 'Bob', 'Kay')"));
        ListWindow* list = f.open("customer");
        // Sorted by first name ascending: Ann C2, Bob C4, Max C1, Zoe C3. Row 2 is C1, the first
        // customer inserted, whose key reads "1".
        QCOMPARE(shownIds(list), (QStringList{"C2", "C4", "C1", "C3"}));
        list->grid()->setCurrentIndex(list->grid()->model()->index(2, 1));
        QCOMPARE(list->currentKey(), QStringLiteral("1"));

        // After the click the order is reversed, and C1 moves to row 1 but stays current.
        QTest::mouseClick(list->findChild<QToolButton*>("imgSortOrder"), Qt::LeftButton);
        QCOMPARE(list->sortDirection(), QStringLiteral("Desc"));
        QCOMPARE(list->sortArrowPicture(), QStringLiteral("DescendingCustomerList"));
        QCOMPARE(shownIds(list), (QStringList{"C3", "C1", "C4", "C2"}));
        QCOMPARE(list->currentKey(), QStringLiteral("1"));
        QCOMPARE(list->grid()->currentIndex().row(), 1);

        // Changing the sort field keeps the descending direction: by last name Zed, Young, Kay,
        // Abel gives C1, C2, C4, C3, with C1 still current at row 0.
        list->sortBox()->setCurrentIndex(list->sortBox()->findText("Last Name"));
        QCOMPARE(shownIds(list), (QStringList{"C1", "C2", "C4", "C3"}));
        QCOMPARE(list->grid()->currentIndex().row(), 0);

        // The second click returns to ascending (Abel, Kay, Young, Zed), and C1 follows to row 3.
        // The arrow picture name tracks the direction each time.
        QTest::mouseClick(list->findChild<QToolButton*>("imgSortOrder"), Qt::LeftButton);
        QCOMPARE(list->sortArrowPicture(), QStringLiteral("AscendingCustomerList"));
        QCOMPARE(shownIds(list), (QStringList{"C3", "C4", "C2", "C1"}));
        QCOMPARE(list->grid()->currentIndex().row(), 3);
        QCOMPARE(list->currentKey(), QStringLiteral("1"));
    }

    // A screen reader hears the direction with the arrow, also after the
    // user pressed it: the arrow's name says it, and so does its text, which
    // is selected while the arrow has the focus, as a screen reader says a
    // change of selected text at once.
    void theSortArrowSaysItsDirection()
    {
        ListFixture f;
        ListWindow* list = f.open("customer");
        list->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(list));
        auto* arrow = list->findChild<QToolButton*>("imgSortOrder");
        // What a screen reader reports is taken as the accessible name and the description joined
        // by a space, so the direction may sit in either one.
        const auto spoken = [arrow] {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(arrow);
            return a->text(QAccessible::Name) + QLatin1Char(' ') +
                   a->text(QAccessible::Description);
        };
        QVERIFY2(spoken().contains(QLatin1String("ascending")), qPrintable(spoken()));
        // The arrow with the focus is framed in the band's text colour, seen on the band.
        const auto edge = [arrow] {
            const QImage shown = arrow->parentWidget()->grab(arrow->geometry()).toImage();
            return shown.pixelColor(0, shown.height() / 2);
        };
        const QColor framed = arrow->palette().color(QPalette::WindowText);
        // Unfocused, the edge is not in the WindowText colour; after tab focus it is.
        QVERIFY(edge() != framed);
        arrow->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(arrow->hasFocus());
        QCOMPARE(edge(), framed);
        // Each space press toggles the direction; the pairs name the word that must now be heard
        // and the one that must be gone: first descending, then ascending.
        for (const auto& [said, unsaid] :
             {std::pair{"descending", "ascending"}, std::pair{"ascending", "descending"}}) {
            QTest::keyClick(arrow, Qt::Key_Space);
            QVERIFY2(spoken().contains(QLatin1String(said)) &&
                         !spoken().contains(QLatin1String(unsaid)),
                     qPrintable(spoken()));
            QAccessibleTextInterface* text =
                QAccessible::queryAccessibleInterface(arrow)->textInterface();
            QVERIFY(text);
            int start = -1;
            int end = -1;
            // Exactly one selection, covering precisely the word spoken, is how the accessible
            // text interface reports the direction after each press.
            QCOMPARE(text->selectionCount(), 1);
            text->selection(0, &start, &end);
            QCOMPARE(text->text(start, end), QLatin1String(said));
        }
        // Two presses bring the list back to ascending, where it started.
        QCOMPARE(list->sortDirection(), QStringLiteral("Asc"));
    }

    void aViewKeepsTheDirectionTheArrowShows()
    {
        ListFixture f;
        addInvoices(f.db, {"S1", "S3", "S2"}, 1);
        ListWindow* list = f.open("invoice");
        // The direction is toggled to descending before the view changes, and the settled view
        // comes up ordered S3, S2, S1, so the view keeps that direction.
        list->toggleSortDirection();
        menuAction(list, "View Settled Invoices")->trigger();
        QCOMPARE(shownIds(list), (QStringList{"S3", "S2", "S1"}));
    }

    void navigationKeysMoveAlongTheGrid()
    {
        ListFixture f;
        addInvoices(f.db, {"A", "B", "C"});
        ListWindow* list = f.open("invoice");
        // End goes to the last of three rows, whose key is "3". Down on the last row stays there,
        // Up moves to key "2", and Home returns to row 0.
        QTest::keyClick(list->grid(), Qt::Key_End);
        QCOMPARE(list->grid()->currentIndex().row(), 2);
        QCOMPARE(list->currentKey(), QStringLiteral("3"));
        QTest::keyClick(list->grid(), Qt::Key_Down);
        QCOMPARE(list->grid()->currentIndex().row(), 2);
        QTest::keyClick(list->grid(), Qt::Key_Up);
        QCOMPARE(list->currentKey(), QStringLiteral("2"));
        QTest::keyClick(list->grid(), Qt::Key_Home);
        QCOMPARE(list->grid()->currentIndex().row(), 0);
    }

    // Typed text is found as typed, quotes and wildcards included; a second
    // search replaces the first; clearing shows every row again.
    void quickSearchNarrowsAndClearRestores_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        // Matching ignores case and finds the typed text anywhere in the ID: "inv" finds both INV
        // rows. "%" matches any run of characters and "_" matches exactly one, so "50%F" finds
        // 50XOFF too and "A_B" finds AXB.
        QTest::newRow("plain, any case") << "inv" << QStringList{"INV-001", "INV-002"};
        QTest::newRow("blanks around are dropped") << "  002 " << QStringList{"INV-002"};
        QTest::newRow("percent is any run") << "50%F" << QStringList{"50%OFF", "50XOFF"};
        QTest::newRow("underscore is one character") << "A_B" << QStringList{"A_B", "AXB"};
        QTest::newRow("apostrophe") << "'" << QStringList{"O'Neil"};
        QTest::newRow("double quote") << "\"" << QStringList{"Say \"hi\""};
        QTest::newRow("nothing matches") << "zzz" << QStringList{};
    }
    void quickSearchNarrowsAndClearRestores()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        ListFixture f;
        addInvoices(
            f.db, {"INV-001", "INV-002", "50%OFF", "50XOFF", "A_B", "AXB", "O'Neil", "Say \"hi\""});
        ListWindow* list = f.open("invoice");
        QLineEdit* box = list->searchBox();
        // Selecting everything first makes the typed text replace the prompt instead of being
        // added to it.
        box->selectAll();
        QTest::keyClicks(box, typed);
        // Return runs the search: the status becomes "search" and the view name empties, while the
        // title shows MATCHED.
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(list->listStatus(), QStringLiteral("search"));
        QCOMPARE(list->currentView(), QString());
        QCOMPARE(list->titleText(), QStringLiteral(" INVOICE (MATCHED)"));
        QCOMPARE(shownIds(list), found);
        // An "s" is added only above one result, so 2 gives "2 invoices found ..." and 1 or 0 give
        // "invoice".
        QCOMPARE(list->countText(),
                 QStringLiteral("%1 invoice%2 found matching the search criteria")
                     .arg(found.size())
                     .arg(found.size() > 1 ? "s" : ""));
        // The search text stays selected after the search, so typing again starts a new search.
        QCOMPARE(box->selectedText(), box->text());
        QVERIFY(f.messages.log.isEmpty());

        // Clearing empties the status, lists all eight invoices again and restores the prompt,
        // selected.
        toolAction(list, "Clear Search Results")->trigger();
        QCOMPARE(list->listStatus(), QString());
        QCOMPARE(list->titleText(), QStringLiteral(" INVOICE"));
        QCOMPARE(list->countText(), QStringLiteral("8 invoices found"));
        QCOMPARE(box->text(), QStringLiteral(" Type Invoice ID and press Enter"));
        QCOMPARE(box->selectedText(), box->text());
    }

    void aQuickSearchStaysInTheView()
    {
        ListFixture f;
        addInvoices(f.db, {"A-12", "B-12"}, 0);
        addInvoices(f.db, {"C-12"}, 1);
        ListWindow* list = f.open("invoice");
        // Row 1 in the unsettled view is B-12. The settled C-12 also contains "12" but is never
        // shown, because the search only narrows the current view.
        menuAction(list, "View Unsettled Invoices")->trigger();
        list->grid()->setCurrentIndex(list->grid()->model()->index(1, 1));
        list->searchBox()->setText("12");
        list->quickSearch();
        QCOMPARE(shownIds(list), (QStringList{"A-12", "B-12"}));
        // The record the user was on stays selected.
        QCOMPARE(list->grid()->currentIndex().row(), 1);
        // A second search replaces the first one rather than narrowing its result: "B" is matched
        // against the view, not against the "12" results.
        list->searchBox()->setText("B");
        list->quickSearch();
        QCOMPARE(shownIds(list), QStringList{"B-12"});
        // Clearing returns to the unsettled view with its title, not to all invoices.
        toolAction(list, "Clear Search Results")->trigger();
        QCOMPARE(list->titleText(), QStringLiteral(" INVOICE (UNSETTLED)"));
        QCOMPARE(shownIds(list), (QStringList{"A-12", "B-12"}));
    }

    void contactListsSearchTheirNameField()
    {
        ListFixture f;
        // The supplier list searches the supplier name. "n%o" needs an n with an o somewhere after
        // it: "Nuts & Bolts" and "Cotton Co" match, but "100% Cotton" ends with its n. The results
        // come sorted by name, so Cotton Co (S3) comes before Nuts & Bolts (S1).
        QVERIFY(f.db.exec("INSERT INTO tblSupplier (SupplierID, SupplierName) VALUES "
                          "('S1', 'Nuts & Bolts'), ('S2', '100% Cotton'), ('S3', 'Cotton Co')"));
        ListWindow* list = f.open("supplier");
        list->searchBox()->setText("n%o");
        list->quickSearch();
        QCOMPARE(shownIds(list), (QStringList{"S3", "S1"}));
        QCOMPARE(list->countText(),
                 QStringLiteral("2 suppliers found matching the search criteria"));
        QCOMPARE(list->titleText(), QStringLiteral(" SUPPLIER (MATCHED)"));
    }

    // A text SQLite cannot match as typed is explained, and the list stays.
    void anUnsearchableTextLeavesTheListAsItWas()
    {
        ListFixture f;
        addInvoices(f.db, {"A1", "B2"});
        ListWindow* list = f.open("invoice");
        // One text holds an embedded NUL character and the other is 20,000 characters long. For
        // each, exactly one message mentioning the search text is shown, and the rows and title
        // stay as they were.
        for (const QString& text : {QStringLiteral("B") + QChar(0) + QStringLiteral("x"),
                                    QString(20000, QChar(0x20AC))}) {
            f.messages.clear();
            list->searchBox()->setText(text);
            list->quickSearch();
            QCOMPARE(f.messages.log.size(), 1);
            QVERIFY2(f.messages.log.first().text.contains("search text"),
                     qPrintable(f.messages.log.first().text));
            QCOMPARE(shownIds(list), (QStringList{"A1", "B2"}));
            QCOMPARE(list->titleText(), QStringLiteral(" INVOICE"));
        }
    }

    void oneListAtATimeThroughCommandsAndTheNavigationBar()
    {
        ListFixture f;
        ListWindow* invoices = f.open("invoice");
        // Moving the invoice list moves where the next list opens.
        WindowRegistry::moveTo(invoices, {2392, 1972});
        // The list's own view command is disabled, since it is the list already shown.
        QVERIFY(!menuAction(invoices, "View Invoice List")->isEnabled());
        menuAction(invoices, "View Customer List")->trigger();
        // The customer list replaces the invoice list, which is unloaded. The stored list left
        // becomes 2392, and RecordWindowTop becomes 2272, 300 below the list's 1972.
        QCOMPARE(loadedNames(), QStringList{"frmCustomerList"});
        QCOMPARE(AppGlobals::ListWindowLeft, 2392);
        QCOMPARE(AppGlobals::RecordWindowTop, 2272);
        auto* customers = qobject_cast<ListWindow*>(WindowRegistry::loadedWindows().first());
        QCOMPARE(WindowRegistry::positionOf(customers), QPoint(2392, 1972));

        // Its own item changes nothing; another list's item switches.
        customers->navigationBar()->itemButton("Customer")->click();
        QCOMPARE(loadedNames(), QStringList{"frmCustomerList"});
        QVERIFY(customers->navigationBar()->itemButton("Customer")->isChecked());
        customers->navigationBar()->itemButton("Product")->click();
        QCOMPARE(loadedNames(), QStringList{"frmProductList"});
        // Deferred deletes are flushed first so that the replaced window no longer counts among
        // the open forms.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(CountOpenForms(), 1);
    }

    // Expected totals per list kind: the menu count includes each title, every item and separator
    // and all submenu items; the tool count includes separators and the direct items of
    // tool-button menus.
    void barsHoldEveryItem_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("menuItems");
        QTest::addColumn<int>("toolItems");
        QTest::newRow("invoice") << "invoice" << 80 << 20;
        QTest::newRow("quotation") << "quotation" << 79 << 21;
        QTest::newRow("product") << "product" << 74 << 21;
        QTest::newRow("supplier") << "supplier" << 70 << 21;
        QTest::newRow("salesperson") << "salesperson" << 70 << 23;
        QTest::newRow("customer") << "customer" << 70 << 23;
    }
    void barsHoldEveryItem()
    {
        QFETCH(QString, kind);
        QFETCH(int, menuItems);
        QFETCH(int, toolItems);
        ListFixture f;
        ListWindow* list = f.open(kind);
        int menu = 0;
        // Each top-level title counts itself plus everything in its menu, recursively.
        for (QAction* title : list->commands()->menuBar()->actions())
            menu += 1 + countItems(title->menu());
        QCOMPARE(menu, menuItems);

        int tools = 0;
        // Widget actions are skipped; every other action, separators included, counts once, and a
        // tool button with a menu adds that menu's direct actions, not any nested ones.
        for (QAction* a : list->commands()->toolBar()->actions()) {
            if (qobject_cast<QWidgetAction*>(a))
                continue;
            ++tools;
            if (auto* b =
                    qobject_cast<QToolButton*>(list->commands()->toolBar()->widgetForAction(a));
                b && b->menu())
                tools += int(b->menu()->actions().size());
        }
        QCOMPARE(tools, toolItems);

        // Every input has words for it, and icon-only buttons say their command.
        for (QWidget* w : list->findChildren<QWidget*>()) {
            if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                qobject_cast<QTableView*>(w))
                QVERIFY2(!spokenCaption(w).isEmpty(), qPrintable(w->objectName()));
        }
        // Each tool action's tooltip must equal the command text stored in its data, so icon-only
        // buttons name their command.
        for (QAction* a : list->commands()->toolBar()->actions()) {
            if (!a->isSeparator() && !qobject_cast<QWidgetAction*>(a))
                QCOMPARE(a->toolTip(), a->data().toString());
        }
    }

    // A command whose subsystem is missing shows but is disabled; once its
    // operation is registered it runs from the menu, the tool bar and the grid.
    void operationsPlugInThroughTheRegistry()
    {
        ListFixture f;
        addInvoices(f.db, {"A", "B"});
        ListWindow* before = f.open("invoice");
        // Before any registration, the commands that need an operation are disabled, while Clear
        // Search Results and Open Archive stay enabled.
        QVERIFY(!menuAction(before, "Open Selected Item")->isEnabled());
        QVERIFY(!toolAction(before, "Open Invoice")->isEnabled());
        QVERIFY(!menuAction(before, "Listing of All Invoices")->isEnabled());
        QVERIFY(!menuAction(before, "Advanced Search")->isEnabled());
        QVERIFY(menuAction(before, "Clear Search Results")->isEnabled());
        QVERIFY(menuAction(before, "Open Archive")->isEnabled());
        // The list is unloaded and reopened after registering, so the new window is built with the
        // operation available.
        WindowRegistry::unload(before);

        QStringList keys;
        // The operation is registered only for frmInvoiceList and records the current row's column
        // 0 text each time it runs.
        ListCommandRegistry::registerOperation(
            "ProcessOpenRecordCommand",
            [&keys](ListWindow& list, const ListCommandRegistry::Call&) {
                keys << list.dataControl()->currentText(0);
            },
            {"frmInvoiceList"});
        ListWindow* list = f.open("invoice");
        QVERIFY(menuAction(list, "Open Selected Item")->isEnabled());
        // Three routes call the operation: the menu on the first row ("1"), Down then Return
        // ("2"), and a press followed by a double click on a row 0 cell ("1"), giving "1", "2",
        // "1".
        menuAction(list, "Open Selected Item")->trigger();
        QTest::keyClick(list->grid(), Qt::Key_Down);
        QTest::keyClick(list->grid(), Qt::Key_Return);
        const QRect cell = list->grid()->visualRect(list->grid()->model()->index(0, 1));
        QTest::mousePress(list->grid()->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(list->grid()->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(keys, (QStringList{"1", "2", "1"}));
    }

    // A listing previewed from the menu disables the grid meanwhile, which sends the
    // focus on; back in the list, it is on the grid again, where the user had put it.
    void theGridDisabledForACommandGetsTheFocusBack()
    {
        ListFixture f;
        addRows(f.db, "tblCustomer", "CustomerID", 2);
        bool previewed = false;
        // The operation runs a modal dialog, as a preview would. A zero-delay timer queued on the
        // dialog accepts it once the dialog is active, so exec() returns and previewed is set.
        ListCommandRegistry::registerOperation(
            "ProcessPrintListCommand",
            [&previewed](ListWindow&, const ListCommandRegistry::Call&) {
                QDialog preview;
                QTimer::singleShot(0, &preview, [&preview] {
                    QVERIFY(QTest::qWaitForWindowActive(&preview));
                    preview.accept();
                });
                preview.exec();
                previewed = true;
            },
            {"frmCustomerList"});
        ListWindow* list = f.open("customer");
        QVERIFY(QTest::qWaitForWindowActive(list));
        const QRect cell = list->grid()->visualRect(list->grid()->model()->index(0, 1));
        // A click on a row 0 cell puts the focus on the grid before the command runs.
        QTest::mouseClick(list->grid()->viewport(), Qt::LeftButton, {}, cell.center());
        QTRY_COMPARE(QApplication::focusWidget(), list->grid());

        menuAction(list, "Print Preview Current List")->trigger();
        QVERIFY(previewed);
        // This operation is unregistered here because cleanup removes only
        // ProcessOpenRecordCommand.
        ListCommandRegistry::unregisterOperation("ProcessPrintListCommand");
        // The window manager's part: the list below the closed window is activated.
        list->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(list));
        // QTRY waits because the focus can come back only after the window is active again.
        QTRY_COMPARE(QApplication::focusWidget(), list->grid());
    }

    void historyCommandsNeedARow()
    {
        ListFixture f;
        QList<ListCommandRegistry::Call> calls;
        // The operation records every Call it gets, so the test can read the key and name it was
        // handed.
        ListCommandRegistry::registerOperation(
            "ShowTransactionHistory",
            [&calls](ListWindow&, const ListCommandRegistry::Call& call) { calls << call; });
        ListWindow* list = f.open("customer");
        // With no customer the command shows one message and never calls the operation.
        toolAction(list, "Show Transaction History of this Customer")->trigger();
        QCOMPARE(f.messages.messageTexts(),
                 QStringList{"The customer list contains no customer profile."});
        QVERIFY(calls.isEmpty());
        // The list is unloaded and reopened after the insert, so the new window reads the one
        // customer row.
        WindowRegistry::unload(list);

        QVERIFY(f.db.exec("INSERT INTO tblCustomer (CustomerID, FirstName, LastName) VALUES "
                          "('C1', 'Ann', 'Lee')"));
        list = f.open("customer");
        toolAction(list, "Show Transaction History of this Customer")->trigger();
        QCOMPARE(calls.size(), 1);
        // The call carries the row's key, "1", and a name made from the first and last names
        // joined by a space.
        QCOMPARE(calls.first().key, QStringLiteral("1"));
        QCOMPARE(calls.first().name, QStringLiteral("Ann Lee"));
        ListCommandRegistry::unregisterOperation("ShowTransactionHistory");
    }

    // A search window finds its list by the handle it was given and rebinds
    // the list's data control by name; closed without a search, the list
    // still shows itself as searched.
    void theAdvancedSearchRebindsTheListByName()
    {
        ListFixture f;
        QVERIFY(f.db.exec("INSERT INTO tblCustomer (CustomerID, FirstName) VALUES ('C1', 'Ann'), "
                          "('C2', 'Bob'), ('C3', 'Cy')"));
        bool search = true;
        // The factory replaces frmCustomerSearch with a dialog. Once it runs, a zero-delay timer
        // finds the list through the handle stored in the dialog's mlCustomerListHandle property,
        // finds its data control named adoCustomerList, and, when search is true, rebinds that
        // control to SQL that leaves out C2; it then accepts.
        WindowRegistry::registerFactory("frmCustomerSearch", [&search] {
            auto* window = new QDialog;
            QTimer::singleShot(0, window, [window, &search] {
                QWidget* list = GetFormByHandle(window->property("mlCustomerListHandle").toInt());
                auto* rows = list ? list->findChild<DataControl*>("adoCustomerList") : nullptr;
                if (rows && search)
                    SetAdodcRecordSource(*rows, AppGlobals::DatabaseFileName,
                                         RecordSource::fromSql("SELECT * FROM tblCustomer "
                                                               "WHERE CustomerID <> ?",
                                                               {QStringLiteral("C2")}));
                window->accept();
            });
            return window;
        });
        ListWindow* list = f.open("customer");
        // Sorted by first name, row 2 is C3 with key "3". After C2 is dropped, C3 stays current
        // and moves to row 1.
        list->grid()->setCurrentIndex(list->grid()->model()->index(2, 1));
        toolAction(list, "Advanced Search")->trigger();
        QCOMPARE(shownIds(list), (QStringList{"C1", "C3"}));
        QCOMPARE(list->titleText(), QStringLiteral(" CUSTOMER (MATCHED)"));
        QCOMPARE(list->currentKey(), QStringLiteral("3"));
        QCOMPARE(list->grid()->currentIndex().row(), 1);
        // The search dialog is gone once accepted, so only the list counts as open.
        QCOMPARE(CountOpenForms(), 1);

        toolAction(list, "Clear Search Results")->trigger();
        // With search false the dialog changes nothing, yet all three rows come back under a
        // "matching the search criteria" count.
        search = false;
        toolAction(list, "Advanced Search")->trigger();
        QCOMPARE(shownIds(list), (QStringList{"C1", "C2", "C3"}));
        QCOMPARE(list->countText(),
                 QStringLiteral("3 customers found matching the search criteria"));
        // Registering an empty factory stops the dialog factory from carrying over to later tests.
        WindowRegistry::registerFactory("frmCustomerSearch", {});
    }

    // The menus are filled after the window's first paint, or when one opens before that.
    void theMenusHoldTheirItemsOnceShownOrPainted()
    {
        ListFixture f;
        ListWindow* list = f.open("product");
        const QList<QAction*> titles = list->QMainWindow::menuBar()->actions();
        QVERIFY(titles.size() > 2);
        QMenu* file = titles.first()->menu();
        // Emitting aboutToShow before any paint fills the File menu at once.
        emit file->aboutToShow();
        QVERIFY(file->findChild<QAction*>("Open Selected Item"));

        ListWindow* other = f.open("customer");
        QMenu* help = other->QMainWindow::menuBar()->actions().last()->menu();
        // grab() paints the other window; QTRY waits because the Help menu's About item appears
        // only some time after that first paint.
        other->grab();
        QTRY_VERIFY(help->findChild<QAction*>("About"));
    }

    void theUsedBarWaitsFiftyMilliseconds()
    {
        ListFixture f;
        ListWindow* list = f.open("invoice");
        QMenuBar* menu = list->commands()->menuBar();
        QToolBar* tools = list->commands()->toolBar();
        QTimer* timer = list->findChild<QTimer*>("tmrMenuSelection");
        // Triggering from one bar disables only that bar, until the 50 ms timer enables it again;
        // the other bar stays usable meanwhile. Both rounds end with the timer stopped.
        QCOMPARE(timer->interval(), 50);
        menuAction(list, "Clear Search Results")->trigger();
        QVERIFY(!menu->isEnabled());
        QVERIFY(tools->isEnabled());
        QTRY_VERIFY(menu->isEnabled());
        toolAction(list, "Clear Search Results")->trigger();
        QVERIFY(!tools->isEnabled());
        QVERIFY(menu->isEnabled());
        QTRY_VERIFY(tools->isEnabled());
        QVERIFY(!timer->isActive());
    }

    // Back from a window of ours the list reads its rows again and selects the
    // record that window named; back from a message box it reads nothing.
    void activationFindsTheSavedRecord()
    {
        ListFixture f;
        addRows(f.db, "tblCustomer", "CustomerID", 3);
        ListWindow* list = f.open("customer");
        QVERIFY(QTest::qWaitForWindowActive(list));

        auto* record = new QWidget;
        // The widget is registered under the customer record window's name, so the list treats its
        // closing as a return from one of the program's windows.
        WindowRegistry::registerWindow(record, "frmCustomerEntryModifier");
        record->show();
        record->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(record));
        QVERIFY(
            f.db.exec("INSERT INTO tblCustomer (CustomerID, FirstName) VALUES ('NEW', 'Aaron')"));
        // The saved record is the highest CustomerInternalUniqueID, the row just inserted. Setting
        // it on the form found by the list's handle tells the list which record to select on its
        // return.
        const QString saved =
            f.db.scalar("SELECT max(CustomerInternalUniqueID) FROM tblCustomer").toString();
        GetFormByHandle(list->handle())->setProperty("msCurrentCustomerInternalUniqueID", saved);
        WindowRegistry::unload(record);
        list->activateWindow();
        // Activation reads the rows again (4 customers now) and makes the saved record current, in
        // the data control and in the grid alike.
        QTRY_COMPARE(list->countText(), QStringLiteral("4 customers found"));
        QCOMPARE(list->dataControl()->currentText(0), saved);
        QCOMPARE(list->grid()->currentIndex().row(), list->dataControl()->findRow(saved));

        // An unregistered widget taking the activation makes the list skip the reread: LATER is
        // inserted, but the count stays at 4.
        QWidget box; // not a window of ours, like a message box
        box.show();
        box.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&box));
        QVERIFY(f.db.exec("INSERT INTO tblCustomer (CustomerID) VALUES ('LATER')"));
        box.close();
        list->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(list));
        QCOMPARE(list->countText(), QStringLiteral("4 customers found"));
    }

    void archiveIsRefusedWhileAnotherWindowIsOpen()
    {
        ListFixture f;
        ListWindow* list = f.open("invoice");
        QWidget record;
        // A registered record window is open, so opening the archive and closing it are both
        // refused with a message each. No file is requested, and the list colour stays normal.
        WindowRegistry::registerWindow(&record, "frmInvoiceEntryModifier");
        menuAction(list, "Open Archive")->trigger();
        menuAction(list, "Close Archive and Revert to Default Database")->trigger();
        QCOMPARE(f.messages.messageTexts(), (QStringList{MessageText(907), MessageText(908)}));
        QVERIFY(f.messages.requests(ScriptedMessageService::Kind::File).isEmpty());
        QCOMPARE(AppGlobals::ListBackColor, AppGlobals::NormalListBackColor);
    }

    void anArchiveShowsInEveryListUntilReverted()
    {
        ListFixture f;
        addInvoices(f.db, {"CURRENT-1", "CURRENT-2"});
        QTemporaryDir archiveDir;
        const QString archive = archiveDir.filePath("arch2009.dat");
        makeArchive(archive, {"OLD-1"});

        ListWindow* list = f.open("invoice");
        QCOMPARE(paintedBackground(list), AppGlobals::NormalListBackColor);
        // Only the colour marks the archive: the rows keep the window's font and spacing.
        const QImage rows = list->grid()->viewport()->grab().toImage();
        QCOMPARE(list->grid()->font(), list->font());
        // The queued answer is what the scripted service returns to the archive's file request.
        f.messages.fileAnswers << archive;
        menuAction(list, "Open Archive")->trigger();
        QCOMPARE(shownIds(list), QStringList{"OLD-1"});
        QCOMPARE(paintedBackground(list), AppGlobals::ArchiveListBackColor);
        // The program's database file name becomes the archive's bare file name, and every list
        // reads its rows from there.
        QCOMPARE(AppGlobals::DatabaseFileName, QStringLiteral("arch2009.dat"));

        // A list opened while the archive is loaded takes the archive colour too, and switching
        // back shows the archive rows again.
        menuAction(list, "View Customer List")->trigger();
        auto* customers = qobject_cast<ListWindow*>(WindowRegistry::loadedWindows().first());
        QCOMPARE(paintedBackground(customers), AppGlobals::ArchiveListBackColor);
        menuAction(customers, "View Invoice List")->trigger();
        list = qobject_cast<ListWindow*>(WindowRegistry::loadedWindows().first());
        QCOMPARE(shownIds(list), QStringList{"OLD-1"});

        menuAction(list, "Close Archive and Revert to Default Database")->trigger();
        QCOMPARE(shownIds(list), (QStringList{"CURRENT-1", "CURRENT-2"}));
        QCOMPARE(paintedBackground(list), AppGlobals::NormalListBackColor);
        QCOMPARE(list->grid()->font(), list->font());
        // Events are processed so the grid finishes laying itself out again before it is compared
        // with the first grab.
        QCoreApplication::processEvents(); // the grid lays itself out again as the user sees it
        QCOMPARE(list->grid()->viewport()->grab().toImage(), rows);
        QCOMPARE(f.messages.messageTexts(), QStringList{});
    }

    // Both switches show the whole view of the other database, so the title, the count and
    // the search box leave a search made before, in the view the list is in.
    void anArchiveSwitchEndsTheSearch()
    {
        ListFixture f;
        addInvoices(f.db, {"CURRENT-1", "CURRENT-2"});
        addInvoices(f.db, {"CURRENT-3"}, 1);
        QTemporaryDir archiveDir;
        const QString archive = archiveDir.filePath("arch2009.dat");
        makeArchive(archive, {"OLD-1", "OLD-2", "OLD-3"});
        ListWindow* list = f.open("invoice");
        menuAction(list, "View Unsettled Invoices")->trigger();
        // The search is run through Return in the box, and every search must leave the title
        // showing MATCHED.
        auto search = [list](const QString& text) {
            list->searchBox()->setText(text);
            QTest::keyClick(list->searchBox(), Qt::Key_Return);
            QCOMPARE(list->titleText(), QStringLiteral(" INVOICE (MATCHED)"));
        };

        // In the unsettled view, "1" matches only CURRENT-1; CURRENT-3 is settled and is not in
        // the view.
        search("1");
        QCOMPARE(shownIds(list), QStringList{"CURRENT-1"});
        f.messages.fileAnswers << archive;
        menuAction(list, "Open Archive")->trigger();
        // Opening the archive ends the search but keeps the unsettled view: all three unsettled
        // archive invoices show, and the prompt returns to the box.
        QCOMPARE(shownIds(list), (QStringList{"OLD-1", "OLD-2", "OLD-3"}));
        QCOMPARE(list->titleText(), QStringLiteral(" INVOICE (UNSETTLED)"));
        QCOMPARE(list->countText(), QStringLiteral("3 unsettled invoices found"));
        const QString prompt = QStringLiteral(" Type Invoice ID and press Enter");
        QCOMPARE(list->searchBox()->text(), prompt);

        search("2");
        QCOMPARE(shownIds(list), QStringList{"OLD-2"});
        // Reverting also ends the archive search "2": the default database's unsettled view shows
        // its two unsettled rows, without the settled CURRENT-3.
        menuAction(list, "Close Archive and Revert to Default Database")->trigger();
        QCOMPARE(shownIds(list), (QStringList{"CURRENT-1", "CURRENT-2"}));
        QCOMPARE(list->titleText(), QStringLiteral(" INVOICE (UNSETTLED)"));
        QCOMPARE(list->countText(), QStringLiteral("2 unsettled invoices found"));
        QCOMPARE(list->searchBox()->text(), prompt);
        QCOMPARE(f.messages.messageTexts(), QStringList{});
    }

    void aFileThatIsNoArchiveFallsBackToTheDefault()
    {
        ListFixture f;
        addInvoices(f.db, {"CURRENT-1"});
        QTemporaryDir dir;
        const QString notes = dir.filePath("notes.dat");
        QFile file(notes);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("just some notes, not a database");
        file.close();

        ListWindow* list = f.open("invoice");
        f.messages.fileAnswers << notes;
        menuAction(list, "Open Archive")->trigger();
        // A file that is not a database brings one message naming the path. The list reverts to
        // the default database and the normal colour, still showing CURRENT-1.
        QCOMPARE(f.messages.messageTexts(),
                 QStringList{QStringLiteral("The specified archive file %1 is of unrecognized "
                                            "format.  The system is now reverting to the "
                                            "original database.")
                                 .arg(notes)});
        QCOMPARE(shownIds(list), QStringList{"CURRENT-1"});
        QCOMPARE(AppGlobals::ListBackColor, AppGlobals::NormalListBackColor);
        QCOMPARE(AppGlobals::DatabaseFileName, AppGlobals::defaultDatabaseFileName());

        f.messages.clear();
        // No file answer is queued this time, so the request comes back empty: nothing is shown,
        // and the list is unchanged.
        menuAction(list, "Open Archive")->trigger(); // cancelled
        QCOMPARE(f.messages.messageTexts(), QStringList{});
        QCOMPARE(shownIds(list), QStringList{"CURRENT-1"});
    }
};

// QTEST_MAIN builds the application object and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestListWindows)
#include "tst_ListWindows.moc"
