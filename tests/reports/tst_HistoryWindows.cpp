/*
 * Tests the history windows themselves: which documents each lists, its title, columns and widths,
 * sort choices and key movement, the refusal of an unknown kind, the answers of an empty list, the
 * history reports fired from the window, and the list window commands that open a history.
 * openByName and the HistoryFixture open the windows directly; ShownHistory::capture watches for a
 * history window that an action shows modally, records it and rejects it so the action can return.
 * The helpers read the grid's model and the data control's field names to find columns by field
 * rather than by position.
 */
#include "HistoryFixture.h"
#include "HistoryWindows.h"
#include "ListCommandDispatcher.h"
#include "ListWindow.h"
#include "ListWindows.h"
#include "StartUp.h"
#include "Twips.h"
#include "frmHistory.h"
#include "frmQuotationHistory.h"

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolBar>
#include <QtTest>

namespace {

// Any name other than frmHistory opens a quotation history; the name goes into the title.
HistoryWindow* openByName(const QString& window, const QString& kind, const QString& key,
                          const QString& name)
{
    if (window == QLatin1String("frmHistory"))
        return HistoryFixture::open<frmHistory>(kind, key, name);
    return HistoryFixture::open<frmQuotationHistory>(kind, key, name);
}

// Looks the action up by object name; the result is null if the toolbar holds no such action.
QAction* command(const HistoryWindow* w, const QString& text)
{
    return w->toolBar()->findChild<QAction*>(text);
}

// "caption width" of every column the grid shows, sorted.
QStringList shownColumns(const HistoryWindow* w)
{
    QStringList out;
    const QAbstractItemModel* model = w->grid()->model();
    for (int c = 0; c < model->columnCount(); ++c) {
        if (!w->grid()->isColumnHidden(c))
            out << QStringLiteral("%1 %2")
                       .arg(model->headerData(c, Qt::Horizontal).toString())
                       .arg(w->grid()->columnWidth(c));
    }
    // Sorted so that the comparison does not depend on column order, for example "Invoice ID 160"
    // before "Order Date 101".
    out.sort();
    return out;
}

// The field's index in the data control, used as the model column; -1 when the field is not there.
int fieldColumn(const HistoryWindow* w, const QString& field)
{
    return int(w->dataControl()->fieldNames().indexOf(field));
}

// The history window that an action shows modal: its kind, title, rows and place.
struct ShownHistory
{
    // Read from the window's msDataSource property, such as Customer or Product.
    QString kind;
    QString title;
    QStringList ids;
    // Where the registry says the window stands.
    QPoint position;

    // A zero-interval timer fires inside the modal event loop that the action starts. The first
    // visible HistoryWindow registered under windowName is read and rejected, which ends the loop
    // and lets the action return. If none ever appears, every field stays empty; the timer is
    // stopped again after the action either way.
    static ShownHistory capture(const QString& windowName, const std::function<void()>& action)
    {
        ShownHistory result;
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* w : WindowRegistry::windowsNamed(windowName)) {
                auto* history = qobject_cast<HistoryWindow*>(w);
                // A window not yet shown is skipped and polled again on the next tick.
                if (!history || !history->isVisible())
                    continue;
                poll.stop();
                result.kind = history->property("msDataSource").toString();
                result.title = history->titleText();
                result.ids = HistoryFixture::ids(history);
                result.position = WindowRegistry::positionOf(history);
                history->reject();
                return;
            }
        });
        poll.start();
        action();
        poll.stop();
        return result;
    }
};

} // namespace

class TestHistoryWindows : public QObject
{
    Q_OBJECT

private slots:
    void listsTheDocumentsOfOneEntity_data();
    void listsTheDocumentsOfOneEntity();
    void gridShowsTheColumnsOfItsKind_data();
    void gridShowsTheColumnsOfItsKind();
    void idColumnMakesRoomForTheScrollBar();
    void sortChoiceAndKeysMoveThroughTheList();
    void wrongKindShowsMessage903_data();
    void wrongKindShowsMessage903();
    void emptyHistoryAnswersEveryCommand_data();
    void emptyHistoryAnswersEveryCommand();
    void historyReportFromTheWindow_data();
    void historyReportFromTheWindow();
    void listCommandsOpenTheHistories();
};

void TestHistoryWindows::listsTheDocumentsOfOneEntity_data()
{
    // Rows spelled Salesperson and CUSTOMER open the same lists as the other spellings, so the
    // kind is matched whatever its case. Customer 3 has no invoices, and names with quotes go into
    // the title as they are.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("sortedBy");

    // Each list opens sorted by its second (invoices) or third (quotations) sort choice: the date.
    QTest::newRow("customer") << "frmHistory"
                              << "Customer"
                              << "1"
                              << "Ann Lee" << QStringList{"INV004", "INV002", "INV001"}
                              << " Transacton history of customer \"Ann Lee\""
                              << "Order Date";
    QTest::newRow("salesperson") << "frmHistory"
                                 << "SalesPerson"
                                 << "1"
                                 << "Zed Ray" << QStringList{"INV004", "INV003", "INV001"}
                                 << " Transacton history of salesperson \"Zed Ray\""
                                 << "Order Date";
    QTest::newRow("Salesperson spelled otherwise")
        << "frmHistory"
        << "Salesperson"
        << "2"
        << "Kim Ho" << QStringList{"INV002"} << " Transacton history of salesperson \"Kim Ho\""
        << "Order Date";
    QTest::newRow("product: the invoices holding it")
        << "frmHistory"
        << "Product"
        << "1"
        << "Widget" << QStringList{"INV004", "INV003", "INV001"} << " Invoice having \"Widget\""
        << "Order Date";
    QTest::newRow("name with quotes") << "frmHistory"
                                      << "CUSTOMER"
                                      << "2"
                                      << "Pat O'Brien" << QStringList{"INV003"}
                                      << " Transacton history of customer \"Pat O'Brien\""
                                      << "Order Date";
    QTest::newRow("customer without invoices")
        << "frmHistory"
        << "Customer"
        << "3"
        << "Cy \"Kid\" Dee" << QStringList{} << " Transacton history of customer \"Cy \"Kid\" Dee\""
        << "Order Date";
    QTest::newRow("quotations of a customer")
        << "frmQuotationHistory"
        << "Customer"
        << "1"
        << "Ann Lee" << QStringList{"Q001", "Q002"} << " Quotation history of customer \"Ann Lee\""
        << "Quotation Date";
    QTest::newRow("quotations of a salesperson") << "frmQuotationHistory"
                                                 << "SalesPerson"
                                                 << "1"
                                                 << "Zed Ray" << QStringList{"Q003", "Q001"}
                                                 << " Quotation history of salesperson \"Zed Ray\""
                                                 << "Quotation Date";
}

void TestHistoryWindows::listsTheDocumentsOfOneEntity()
{
    QFETCH(QString, window);
    QFETCH(QString, kind);
    QFETCH(QString, key);
    QFETCH(QString, name);
    QFETCH(QStringList, ids);
    QFETCH(QString, title);
    QFETCH(QString, sortedBy);
    HistoryFixture fx;
    QVERIFY(fx.isValid());

    HistoryWindow* w = openByName(window, kind, key, name);
    QCOMPARE(w->objectName(), window);
    QCOMPARE(HistoryFixture::ids(w), ids);
    QCOMPARE(w->titleText(), title);
    QCOMPARE(w->sortBox()->currentText(), sortedBy);
    // The title label's background colour depends only on the window, invoice or quotation.
    QCOMPARE(w->findChild<QLabel*>("lblInvoiceListTitle")->palette().color(QPalette::Window),
             window == "frmHistory" ? AppGlobals::InvoiceTitleColor
                                    : AppGlobals::QuotationTitleColor);
    // The current row is selected and its document key kept for the commands.
    if (!ids.isEmpty()) {
        QCOMPARE(w->grid()->selectionModel()->selectedRows().size(), 1);
        // Column 0 holds the internal key, column 1 the visible document ID.
        QCOMPARE(w->property("msCurrentProductInternalUniqueID").toString(),
                 w->dataControl()->text(0, 0));
    }
    // No editor is there to open a document with.
    QVERIFY(!command(w, window == "frmHistory" ? "Open Invoice" : "Open Quotation")->isEnabled());
    QVERIFY(fx.messages.log.isEmpty());
    // The history reads the documents only.
    QVERIFY(fx.viewText("qryPerReportProductRecordBrief").contains("LIMIT 10"));
}

void TestHistoryWindows::gridShowsTheColumnsOfItsKind_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("columns");

    // Each entry reads as caption and width; the product list shows seven columns, so its widths
    // are narrower than the six-column lists.
    QTest::newRow("customer") << "frmHistory"
                              << "Customer"
                              << QStringList{"Balance Due 80",  "Invoice ID 160", "Order Date 101",
                                             "Salesperson 110", "Settled? 60",    "Shipping 73"};
    QTest::newRow("salesperson") << "frmHistory"
                                 << "SalesPerson"
                                 << QStringList{"Balance Due 80", "Customer 110", "Invoice ID 160",
                                                "Order Date 101", "Settled? 60",  "Shipping 73"};
    QTest::newRow("product") << "frmHistory"
                             << "Product"
                             << QStringList{"Balance Due 70", "Customer 97",    "Invoice ID 150",
                                            "Order Date 70",  "Salesperson 97", "Settled? 45",
                                            "Shipping 55"};
    QTest::newRow("quotations of a customer")
        << "frmQuotationHistory"
        << "Customer" << QStringList{"Quotation Date 81", "Quotation ID 150", "Quotation Total 80",
                                     "Ref. No. 105",      "Salesperson 95",   "Shipping 73"};
    QTest::newRow("quotations of a salesperson")
        << "frmQuotationHistory"
        << "SalesPerson"
        << QStringList{"Customer 95",        "Quotation Date 81", "Quotation ID 150",
                       "Quotation Total 80", "Ref. No. 105",      "Shipping 73"};
}

void TestHistoryWindows::gridShowsTheColumnsOfItsKind()
{
    QFETCH(QString, window);
    QFETCH(QString, kind);
    QFETCH(QStringList, columns);
    HistoryFixture fx;
    QVERIFY(fx.isValid());

    HistoryWindow* w = openByName(window, kind, "1", "Someone");
    QCOMPARE(shownColumns(w), columns);
    // Only the invoice lists have the Settled? and balance columns.
    if (window == "frmHistory") {
        // Settled? shows words, and an accessibility client reads the same
        // words; the balance shows as an amount.
        const int settled = fieldColumn(w, "PaymentSettled");
        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(w->grid());
        QVERIFY(grid && grid->tableInterface());
        // The client counts the columns it is offered, the shown ones.
        int settledRead = -1;
        // settled is a model column that counts hidden columns too, so the accessible column is
        // found by its caption instead.
        for (int c = 0; c < grid->tableInterface()->columnCount(); ++c) {
            if (grid->tableInterface()->columnDescription(c) == QLatin1String("Settled?"))
                settledRead = c;
        }
        QVERIFY(settledRead >= 0);
        QStringList shown;
        for (int r = 0; r < w->dataControl()->recordCount(); ++r) {
            const QModelIndex cell = w->grid()->model()->index(r, settled);
            const auto* delegate =
                qobject_cast<QStyledItemDelegate*>(w->grid()->itemDelegateForIndex(cell));
            QVERIFY(delegate);
            // The delegate's display text is what the cell shows on screen; the accessible name of
            // the same cell must read exactly that.
            const QString onScreen = delegate->displayText(cell.data(), QLocale());
            QAccessibleInterface* read = grid->tableInterface()->cellAt(r, settledRead);
            QVERIFY(read);
            QCOMPARE(read->text(QAccessible::Name), onScreen);
            shown << onScreen;
        }
        shown.sort();
        // Customer 1 has two settled invoices of three, salesperson 1 only one.
        QCOMPARE(shown, kind == "Customer" ? (QStringList{"No", "Yes", "Yes"})
                                           : (QStringList{"No", "No", "Yes"}));
        // Row 0 is INV004 in date order, and its total is shown with two decimals.
        QCOMPARE(w->grid()->model()->index(0, fieldColumn(w, "InvoiceTotal")).data().toString(),
                 QStringLiteral("44.00"));
    }
    // The captions set are known again after every sort.
    w->sortBox()->setCurrentIndex(0);
    QCOMPARE(shownColumns(w), columns);
}

void TestHistoryWindows::idColumnMakesRoomForTheScrollBar()
{
    HistoryFixture fx;
    QVERIFY(fx.isValid());
    // Customer 1 and product 1 have 3 invoices each; 16 more of both make 19.
    for (int i = 0; i < 16; ++i)
        QVERIFY(
            fx.addInvoice(QStringLiteral("X%1").arg(i, 2, 10, QLatin1Char('0')), "2025/01/01", 10));
    // Opens a fresh invoice history for kind and key 1, reads the Invoice ID column width and
    // unloads the window again.
    const auto idWidth = [](const QString& kind) {
        HistoryWindow* w = HistoryFixture::open<frmHistory>(kind, "1", "X");
        const int width = w->grid()->columnWidth(fieldColumn(w, "InvoiceID"));
        WindowRegistry::unload(w);
        return width;
    };
    // With 19 rows the ID column keeps its full width, 160 for a customer and 150 for a product.
    QCOMPARE(idWidth("Customer"), 160);
    QCOMPARE(idWidth("Product"), 150);
    // One more invoice makes 20 rows for both lists.
    QVERIFY(fx.addInvoice("X16", "2025/01/01", 10));
    // Each width drops by 17, from 160 to 143 and from 150 to 133, which leaves room for the
    // vertical scroll bar.
    QCOMPARE(idWidth("Customer"), 143);
    QCOMPARE(idWidth("Product"), 133);
}

void TestHistoryWindows::sortChoiceAndKeysMoveThroughTheList()
{
    HistoryFixture fx;
    QVERIFY(fx.isValid());
    HistoryWindow* w = HistoryFixture::open<frmHistory>("Customer", "1", "Ann Lee");
    QComboBox* sort = w->sortBox();
    // Picks a sort choice by its caption and returns the document IDs in the resulting row order.
    const auto sortBy = [&](const QString& text) {
        sort->setCurrentIndex(sort->findText(text));
        return HistoryFixture::ids(w);
    };
    QCOMPARE(sortBy("Invoice ID"), (QStringList{"INV001", "INV002", "INV004"}));
    // Balance Due orders the invoices INV004, INV001, INV002.
    QCOMPARE(sortBy("Balance Due"), (QStringList{"INV004", "INV001", "INV002"}));
    // Equal names keep the order in which the invoices were entered.
    QCOMPARE(sortBy("Salesperson"), (QStringList{"INV002", "INV001", "INV004"}));
    QCOMPARE(sortBy("Order Date"), (QStringList{"INV004", "INV002", "INV001"}));

    // The ID of the single selected row, or an empty string when none or several rows are
    // selected.
    const auto selectedId = [&] {
        const QModelIndexList rows = w->grid()->selectionModel()->selectedRows();
        return rows.size() == 1 ? w->dataControl()->text(rows.first().row(), 1) : QString();
    };
    // After a sort the first row is selected.
    QCOMPARE(selectedId(), QStringLiteral("INV004"));
    QTest::keyClick(w->grid(), Qt::Key_End);
    QCOMPARE(selectedId(), QStringLiteral("INV001"));
    // Moving to the last row also keeps its key, 1 for INV001, in the window's current key
    // property.
    QCOMPARE(w->property("msCurrentProductInternalUniqueID").toString(), QStringLiteral("1"));
    QTest::keyClick(w->grid(), Qt::Key_Up);
    QCOMPARE(selectedId(), QStringLiteral("INV002"));
    QTest::keyClick(w->grid(), Qt::Key_Home);
    // Up on the first row stays there instead of wrapping to the end.
    QTest::keyClick(w->grid(), Qt::Key_Up);
    QCOMPARE(selectedId(), QStringLiteral("INV004"));
    QTest::keyClick(w->grid(), Qt::Key_Down);
    QCOMPARE(selectedId(), QStringLiteral("INV002"));
}

void TestHistoryWindows::wrongKindShowsMessage903_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("kind");
    // An unknown kind, an empty kind, and Product for quotations, which only the invoice history
    // accepts.
    QTest::newRow("supplier") << "frmHistory"
                              << "Supplier";
    QTest::newRow("no kind") << "frmHistory"
                             << "";
    QTest::newRow("product has no quotations") << "frmQuotationHistory"
                                               << "Product";
}

void TestHistoryWindows::wrongKindShowsMessage903()
{
    QFETCH(QString, window);
    QFETCH(QString, kind);
    HistoryFixture fx;
    QVERIFY(fx.isValid());
    // Registers the history windows so that OpenHistoryWindow can create them by name.
    RegisterHistoryWindows();

    const ShownHistory shown = ShownHistory::capture(
        window, [&] { OpenHistoryWindow(window, kind, "1", "Ann", nullptr); });
    // An empty title shows that no history window became visible.
    QVERIFY(shown.title.isEmpty());
    QCOMPARE(fx.messages.log.size(), 1);
    QCOMPARE(fx.messages.log.first().title, QStringLiteral("Message Code : 903"));
    QCOMPARE(fx.messages.log.first().text,
             QStringLiteral("Incorrect parameter value is passed to history form.  Please notify "
                            "technical support for the issue."));
    // Flushes pending deleteLater calls; the refused window must then be gone from the registry.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(WindowRegistry::windowsNamed(window).isEmpty());
}

void TestHistoryWindows::emptyHistoryAnswersEveryCommand_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("message");
    QTest::newRow("invoices") << "frmHistory"
                              << "The invoice list contains no invoice.";
    QTest::newRow("quotations") << "frmQuotationHistory"
                                << "The quotation list contains no quotation.";
}

void TestHistoryWindows::emptyHistoryAnswersEveryCommand()
{
    QFETCH(QString, window);
    QFETCH(QString, message);
    HistoryFixture fx;
    QVERIFY(fx.isValid());
    // Customer 3 has no invoices and no quotations.
    HistoryWindow* w = openByName(window, "Customer", "3", "Cy Dee");
    QCOMPARE(w->dataControl()->recordCount(), 0);
    const HistoryDefinition& d = w->definition();
    // All four commands that need a document are fired, and each must answer with the same
    // message.
    for (const QString& c :
         {d.previewCommand, d.printCommand, d.previewReportCommand, d.printReportCommand})
        command(w, c)->trigger();
    QCOMPARE(fx.messages.messageTexts(), QStringList(4, message));
    QVERIFY(fx.printerAsks.isEmpty());
    QVERIFY(WindowRegistry::windowsNamed("frmReportPreview").isEmpty());
}

void TestHistoryWindows::historyReportFromTheWindow_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("sortedBy");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("idObject");
    QTest::addColumn<QStringList>("ids");

    // The sort choice is set on the window before the report is asked for, and ids is the order
    // the report then lists the documents in, for example INV001, INV004, INV003 when product 1's
    // invoices are sorted by customer.
    QTest::newRow("customer") << "frmHistory"
                              << "Customer"
                              << "1"
                              << "Invoice ID"
                              << "crpPerReportCustomerDetail"
                              << "Customer Activity Report"
                              << "fldInvoiceID" << QStringList{"INV001", "INV002", "INV004"};
    QTest::newRow("salesperson") << "frmHistory"
                                 << "Salesperson"
                                 << "1"
                                 << "Balance Due"
                                 << "crpPerReportSalesPersonDetail"
                                 << "Salesperson Sales Report"
                                 << "fldInvoiceID" << QStringList{"INV004", "INV003", "INV001"};
    QTest::newRow("product") << "frmHistory"
                             << "Product"
                             << "1"
                             << "Customer"
                             << "crpPerReportProductDetail"
                             << "Product Sales Report"
                             << "fldInvoiceID" << QStringList{"INV001", "INV004", "INV003"};
    QTest::newRow("quotations of a customer") << "frmQuotationHistory"
                                              << "Customer"
                                              << "1"
                                              << "Quotation Total"
                                              << "crpQuotationReportCustomerDetail"
                                              << "Customer Quotation Report"
                                              << "fldQuotationID" << QStringList{"Q002", "Q001"};
    QTest::newRow("quotations of a salesperson") << "frmQuotationHistory"
                                                 << "SalesPerson"
                                                 << "1"
                                                 << "Quotation ID"
                                                 << "crpQuotationReportSalesPersonDetail"
                                                 << "Salesperson Quotation Report"
                                                 << "fldQuotationID" << QStringList{"Q001", "Q003"};
}

void TestHistoryWindows::historyReportFromTheWindow()
{
    QFETCH(QString, window);
    QFETCH(QString, kind);
    QFETCH(QString, key);
    QFETCH(QString, sortedBy);
    QFETCH(QString, report);
    QFETCH(QString, title);
    QFETCH(QString, idObject);
    QFETCH(QStringList, ids);
    HistoryFixture fx;
    QVERIFY(fx.isValid());
    HistoryWindow* w = openByName(window, kind, key, "Someone");
    // Picks the sort choice by caption, as a user would in the combo box.
    w->sortBox()->setCurrentIndex(w->sortBox()->findText(sortedBy));

    const ShownReport shown =
        ShownReport::capture([&] { command(w, w->definition().previewReportCommand)->trigger(); });
    QVERIFY(shown.shown);
    QCOMPARE(shown.reportName, report);
    QCOMPARE(shown.text("txtTitle"), title);
    QCOMPARE(shown.text("txtPageHeaderReportName"), title);
    QCOMPARE(shown.texts(idObject), ids);

    // Printing goes to the printer at once, without the printer dialog.
    command(w, w->definition().printReportCommand)->trigger();
    QCOMPARE(fx.printerAsks, QList<bool>{false});
    QVERIFY(QFileInfo(fx.printedFiles.value(0)).size() > 0);
    QVERIFY(fx.messages.log.isEmpty());
}

void TestHistoryWindows::listCommandsOpenTheHistories()
{
    HistoryFixture fx;
    QVERIFY(fx.isValid());
    // The program folder is set before the list windows are registered and shown.
    setProgramFolder(fx.db.programFolder());
    RegisterListWindows();
    RegisterHistoryWindows();
    AppGlobals::NormalListBackColor = QColor(Qt::white);
    AppGlobals::ListBackColor = AppGlobals::NormalListBackColor;

    // Shows the named start list, makes the row with the given ID current, fires the named toolbar
    // command and captures the history window it opens. The position is returned relative to the
    // list window, so the check does not depend on where the list stands.
    const auto openFrom = [](const QString& list, const QString& id, const QString& window,
                             const QString& commandText) {
        ShowStartList(list);
        auto* w =
            qobject_cast<ListWindow*>(WindowRegistry::windowsNamed(listWindowName(list)).value(0));
        DataControl* rows = w->dataControl();
        for (int r = 0; r < rows->recordCount(); ++r) {
            if (rows->text(r, 1) == id)
                rows->setCurrentRow(r);
        }
        QAction* action = w->commands()->toolBar()->findChild<QAction*>(commandText);
        const QPoint listPlace = WindowRegistry::positionOf(w);
        ShownHistory shown = ShownHistory::capture(window, [action] { action->trigger(); });
        shown.position -= listPlace;
        return shown;
    };

    ShownHistory shown =
        openFrom("customer", "C2", "frmHistory", "Show Transaction History of this Customer");
    QCOMPARE(shown.kind, QStringLiteral("Customer"));
    QCOMPARE(shown.title, QStringLiteral(" Transacton history of customer \"Pat O'Brien\""));
    QCOMPARE(shown.ids, QStringList{"INV003"});
    // The history opens 300 by 300 from the list window's position.
    QCOMPARE(shown.position, QPoint(300, 300));

    // The salesperson list's command opens the quotation history rather than the invoice history.
    shown = openFrom("salesperson", "SP1", "frmQuotationHistory",
                     "Show Quotation History of this Salesperson");
    QCOMPARE(shown.title, QStringLiteral(" Quotation history of salesperson \"Zed Ray\""));
    QCOMPARE(shown.ids, (QStringList{"Q003", "Q001"}));

    // From the product list the command opens the invoices holding product P2.
    shown = openFrom("product", "P2", "frmHistory", "Show Invoice Containing this Product");
    QCOMPARE(shown.kind, QStringLiteral("Product"));
    QCOMPARE(shown.title, QStringLiteral(" Invoice having \"Bolt\""));
    QCOMPARE(shown.ids, QStringList{"INV002"});
    QVERIFY(fx.messages.log.isEmpty());
}

QTEST_MAIN(TestHistoryWindows)
#include "tst_HistoryWindows.moc"
