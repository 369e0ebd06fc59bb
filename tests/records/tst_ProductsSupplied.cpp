/*
 * Tests the window that lists the products of one supplier. It checks the title, the sort order,
 * the column widths, amounts shown whole, commands on an empty list, opening a product modally,
 * refusing a product that is already open, printing and previewing, and opening the window from
 * the supplier list. Each test builds a SuppliedFixture, adds supplier A's products, opens the
 * window through open() and then drives it by its sort box, grid and toolbar commands. Message
 * boxes are scripted, so their texts can be compared with MessageText numbers. The fixture's
 * destructor unloads every window the test left open.
 */
#include "AppGlobals.h"
#include "ColumnTexts.h"
#include "DataControl.h"
#include "DatabaseHelpers.h"
#include "ListCommandRegistry.h"
#include "ListWindow.h"
#include "ListWindows.h"
#include "Messages.h"
#include "OptionsRecord.h"
#include "ReportOutput.h"
#include "RunOfItsOwn.h"
#include "ScriptedMessageService.h"
#include "StartUp.h"
#include "SupplierWindows.h"
#include "TestDatabases.h"
#include "WindowRegistry.h"
#include "frmProductSupplied.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

namespace {

// Registry name of the product record window: registerProductWindow registers its factory under
// this name, productWindow looks it up, and aProductOpenElsewhereIsNotOpenedTwice creates one
// directly.
const QString kProductWindow = QStringLiteral("frmProductEntryModifier");

// Fresh databases with supplier A (its products given to addProducts) and
// supplier B with product B1; scripted boxes; every window gone at the end.
struct SuppliedFixture
{
    TestDatabases db;
    // install() hands back the scripted service that every message box of the test goes through;
    // the destructor removes it again by installing nullptr.
    ScriptedMessageService& messages = ScriptedMessageService::install();
    QString a;
    QString b;

    SuppliedFixture()
    {
        // Points the program at the test databases' folder before the list and supplier windows
        // are registered and any row is written.
        setProgramFolder(db.programFolder());
        RegisterListWindows();
        RegisterSupplierWindows();
        // The embedded double quotes reach the window title unchanged (see the title check in
        // listsTheSuppliersProducts).
        a = addSupplier("SA", "Acme \"Tools\"");
        b = addSupplier("SB", "Beta");
        // B1 belongs to supplier B, so the window of supplier A must leave it out; the modal test
        // later moves one of A's products to B as well.
        addProduct("B1", "Bolt", 1, b);
    }
    ~SuppliedFixture()
    {
        // Unloads every registered window, and the next line delivers the deferred deletes, so the
        // widgets are destroyed while the db member still exists; members are destroyed only after
        // this body.
        for (QWidget* w : WindowRegistry::loadedWindows())
            WindowRegistry::unload(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MessageService::install(nullptr);
    }

    QString addSupplier(const QString& id, const QString& name) const
    {
        // Reads the generated internal ID back by SupplierID and returns it as a string;
        // addProduct turns it back into an integer with toLongLong.
        db.exec("INSERT INTO tblSupplier (SupplierID, SupplierName) VALUES (?, ?)", {id, name});
        return db
            .scalar("SELECT SupplierInternalUniqueID FROM tblSupplier WHERE SupplierID = ?", {id})
            .toString();
    }

    void addProduct(const QString& id, const QString& description, double price,
                    const QString& supplier) const
    {
        // Category is always 'Tools' and cost and quantity are left unset; a supplier key that is
        // not numeric becomes 0 through toLongLong.
        db.exec("INSERT INTO tblProduct (ProductID, BriefDescription, UnitPrice, Category, "
                "SupplierInternalUniqueID) VALUES (?, ?, ?, 'Tools', ?)",
                {id, description, price, supplier.toLongLong()});
    }

    // The products-supplied window of supplier A, shown modeless so that the test can drive it.
    frmProductSupplied* open() const
    {
        // The properties are set before show(), and the title and rows checked right after show()
        // come from them, so the window reads them no later than its showing.
        auto* window = new frmProductSupplied;
        window->setProperty("msDataSource", "Supplier");
        window->setProperty("msRetrievalMode", "InternalUniqueId");
        window->setProperty("msIdentificationID", a);
        window->setProperty("msSelectedItemName", "Acme \"Tools\"");
        window->show();
        return window;
    }
};

// Column 1 of each row holds the product ID (A1, A2 ...); column 0 holds the internal key, which
// listsTheSuppliersProducts compares with msCurrentProductInternalUniqueID.
QStringList shownIds(const frmProductSupplied* window)
{
    QStringList ids;
    const DataControl* rows = window->dataControl();
    for (int r = 0; r < rows->recordCount(); ++r)
        ids << rows->text(r, 1);
    return ids;
}

// Caption and width of every column the grid shows, in order.
QStringList visibleColumns(const frmProductSupplied* window)
{
    QStringList columns;
    const QTableView* grid = window->grid();
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        // A column counts only if it is not hidden and has a width above zero, so zero-width
        // columns drop out; each entry reads like "Product ID 110".
        if (!grid->isColumnHidden(c) && grid->columnWidth(c) > 0)
            columns << QStringLiteral("%1 %2")
                           .arg(grid->model()->headerData(c, Qt::Horizontal).toString())
                           .arg(grid->columnWidth(c));
    }
    return columns;
}

// A stand-in for the product record window: its ID box and the members its opener sets.
void registerProductWindow()
{
    // The factory builds a bare widget with only a txtProductID box; the opener's msProductAction
    // and similar settings land on it as dynamic properties that the tests read back.
    WindowRegistry::registerFactory(kProductWindow, [] {
        auto* window = new QWidget;
        auto* id = new QLineEdit(window);
        id->setObjectName(QStringLiteral("txtProductID"));
        return window;
    });
}

QWidget* productWindow()
{
    // value(0) gives nullptr when no product window is open, which
    // aSupplierWithoutProductsAnswersEveryCommand checks.
    return WindowRegistry::windowsNamed(kProductWindow).value(0);
}

} // namespace

class TestProductsSupplied : public QObject
{
    Q_OBJECT

private slots:
    // In a run of its own: no product window is available yet there, while the other tests
    // here register one for the whole run.
    void listsTheSuppliersProducts()
    {
        // In the ordinary run this slot only reports the failure, if any, of its separate run; an
        // empty failure text counts as a pass.
        if (!RunOfItsOwn::isThisOne()) {
            const QString failure = RunOfItsOwn::failureOfTheRun();
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
            return;
        }
        SuppliedFixture fx;
        // A2 is inserted before A1, so the A1, A2 result below comes from the Brief Description
        // sort (Hammer before Nut) and not from insertion order.
        fx.addProduct("A2", "Nut", 3, fx.a);
        fx.addProduct("A1", "Hammer", 9, fx.a);
        frmProductSupplied* w = fx.open();
        QCOMPARE(w->windowTitle(), QStringLiteral("Product Supplied"));
        // The title starts with a space and keeps the supplier name's inner quotes as they are.
        QCOMPARE(w->titleText(), QStringLiteral(" Product supplied by \"Acme \"Tools\"\""));
        QCOMPARE(w->sortBox()->currentText(), QStringLiteral("Brief Description"));
        QCOMPARE(shownIds(w), (QStringList{"A1", "A2"}));
        // With two rows and no scroll bar, the Product ID column keeps its full width of 110.
        QCOMPARE(visibleColumns(w), (QStringList{"Product ID 110", "Brief Description 232",
                                                 "Cost 56", "Price 56", "Qty 40", "Category 90"}));
        // No product window factory is registered in this run, and Open Product stays disabled;
        // opensTheSelectedProductModalAndReadsTheRowsAgain finds it enabled once a factory is
        // registered.
        QVERIFY(!w->findChild<QAction*>("Open Product")->isEnabled());
        // The first row becomes the current product as soon as the window opens.
        QCOMPARE(w->property("msCurrentProductInternalUniqueID").toString(),
                 w->dataControl()->text(0, 0));

        // Sorting by Unit Price puts Nut (3) before Hammer (9), so A2 comes first, and the later
        // check shows re-sorting keeps all six columns.
        w->sortBox()->setCurrentIndex(w->sortBox()->findText("Unit Price"));
        QCOMPARE(shownIds(w), (QStringList{"A2", "A1"}));
        QCOMPARE(visibleColumns(w).size(), 6);
    }

    void theIdColumnMakesRoomForTheScrollBar_data()
    {
        QTest::addColumn<int>("products");
        QTest::addColumn<int>("width");
        // With 19 rows the ID column keeps 110; at 20 it narrows to 93, 17 less, to make room for
        // the vertical scroll bar.
        QTest::newRow("19") << 19 << 110;
        QTest::newRow("20") << 20 << 93;
    }

    void theIdColumnMakesRoomForTheScrollBar()
    {
        QFETCH(int, products);
        QFETCH(int, width);
        SuppliedFixture fx;
        for (int i = 0; i < products; ++i)
            fx.addProduct(QStringLiteral("A%1").arg(i, 2, 10, QLatin1Char('0')), "Part", 1, fx.a);
        frmProductSupplied* w = fx.open();
        QCOMPARE(w->dataControl()->recordCount(), products);
        QCOMPARE(w->grid()->columnWidth(1), width);
        // The static columnWidth gives the same width as the grid, so the width depends only on
        // the field name and the row count.
        QCOMPARE(frmProductSupplied::columnWidth("ProductID", products), width);
    }

    // Costs and prices show whole, up to the largest amount below 100,000, and
    // every column fits the grid, with the scroll bar beside the rows or not.
    void everyCostAndPriceShowsWhole_data()
    {
        QTest::addColumn<int>("products");
        QTest::newRow("no scroll bar") << 3;
        QTest::newRow("scroll bar") << 20;
    }

    void everyCostAndPriceShowsWhole()
    {
        QFETCH(int, products);
        SuppliedFixture fx;
        // Amounts show with the shipped symbols, "99,999.99".
        QVERIFY(LoadOptions());
        const double amounts[] = {185.65, 1234.5, 99999.99};
        // i % 3 cycles through the three amounts: row 0 gets 185.65, row 1 gets 1234.5, row 2 gets
        // 99999.99, row 3 gets 185.65 again, and so on.
        for (int i = 0; i < products; ++i) {
            const double amount = amounts[i % 3];
            fx.db.exec("INSERT INTO tblProduct (ProductID, BriefDescription, UnitCost, UnitPrice, "
                       "Quantity, SupplierInternalUniqueID) VALUES (?, 'Part', ?, ?, 12345, ?)",
                       {QStringLiteral("A%1").arg(i, 2, 10, QLatin1Char('0')), amount, amount,
                        fx.a.toLongLong()});
        }
        frmProductSupplied* w = fx.open();
        QTableView* grid = w->grid();
        // Collects the cost and price cell texts, sorted into those cut short and those shown
        // whole; the first check fails listing every cut text.
        const ColumnTexts texts =
            columnTexts(grid, w->dataControl()->fieldNames(),
                        {QStringLiteral("UnitCost"), QStringLiteral("UnitPrice")});
        QVERIFY2(texts.cut.isEmpty(), qPrintable(texts.cut.join(QLatin1String(", "))));
        QVERIFY2(texts.shown.contains(QStringLiteral("185.65")) &&
                     texts.shown.contains(QStringLiteral("99,999.99")),
                 qPrintable(texts.shown.join(QLatin1String(" | "))));
        // All visible columns together fit the viewport, so no horizontal scroll bar is needed,
        // with the vertical one present or not.
        QVERIFY(shownColumnsWidth(grid) <= grid->viewport()->width());
        QVERIFY(!grid->horizontalScrollBar()->isVisible());
    }

    void aSupplierWithoutProductsAnswersEveryCommand()
    {
        SuppliedFixture fx;
        registerProductWindow();
        frmProductSupplied* w = fx.open();
        QCOMPARE(w->dataControl()->recordCount(), 0);
        // Each of the three commands, run on an empty list, gives message 133, and none of them
        // opens a product window.
        for (const char* command :
             {"Open Product", "Print Preview Product List", "Print Product List"})
            w->processToolBarCommand(command);
        // QStringList(3, text) holds three copies of the same text, one per command.
        QCOMPARE(fx.messages.messageTexts(), QStringList(3, MessageText(133)));
        QVERIFY(!productWindow());
    }

    void opensTheSelectedProductModalAndReadsTheRowsAgain()
    {
        SuppliedFixture fx;
        registerProductWindow();
        fx.addProduct("A1", "Hammer", 9, fx.a);
        fx.addProduct("A2", "Nut", 3, fx.a);
        frmProductSupplied* w = fx.open();
        QVERIFY(w->findChild<QAction*>("Open Product")->isEnabled());

        // With no row selected, opening gives message 120 and no window.
        w->grid()->clearSelection();
        w->openSelectedProduct();
        QCOMPARE(fx.messages.messageTexts(), QStringList{MessageText(120)});

        w->grid()->selectRow(0);
        const QString key = w->dataControl()->text(0, 0);
        QString action;
        QString opened;
        QString handle;
        bool modal = false;
        // The product window, while it is up, gives the product to supplier B.
        QTimer::singleShot(0, [&] {
            QWidget* product = productWindow();
            QVERIFY(product);
            action = product->property("msProductAction").toString();
            opened = product->property("msProductInternalUniqueID").toString();
            handle = product->property("mlProductListHandle").toString();
            modal = product->isModal();
            fx.db.exec("UPDATE tblProduct SET SupplierInternalUniqueID = ? WHERE "
                       "ProductInternalUniqueID = ?",
                       {fx.b.toLongLong(), product->property("msProductInternalUniqueID")});
            product->close();
        });
        // Return on the grid opens the selected row, here row 0.
        QTest::keyClick(w->grid(), Qt::Key_Return);
        QCOMPARE(action, QStringLiteral("ProductEdit"));
        // The handle the product window receives is the products-supplied window's registry
        // handle, so the product window can find its opener again.
        QCOMPARE(handle.toInt(), WindowRegistry::handleOf(w));
        QVERIFY(modal);
        QCOMPARE(opened, key);
        // A1 now belongs to supplier B, so after the modal window closes the list is read again
        // and shows only A2.
        QCOMPARE(shownIds(w), QStringList{"A2"});
        QCOMPARE(visibleColumns(w).size(), 6);
    }

    void aProductOpenElsewhereIsNotOpenedTwice()
    {
        SuppliedFixture fx;
        registerProductWindow();
        fx.addProduct("A1", "Hammer", 9, fx.a);
        QWidget* open = WindowRegistry::create(kProductWindow);
        // Lower-case "a1" against product A1 and the lower-case command below show that both the
        // ID match and the command name ignore case.
        open->findChild<QLineEdit*>("txtProductID")->setText("a1");
        frmProductSupplied* w = fx.open();
        w->processToolBarCommand("open product");
        QCOMPARE(fx.messages.messageTexts(), QStringList{MessageText(134)});
        // Message 134 is shown and only the product window created above exists.
        QCOMPARE(WindowRegistry::windowsNamed(kProductWindow).size(), 1);
    }

    void printsAndPreviewsTheListedProducts()
    {
        SuppliedFixture fx;
        QTemporaryDir out;
        // The data source and the report definitions are registered before any print command runs.
        RegisterODBCDataSource(AppGlobals::DatabaseFolder + AppGlobals::DatabaseFileName);
        RegisterReportDefinitions();
        QList<bool> asked;
        // Replaces the printer setup: each call records whether the user would be asked and sends
        // the output to a PDF in the temporary folder; returning true lets printing go on.
        setPrinterSetup([&](QPrinter& printer, bool askUser, QWidget*) {
            asked << askUser;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(out.filePath("printed.pdf"));
            return true;
        });
        fx.addProduct("A1", "Hammer", 9, fx.a);
        fx.addProduct("A2", "Nut", 3, fx.a);
        frmProductSupplied* w = fx.open();
        w->sortBox()->setCurrentIndex(w->sortBox()->findText("Unit Price"));

        w->processToolBarCommand("Print Product List");
        // Printing asks the setup once, with askUser false.
        QCOMPARE(asked, QList<bool>{false});
        QVERIFY(QFileInfo(out.filePath("printed.pdf")).size() > 0);
        // Reads qryListProducts; a failed read gives an empty list instead of dereferencing the
        // result.
        const auto listed = [&fx] {
            QStringList ids;
            const DbResult<RecordSet> rows =
                readRecordSet(fx.db.main(), "SELECT ProductID FROM qryListProducts");
            for (const QSqlRecord& row : rows ? rows->rows() : QList<QSqlRecord>())
                ids << row.value(0).toString();
            return ids;
        };
        // The query behind the report follows the window's Unit Price sort, A2 before A1.
        QCOMPARE(listed(), (QStringList{"A2", "A1"}));

        QWidget* preview = nullptr;
        // The preview runs modally, so this timer fires inside its loop, takes the active modal
        // widget and closes it, which lets processToolBarCommand return.
        QTimer::singleShot(0, [&preview] {
            preview = QApplication::activeModalWidget();
            if (preview)
                preview->close();
        });
        w->processToolBarCommand("Print Preview Product List");
        QVERIFY(preview);
        // The preview does not call the printer setup again, so the count stays at the one call
        // from printing.
        QCOMPARE(asked.size(), 1);
        QVERIFY(fx.messages.log.isEmpty());
        // Clears the hook, so the lambda, which captures this test's locals, is not kept once the
        // test returns.
        setPrinterSetup({});
    }

    void opensOnlyForASavedSupplier()
    {
        SuppliedFixture fx;
        fx.addProduct("A1", "Hammer", 9, fx.a);
        ShowStartList(QStringLiteral("supplier"));
        auto* list = qobject_cast<ListWindow*>(WindowRegistry::windowsNamed("frmSupplierList")[0]);
        // The handler is looked up by command name and list window name; an empty handler fails
        // the check that follows.
        const auto show = ListCommandRegistry::handler("ShowProductsSupplied", "frmSupplierList");
        QVERIFY(show);

        ListCommandRegistry::Call call;
        // A call with no supplier key gives message 513 and opens nothing.
        show(*list, call);
        QCOMPARE(fx.messages.messageTexts(), QStringList{MessageText(513)});

        QString title;
        QStringList ids;
        QPoint position;
        // The window is modal, so show() blocks; this timer records the title, rows and position
        // inside the window's loop and then closes it.
        QTimer::singleShot(0, [&] {
            auto* w = qobject_cast<frmProductSupplied*>(
                WindowRegistry::windowsNamed("frmProductSupplied").value(0));
            QVERIFY(w && w->isModal());
            title = w->titleText();
            ids = shownIds(w);
            position = WindowRegistry::positionOf(w);
            w->close();
        });
        call.key = fx.a;
        // The title uses call.name, "Acme", and not the stored name with its quotes.
        call.name = "Acme";
        show(*list, call);
        QCOMPARE(title, QStringLiteral(" Product supplied by \"Acme\""));
        QCOMPARE(ids, QStringList{"A1"});
        // The window opens 300 pixels right of and below the list window's position.
        QCOMPARE(position, WindowRegistry::positionOf(list) + QPoint(300, 300));
        QVERIFY(WindowRegistry::windowsNamed("frmProductSupplied").isEmpty());
    }
};

QTEST_MAIN(TestProductsSupplied)
#include "tst_ProductsSupplied.moc"
