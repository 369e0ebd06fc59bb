/*
 * Tests the document commands of the invoice and quotation history windows: preview, print,
 * opening a document for editing, and the refusals when no row is chosen, the list is empty, the
 * layout cannot be read or the document is already open. Fake editors stand in for the entry
 * windows: initTestCase registers a factory under each editor window name, and each dialog the
 * factory makes records what its opener set on it, runs an optional work callback, then rejects.
 * init resets both fakes before every test. Each test builds its own HistoryFixture, opens a
 * window, selects a row by document ID with selectId, and fires toolbar actions through trigger.
 */
#include "DamagedPages.h"
#include "HistoryFixture.h"
#include "LayoutStore.h"
#include "frmHistory.h"
#include "frmQuotationHistory.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QTableView>
#include <QToolBar>
#include <QtTest>

namespace {

// What the editor opened from a history window was given, and what it does
// before it closes: save a change to its document, delete it, or nothing.
struct FakeEditor
{
    // Read from the dialog's action property, for example InvoiceEdit when a history window opens
    // an invoice to edit it.
    QString action;
    // The internal key of the document handed to the editor, as text, for example "2" for INV002.
    QString key;
    // The opener's handle as given to the dialog; the fake editor turns it back into the opener
    // widget with GetFormByHandle.
    int openerHandle = 0;
    // Runs inside the dialog before it rejects, with the key and the opener; tests use it to
    // change the database and the opener as a saved or deleted document would.
    std::function<void(const QString& key, QWidget* opener)> work;
    // How many times the dialog has run its recording step; tests compare it with 0 to prove that
    // a command opened nothing.
    int opened = 0;
};

// Global because the factory lambdas hold references to these two fakes for the whole run; init
// resets them so one test's counts and callbacks never leak into the next.
FakeEditor g_invoiceEditor;
FakeEditor g_quotationEditor;

// The three property names differ between the invoice and the quotation editor, so they are passed
// in. The values are read on a zero-delay timer owned by the dialog, which lets the code that
// asked for the dialog set its properties first; the timer is destroyed with the dialog if that
// happens before it fires.
void registerEditor(const QString& name, FakeEditor& editor, const char* actionMember,
                    const char* keyMember, const char* handleMember)
{
    WindowRegistry::registerFactory(name, [&editor, actionMember, keyMember, handleMember] {
        auto* dialog = new QDialog;
        // The fake editor is captured by reference so the global gets the results; the dialog and
        // the property names are copied into the lambda.
        QTimer::singleShot(0, dialog, [=, &editor] {
            ++editor.opened;
            editor.action = dialog->property(actionMember).toString();
            editor.key = dialog->property(keyMember).toString();
            editor.openerHandle = dialog->property(handleMember).toInt();
            if (editor.work)
                editor.work(editor.key, GetFormByHandle(editor.openerHandle));
            // Rejecting closes the dialog without anything further, so the command that opened it
            // can carry on and reread its list.
            dialog->reject();
        });
        return dialog;
    });
}

// Any name other than frmHistory opens a quotation history; the entity name is fixed because these
// tests never look at the title.
HistoryWindow* openByName(const QString& window, const QString& kind, const QString& key)
{
    if (window == QLatin1String("frmHistory"))
        return HistoryFixture::open<frmHistory>(kind, key, "Someone");
    return HistoryFixture::open<frmQuotationHistory>(kind, key, "Someone");
}

// Column 1 holds the document ID such as INV001 or Q003. With no match the current row stays where
// it was; with repeated IDs the last match is the one left current.
void selectId(HistoryWindow* w, const QString& id)
{
    for (int r = 0; r < w->dataControl()->recordCount(); ++r) {
        if (w->dataControl()->text(r, 1) == id)
            w->dataControl()->setCurrentRow(r);
    }
}

// The action is looked up by object name, which must equal the given command text; the caller must
// pass a command that the toolbar holds.
void trigger(const HistoryWindow* w, const QString& text)
{
    w->toolBar()->findChild<QAction*>(text)->trigger();
}

} // namespace

class TestHistoryDocuments : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void previewAndPrintTheSelectedDocument_data();
    void previewAndPrintTheSelectedDocument();
    void aDocumentWhoseLayoutCannotBeReadGoesNowhere();
    void commandsNeedASelectedRow_data();
    void commandsNeedASelectedRow();
    void emptyListOpensNothing();
    void editedDocumentIsFoundAgain();
    void deletedDocumentLeavesTheList();
    void documentOpenElsewhereIsNotOpenedTwice();
};

// Registered once for the whole run; each data row and test then finds the same two factories
// under the editor window names.
void TestHistoryDocuments::initTestCase()
{
    registerEditor("frmInvoiceEntryModifier", g_invoiceEditor, "msInvoiceAction",
                   "msInvoiceInternalUniqueID", "mlInvoiceListHandle");
    registerEditor("frmQuotationEntryModifier", g_quotationEditor, "msQuotationAction",
                   "msQuotationInternalUniqueID", "mlQuotationListHandle");
}

void TestHistoryDocuments::init()
{
    g_invoiceEditor = FakeEditor();
    g_quotationEditor = FakeEditor();
}

// Each row gives the window, the kind and the document to select for key 1, the report the preview
// should show and the text object on it that carries the document ID.
void TestHistoryDocuments::previewAndPrintTheSelectedDocument_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("idObject");

    QTest::newRow("invoice") << "frmHistory"
                             << "Customer"
                             << "INV001"
                             << "crpInvoiceBrief"
                             << "txtInvoiceID";
    QTest::newRow("invoice of a product") << "frmHistory"
                                          << "Product"
                                          << "INV003"
                                          << "crpInvoiceBrief"
                                          << "txtInvoiceID";
    QTest::newRow("quotation") << "frmQuotationHistory"
                               << "SalesPerson"
                               << "Q003"
                               << "crpQuotationProductDetails"
                               << "txtQuotationID";
}

void TestHistoryDocuments::previewAndPrintTheSelectedDocument()
{
    QFETCH(QString, window);
    QFETCH(QString, kind);
    QFETCH(QString, id);
    QFETCH(QString, report);
    QFETCH(QString, idObject);
    HistoryFixture fx;
    QVERIFY(fx.isValid());
    // The key is always "1"; the kind picks a customer, product or salesperson list, so INV003 is
    // reached through a product's invoices and Q003 through a salesperson's quotations.
    HistoryWindow* w = openByName(window, kind, "1");
    selectId(w, id);

    const ShownReport shown =
        ShownReport::capture([&] { trigger(w, w->definition().previewCommand); });
    QVERIFY(shown.shown);
    QCOMPARE(shown.reportName, report);
    QCOMPARE(shown.text(idObject), id);
    // The grid must be usable again once the preview has been shown.
    QVERIFY(w->grid()->isEnabled());

    trigger(w, w->definition().printCommand);
    // Exactly one print request, recorded as false, and a printed file that is not empty.
    QCOMPARE(fx.printerAsks, QList<bool>{false});
    QVERIFY(QFileInfo(fx.printedFiles.value(0)).size() > 0);
    // Flushes pending deleteLater calls so any preview window made for printing is really gone
    // before the registry is asked about it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(WindowRegistry::windowsNamed("frmReportPreview").isEmpty());
    QVERIFY(fx.messages.log.isEmpty());
}

// Neither the preview nor the print stands another layout in for the invoice's own.
void TestHistoryDocuments::aDocumentWhoseLayoutCannotBeReadGoesNowhere()
{
    HistoryFixture fx;
    QVERIFY(fx.isValid());
    // Expects one warning of any text, so the damaged database may log without failing the test.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".")));
    // Every invoice names the same stored layout, so printing has to read it from
    // tblInvoiceLayout.
    QVERIFY(fx.db.exec("UPDATE tblInvoice SET LayoutName = 'Default Invoice Layout'"));
    // Emptying the cached layouts for invoices forces the next preview or print to read the layout
    // from the database rather than from memory.
    LayoutCache(LayoutKind::Invoice).colPrintLayout.clear();
    // Damages the pages that the dbstat table lists for tblInvoiceLayout in the options database
    // file, then reopens that connection; the test stops here if either step fails.
    QVERIFY(reopenedAfter(AppGlobals::OptionsConnectionName, QStringLiteral("damaged settings"),
                          [](const QString& file) {
                              return damagePages(file, QStringLiteral("SELECT pageno FROM dbstat "
                                                                      "WHERE name = "
                                                                      "'tblInvoiceLayout'"));
                          }));
    HistoryWindow* w = openByName("frmHistory", "Customer", "1");
    selectId(w, "INV001");
    // Each a command of its own, started by the user, which tells the trouble anew.
    const ShownReport shown = ShownReport::capture([w] {
        for (const QString& command :
             {w->definition().previewCommand, w->definition().printCommand}) {
            QTest::keyClick(w->grid(), Qt::Key_Shift);
            trigger(w, command);
        }
    });
    QVERIFY(!shown.shown);

    const QStringList told = fx.messages.messageTexts();
    // Two messages, one per command: index 0 answers the preview, index 1 the print.
    QCOMPARE(told.size(), 2);
    for (const char* deed : {"previewed", "printed"}) {
        // The deed word picks which message to check, and the same word is inserted into the
        // expected opening sentence.
        const QString text = told.value(deed == QLatin1String("printed") ? 1 : 0);
        QVERIFY2(text.startsWith(QStringLiteral("The invoice cannot be %1: its print layout cannot "
                                                "be read from the database.\n\nThe database file ")
                                     .arg(QLatin1String(deed))),
                 qPrintable(text));
        QVERIFY2(text.contains(QLatin1String("it is damaged.")), qPrintable(text));
    }
    QVERIFY(fx.printerAsks.isEmpty());
}

// Messages are expected in the order the commands fire: open, preview, print.
void TestHistoryDocuments::commandsNeedASelectedRow_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("invoices") << "frmHistory"
                              << QStringList{"Please select an Invoice to edit.",
                                             "Please select an Invoice to preview.",
                                             "Please select an Invoice to print."};
    QTest::newRow("quotations") << "frmQuotationHistory"
                                << QStringList{"Please select an quotation to edit.",
                                               "Please select an quotation to preview.",
                                               "Please select an quotation to print."};
}

void TestHistoryDocuments::commandsNeedASelectedRow()
{
    QFETCH(QString, window);
    QFETCH(QStringList, messages);
    HistoryFixture fx;
    QVERIFY(fx.isValid());
    HistoryWindow* w = openByName(window, "Customer", "1");
    // The list still has rows, but none is selected, which is what each command must refuse.
    w->grid()->clearSelection();
    const HistoryDefinition& d = w->definition();
    trigger(w, d.openCommand);
    trigger(w, d.previewCommand);
    trigger(w, d.printCommand);
    QCOMPARE(fx.messages.messageTexts(), messages);
    // Neither fake editor may have run, whichever window was opened.
    QCOMPARE(g_invoiceEditor.opened + g_quotationEditor.opened, 0);
    QVERIFY(fx.printerAsks.isEmpty());
}

void TestHistoryDocuments::emptyListOpensNothing()
{
    HistoryFixture fx;
    QVERIFY(fx.isValid());
    // Customer 3 has no invoices; both the toolbar command and Enter on the grid are answered with
    // the same message, so two identical texts are expected.
    HistoryWindow* w = HistoryFixture::open<frmHistory>("Customer", "3", "Cy Dee");
    trigger(w, "Open Invoice");
    QTest::keyClick(w->grid(), Qt::Key_Enter);
    QCOMPARE(fx.messages.messageTexts(), QStringList(2, "The invoice list contains no invoice."));
    QCOMPARE(g_invoiceEditor.opened, 0);
}

void TestHistoryDocuments::editedDocumentIsFoundAgain()
{
    HistoryFixture fx;
    QVERIFY(fx.isValid());
    HistoryWindow* w = HistoryFixture::open<frmHistory>("Customer", "1", "Ann Lee");
    // Enabled here because the fake invoice editor is registered under the editor's window name.
    QVERIFY(w->toolBar()->findChild<QAction*>("Open Invoice")->isEnabled());
    selectId(w, "INV002");
    // The editor moves the invoice to a later date and reports the saved key.
    g_invoiceEditor.work = [&fx](const QString& key, QWidget* opener) {
        // The key arrives as text and is bound as an integer to match the internal ID column.
        QVERIFY(fx.db.exec("UPDATE tblInvoice SET OrderDate = '2025/01/01' WHERE "
                           "InvoiceInternalUniqueID = ?",
                           {key.toInt()}));
        // Writes the saved key back onto the opener under the property the window uses to find the
        // current document again after rereading.
        opener->setProperty("msCurrentProductInternalUniqueID", key);
    };
    // Return on the grid opens the selected invoice in the same way as the Open Invoice command.
    QTest::keyClick(w->grid(), Qt::Key_Return);
    QCOMPARE(g_invoiceEditor.opened, 1);
    QCOMPARE(g_invoiceEditor.action, QStringLiteral("InvoiceEdit"));
    QCOMPARE(g_invoiceEditor.key, QStringLiteral("2"));
    QCOMPARE(g_invoiceEditor.openerHandle, WindowRegistry::handleOf(w));
    // Read again in the order still chosen, the edited invoice current again.
    QCOMPARE(w->sortBox()->currentText(), QStringLiteral("Order Date"));
    // After the date change the list is read again under the same sort choice, and INV002 moves
    // from the second row to row 2, which must be both current and selected.
    QCOMPARE(HistoryFixture::ids(w), (QStringList{"INV004", "INV001", "INV002"}));
    QCOMPARE(w->dataControl()->currentRow(), 2);
    QCOMPARE(w->grid()->selectionModel()->selectedRows().value(0).row(), 2);

    // A double-click opens the quotation under it.
    HistoryWindow* q = HistoryFixture::open<frmQuotationHistory>("Customer", "1", "Ann Lee");
    // Shown so that the grid has a layout and visualRect gives a real position to click on.
    q->show();
    // Row 1 of customer 1's quotations is Q002, whose internal key is 2.
    const QModelIndex cell = q->grid()->model()->index(1, 1);
    const QPoint centre = q->grid()->visualRect(cell).center();
    // A press first makes the cell current before the double-click reaches the viewport.
    QTest::mousePress(q->grid()->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(q->grid()->viewport(), Qt::LeftButton, {}, centre);
    QCOMPARE(g_quotationEditor.opened, 1);
    QCOMPARE(g_quotationEditor.action, QStringLiteral("QuotationEdit"));
    QCOMPARE(g_quotationEditor.key, QStringLiteral("2"));
    QVERIFY(fx.messages.log.isEmpty());
}

void TestHistoryDocuments::deletedDocumentLeavesTheList()
{
    HistoryFixture fx;
    QVERIFY(fx.isValid());
    HistoryWindow* w = HistoryFixture::open<frmHistory>("Customer", "1", "Ann Lee");
    selectId(w, "INV001");
    // The editor deletes the invoice and clears the opener's current key, so there is no document
    // to find again.
    g_invoiceEditor.work = [&fx](const QString& key, QWidget* opener) {
        QVERIFY(
            fx.db.exec("DELETE FROM tblInvoice WHERE InvoiceInternalUniqueID = ?", {key.toInt()}));
        opener->setProperty("msCurrentProductInternalUniqueID", QString());
    };
    trigger(w, "Open Invoice");
    // INV001 is gone from the reread list and the current row falls back to the first one.
    QCOMPARE(HistoryFixture::ids(w), (QStringList{"INV004", "INV002"}));
    QCOMPARE(w->dataControl()->currentRow(), 0);
}

void TestHistoryDocuments::documentOpenElsewhereIsNotOpenedTwice()
{
    HistoryFixture fx;
    QVERIFY(fx.isValid());
    // A plain widget registered under the invoice editor's name with invoice key 1 stands for an
    // editor that already holds INV001.
    auto* elsewhere = new QWidget;
    WindowRegistry::registerWindow(elsewhere, "frmInvoiceEntryModifier");
    elsewhere->setProperty("msInvoiceInternalUniqueID", "1");

    // Product 1's invoices include INV001 and INV003, so both documents can be tried from one
    // window.
    HistoryWindow* w = HistoryFixture::open<frmHistory>("Product", "1", "Widget");
    selectId(w, "INV001");
    trigger(w, "Open Invoice");
    QCOMPARE(fx.messages.messageTexts(),
             QStringList{"The selected invoice has already been opened."});
    QCOMPARE(g_invoiceEditor.opened, 0);
    // Another invoice opens.
    selectId(w, "INV003");
    trigger(w, "Open Invoice");
    // INV003 is not held by any registered editor, so the fake editor runs and receives its key 3.
    QCOMPARE(g_invoiceEditor.key, QStringLiteral("3"));
}

QTEST_MAIN(TestHistoryDocuments)
#include "tst_HistoryDocuments.moc"
