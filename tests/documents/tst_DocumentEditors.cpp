/*
 * Qt Test suite that drives the invoice and quotation editor windows through a Fixture, which
 * opens editors on a test database, queues answers for message boxes, logs the messages shown and
 * adds products and lines. Each test opens an editor, acts on it through menu commands, keys or
 * clicks, then checks captions, geometry, focus, the message log and database rows. Most tests
 * fetch a kind string from their data row and take table, field and window names from f.kind. The
 * helpers in the anonymous namespace read the grid's rows, export a stored document and order its
 * ids by where they appear in the file, and restart the program on the same folder.
 */
#include "DocumentEditorFixture.h"
#include "ProgramTestMain.h"

#include "AccessKeyClashes.h"
#include "AccessKeys.h"
#include "AppGlobals.h"
#include "DataControl.h"
#include "DatabaseHelpers.h"
#include "DocumentOutput.h"
#include "DocumentServices.h"
#include "LayoutStore.h"
#include "Messages.h"
#include "ModalWindowCloser.h"
#include "PickerWindow.h"
#include "ReportOutput.h"
#include "SpokenWords.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>

namespace {

// The Product IDs of the lines as the editor's grid shows them, top to bottom.
QStringList shownLines(DocumentEditor* editor)
{
    // The grid is found by a name built from the kind's name, so the helper works for both
    // document kinds.
    const auto* grid =
        child<QTableView>(editor, QStringLiteral("dgd%1ProductList").arg(editor->kind().name));
    QStringList ids;
    // Column 2 is read by fixed index; in the tests that call this it holds the product ID, for
    // example "ZB2".
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        ids << grid->model()->index(row, 2).data().toString();
    return ids;
}

// The ids in the order an export of the stored document under a layout of
// that kind names them; "<id> missing" for one it does not name.
QStringList exportedLines(Fixture& f, const QString& key, LayoutKind layout, const QStringList& ids)
{
    // The data source and report definitions are registered on every call, so the export does not
    // depend on what earlier tests or a restart left registered.
    RegisterODBCDataSource(AppGlobals::DatabaseFolder + AppGlobals::DatabaseFileName);
    RegisterReportDefinitions();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("lines.rtf"));
    // The queued file answer goes to the export's file question, so the file lands in the
    // temporary folder, which is removed when the helper returns.
    f.messages.fileAnswers << path;
    // The export is given a null parent widget.
    OutputDocument(f.kind, key, layout, DocumentOutput::Export, QStringLiteral("lines"), nullptr);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("no file")};
    const QByteArray text = file.readAll();
    // The QMap is keyed by byte offset, so values() comes back sorted by first appearance.
    // Example: ZW1 at 410, ZB2 at 500 and ZB3 at 620 give ZW1, ZB2, ZB3.
    QMap<qsizetype, QString> byPlace;
    for (const QString& id : ids) {
        // The id is searched as Latin-1 bytes in the raw RTF text; the first match decides its
        // place.
        const qsizetype place = text.indexOf(id.toLatin1());
        byPlace.insert(place, place < 0 ? id + QStringLiteral(" missing") : id);
    }
    return byPlace.values();
}

// The program ended (as by a kill) and started again on the same folder.
bool restart(const Fixture& f)
{
    // Every registered window is unloaded. Posting DeferredDelete events destroys them now, before
    // their connections are closed, rather than at some later turn of the event loop.
    for (QWidget* w : WindowRegistry::loadedWindows())
        WindowRegistry::unload(w);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CloseADOConnection(AppGlobals::MainConnectionName);
    CloseADOConnection(AppGlobals::OptionsConnectionName);
    // The connection names are cleared after closing, so no old connection name survives into the
    // new start-up.
    AppGlobals::MainConnectionName.clear();
    AppGlobals::OptionsConnectionName.clear();
    setProgramFolder(f.db.programFolder());
    // Start-up runs with no arguments on the fixture's program folder, so it finds the same stored
    // data.
    const bool started = RunStartUp({}, 0);
    // The lock is released whatever start-up returned; only the start-up result goes back to the
    // caller.
    releaseInstanceLock();
    return started;
}

} // namespace

// Each private slot is a test function, and a slot ending in _data fills the rows that the test of
// the same name fetches.
class tst_DocumentEditors : public QObject
{
    Q_OBJECT

private slots:
    // The question before a save for output names the document, and for a
    // conversion the converting; No saves nothing and nothing goes out.
    void outputQuestionNamesItsPurpose_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("question");
        // The two expected questions differ only in the document's name.
        const QString invoiceOutput = QStringLiteral(
            "The invoice should be saved before being printed, previewed or exported.  "
            "Proceed to save?");
        const QString quotationOutput = QStringLiteral(
            "The quotation should be saved before being printed, previewed or exported.  "
            "Proceed to save?");
        // Three output commands for each of two kinds give six rows; with the conversion row there
        // are seven in all.
        for (const char* command : {"Print Preview", "Print", "Export"}) {
            QTest::addRow("invoice, %s", command)
                << "invoice" << command << "Invoice Saving" << invoiceOutput;
            QTest::addRow("quotation, %s", command)
                << "quotation" << command << "Quotation Saving" << quotationOutput;
        }
        QTest::newRow("quotation, Convert to Invoice")
            << "quotation"
            << "Convert to Invoice"
            << "Quotation Saving"
            << "The quotation should be saved before being converted to an invoice.  Proceed "
               "to save?";
    }
    void outputQuestionNamesItsPurpose()
    {
        QFETCH(QString, kind);
        QFETCH(QString, command);
        Fixture f(kind);
        // With no stored default action before output, the editor has to ask, which is what this
        // test checks.
        OptionsRecord.DefaultActionBeforePrintingPreviewingExporting.clear();
        DocumentEditor* editor = f.open("AddNew");
        // tblInvoice is counted for both kinds: an unchanged count shows that no invoice was saved
        // or converted from the quotation.
        const QVariant invoices = f.db.scalar("SELECT count(*) FROM tblInvoice");
        // The single queued answer is No.
        f.messages.yesNoAnswers << false;
        editor->processMenuCommand(command);
        QCOMPARE(f.messages.log.size(), 1);
        QTEST(f.messages.log.first().title, "title");
        QTEST(f.messages.log.first().text, "question");
        // The editor is still in the kind's add-new action, so nothing was saved.
        QCOMPARE(editor->action(), f.kind.addNewAction());
        QCOMPARE(f.db.scalar("SELECT count(*) FROM tblInvoice"), invoices);
        // Only the editor stays loaded: no preview, export or invoice window opened.
        QCOMPARE(WindowRegistry::loadedWindows().size(), 1);
    }

    void captionFollowsTheSave_data() { addKinds(); }
    void captionFollowsTheSave()
    {
        QFETCH(QString, kind);
        Fixture f(kind);
        DocumentEditor* editor = f.open("AddNew");
        // Before the first save the caption is "New " plus the kind name, for example "New
        // Quotation".
        QCOMPARE(editor->windowTitle(), QStringLiteral("New ") + f.kind.name);
        auto* idBox = child<QLineEdit>(editor, QStringLiteral("txt%1ID").arg(f.kind.name));
        idBox->setText("D-7");
        editor->processMenuCommand("Save");
        // After the save it shows the kind name and the typed ID, "Quotation D-7".
        QCOMPARE(editor->windowTitle(), f.kind.name + QStringLiteral(" D-7"));

        // A document created in this window keeps an editable ID after its first save.
        QVERIFY(idBox->isEnabled());
        idBox->setText("D-8");
        editor->processMenuCommand("Save");
        QCOMPARE(editor->windowTitle(), f.kind.name + QStringLiteral(" D-8"));
        // The header row found by the editor's key holds the second ID, so the second save renamed
        // the stored document.
        QCOMPARE(f.db.scalar(QStringLiteral("SELECT %1ID FROM %2 WHERE %3 = ?")
                                 .arg(f.kind.name, f.kind.headerTable, f.kind.keyField),
                             {editor->documentKey().toLongLong()})
                     .toString(),
                 QStringLiteral("D-8"));
    }

    // After a save whose items cannot be kept for closing unsaved, the saved document stays
    // as saved and its window closes: a later close without saving would otherwise put back
    // no items at all.
    void savedItemsThatCannotBeKeptCloseTheWindow_data() { addKinds(); }
    void savedItemsThatCannotBeKeptCloseTheWindow()
    {
        QFETCH(QString, kind);
        Fixture f(kind);
        DocumentEditor* editor = f.open("AddNew");
        f.addLine(editor, f.addProduct("A"));
        f.addLine(editor, f.addProduct("B"));
        child<QLineEdit>(editor, QStringLiteral("txt%1ID").arg(f.kind.name))->setText("D-1");
        const QString key = editor->documentKey();
        // The temporary trigger aborts every insert into the kind's buffer table for this
        // connection, so the save succeeds but copying its items to the buffer fails.
        QVERIFY(f.db.exec(QStringLiteral("CREATE TEMP TRIGGER zapRefuse BEFORE INSERT ON main.%1 "
                                         "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                              .arg(f.kind.bufferTable)));
        // The QPointer becomes null once the editor is deleted.
        QPointer<DocumentEditor> guard = editor;
        editor->processMenuCommand("Save");
        // Posted deferred deletes are delivered now, so a deleteLater on the editor takes effect
        // before the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!guard);
        // The kind in the expected text comes from the data row in lower case, for example
        // "invoice".
        QVERIFY2(f.lastMessage().startsWith(
                     QStringLiteral("The %1 has been saved, but it cannot stay open for more "
                                    "changes.\n\n")
                         .arg(kind)),
                 qPrintable(f.lastMessage()));
        // One query joins the ID and the line count: "D-1 2" means the header kept its ID and both
        // lines were stored.
        QCOMPARE(f.db.scalar(QStringLiteral("SELECT %1ID || ' ' || (SELECT count(*) FROM %2 "
                                            "WHERE %3 = ?) FROM %4 WHERE %3 = ?")
                                 .arg(f.kind.name, f.kind.linesTable, f.kind.keyField,
                                      f.kind.headerTable),
                             {key.toLongLong(), key.toLongLong()})
                     .toString(),
                 QStringLiteral("D-1 2"));
    }

    void quotationOpensOnceFromTheInvoiceEditor()
    {
        Fixture f("quotation");
        DocumentEditor* quotation = f.open("AddNew");
        const QString quotationKey = quotation->documentKey();
        child<QLineEdit>(quotation, "txtQuotationID")->setText("Q-1");
        f.addLine(quotation, f.addProduct("A"));
        quotation->processMenuCommand("Save");

        auto* invoice =
            qobject_cast<DocumentEditor*>(WindowRegistry::create("frmInvoiceEntryModifier"));
        invoice->setProperty("msInvoiceAction", "InvoiceAddNew");
        invoice->show();
        // The ID is typed in lower case while "Q-1" was saved; the button still finds the
        // quotation, so the lookup ignores case.
        child<QLineEdit>(invoice, "txtQuotationID")->setText("q-1");
        child<QPushButton>(invoice, "cmdOpenQuotation")->click();
        // With the quotation already open, the click shows message 727 and opens no second window.
        QCOMPARE(f.lastMessage(), MessageText(727));
        QCOMPARE(WindowRegistry::windowsNamed("frmQuotationEntryModifier").size(), 1);
        // No yes/no question is asked on the way.
        QVERIFY(f.messages.requests(ScriptedMessageService::Kind::YesNo).isEmpty());

        // Once it is closed, the same button opens it.
        f.closeAnswering(quotation, false);
        child<QPushButton>(invoice, "cmdOpenQuotation")->click();
        const auto open = WindowRegistry::windowsNamed("frmQuotationEntryModifier");
        QCOMPARE(open.size(), 1);
        // The reopened window holds the same document key as the quotation saved earlier.
        QCOMPARE(qobject_cast<DocumentEditor*>(open.first())->documentKey(), quotationKey);
        // Closing without saving and opening again left exactly one stored line.
        QCOMPARE(f.db.scalar("SELECT COUNT(*) FROM tblQuotationProduct").toInt(), 1);
    }

    void storedQuotationShowsItsOwnAddressCopy()
    {
        Fixture f("quotation");
        // The customer has a full billing address and only a first shipping address line.
        f.db.exec("INSERT INTO tblCustomer (CustomerID, FirstName, LastName, BAAddress1, BACity, "
                  "BAPostalCode, BACountry, SAAddress1) "
                  "VALUES ('C1', 'Ann', 'Lee', '12 High Street', 'Leeds', 'LS1 4AB', 'UK', "
                  "'Dock 4')");
        const QString customer =
            f.db.scalar("SELECT CustomerInternalUniqueID FROM tblCustomer").toString();
        DocumentEditor* editor = f.open("AddNew");
        const QString key = editor->documentKey();
        auto* name = child<QLineEdit>(editor, "txtCustomer");
        name->setText("Ann Lee");
        // The name box shows the name while its held value carries the customer's internal ID,
        // which the save stores.
        UnsavedChangesOwner::setHeldValue(name, customer);
        editor->processMenuCommand("Save");
        f.closeAnswering(editor, false);
        // The customer's addresses change after the save; the reopened quotation must still show
        // the old ones, so the addresses come from the quotation itself.
        f.db.exec("UPDATE tblCustomer SET BAAddress1 = '1 New Road', SAAddress1 = 'Pier 9'");

        editor = f.open("Edit", key);
        QCOMPARE(child<QPlainTextEdit>(editor, "txtBillingAddress")->toPlainText(),
                 QString("12 High Street\n, Leeds, LS1 4AB, UK"));
        // The shipping address has only its first line, so nothing follows the line break.
        QCOMPARE(child<QPlainTextEdit>(editor, "txtShippingAddress")->toPlainText(),
                 QString("Dock 4\n"));
    }

    void lineGridNarrowsAtItsThreshold_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("width");
        // The invoice narrows when its rows no longer fit the grid, the
        // quotation from its eleventh line.
        QTest::newRow("invoice, rows that fit") << "invoice" << -1 << 170;
        // The Product ID column is 16 pixels narrower once there are more lines than rows that
        // fit.
        QTest::newRow("invoice, one row more") << "invoice" << 0 << 154;
        QTest::newRow("quotation, ten lines") << "quotation" << 10 << 170;
        QTest::newRow("quotation, eleven lines") << "quotation" << 11 << 154;
    }
    void lineGridNarrowsAtItsThreshold()
    {
        QFETCH(QString, kind);
        QFETCH(int, lines);
        Fixture f(kind);
        DocumentEditor* editor = f.open("AddNew");
        auto* grid = child<QTableView>(editor, QStringLiteral("dgd%1ProductList").arg(f.kind.name));
        // Each row is taken as 16 pixels, with 2 rows kept back. Example: a grid 200 high gives
        // 200 / 16 - 2 = 10.
        const int fitting = grid->height() / 16 - 2;
        // At least eight lines show at the designed size.
        QVERIFY2(fitting >= 8, qPrintable(QString::number(fitting)));
        if (lines <= 0)
            lines = fitting + 1 + lines;
        for (int i = 0; i < lines; ++i)
            f.addLine(editor, f.addProduct(QStringLiteral("P%1").arg(i, 2, 10, QChar('0'))));
        // The lines show again once the rate reaches them.
        typeInto(child<QLineEdit>(editor, "txtProductUniversalDiscountRate"), "1");
        QHeaderView* header = grid->horizontalHeader();
        QStringList captions;
        int productId = -1;
        // Only visible columns are collected, and the Product ID column's index is kept for the
        // width check.
        for (int column = 0; column < header->count(); ++column) {
            if (grid->isColumnHidden(column))
                continue;
            const QString caption = grid->model()->headerData(column, Qt::Horizontal).toString();
            captions << caption;
            if (caption == QLatin1String("Product ID"))
                productId = column;
        }
        // Exactly six columns must show, in this order.
        QCOMPARE(captions, QStringList({"Product ID", "Product Brief Description", "Unit Price",
                                        "Discount (%)", "Tax (%)", "Quantity"}));
        QTEST(grid->columnWidth(productId), "width");
    }

    // Every cell's text starts at the cell's left, numbers too, as painted.
    void lineCellsAlignLeft_data() { addKinds(); }
    void lineCellsAlignLeft()
    {
        QFETCH(QString, kind);
        Fixture f(kind);
        DocumentEditor* editor = f.open("AddNew");
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        f.addLine(editor, f.addProduct(QStringLiteral("A")));
        // The lines show again once the rate reaches them.
        typeInto(child<QLineEdit>(editor, "txtProductUniversalDiscountRate"), "1");
        auto* grid = child<QTableView>(editor, QStringLiteral("dgd%1ProductList").arg(f.kind.name));
        // With the selection cleared, no highlighted row paints dark, so only text counts as ink.
        grid->selectionModel()->clear();
        const QImage shot = grid->viewport()->grab().toImage();
        int checked = 0;
        for (int column = 0; column < grid->model()->columnCount(); ++column) {
            if (grid->isColumnHidden(column))
                continue;
            const QRect cell = grid->visualRect(grid->model()->index(0, column));
            // first and last are the leftmost and rightmost x of any pixel darker than gray 128 in
            // the cell; -1 means no ink.
            int first = -1, last = -1;
            for (int x = cell.left(); x <= cell.right(); ++x) {
                for (int y = cell.top(); y <= cell.bottom(); ++y) {
                    if (qGray(shot.pixel(x, y)) >= 128)
                        continue;
                    if (first < 0)
                        first = x;
                    last = x;
                }
            }
            const QString caption = grid->model()->headerData(column, Qt::Horizontal).toString();
            QVERIFY2(first >= 0, qPrintable(caption));
            // Text counts as left-aligned when the gap on the left is smaller than the gap on the
            // right. Example: cell 100..199 with ink 104..150 gives 4 < 49.
            QVERIFY2(first - cell.left() < cell.right() - last,
                     qPrintable(QStringLiteral("%1: ink from %2 to %3 in %4..%5")
                                    .arg(caption)
                                    .arg(first)
                                    .arg(last)
                                    .arg(cell.left())
                                    .arg(cell.right())));
            ++checked;
        }
        // All six visible columns were checked.
        QCOMPARE(checked, 6);
    }

    void gridKeysMoveEditAndDelete_data() { addKinds(); }
    void gridKeysMoveEditAndDelete()
    {
        QFETCH(QString, kind);
        Fixture f(kind);
        DocumentEditor* editor = f.open("AddNew");
        for (const char* id : {"A", "B", "C"})
            f.addLine(editor, f.addProduct(QString::fromLatin1(id)));
        auto* grid = child<QTableView>(editor, QStringLiteral("dgd%1ProductList").arg(f.kind.name));
        typeInto(child<QLineEdit>(editor, "txtProductUniversalDiscountRate"), "1");
        grid->setFocus();
        // Gives the first selected row, or -1 when no row is selected.
        const auto selected = [grid] {
            const auto rows = grid->selectionModel()->selectedRows();
            return rows.isEmpty() ? -1 : rows.first().row();
        };
        // End selects the last of the three rows, and Down there stays on it; Home and Up act the
        // same at the top.
        QTest::keyClick(grid, Qt::Key_End);
        QCOMPARE(selected(), 2);
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(selected(), 2);
        QTest::keyClick(grid, Qt::Key_Home);
        QCOMPARE(selected(), 0);
        QTest::keyClick(grid, Qt::Key_Up);
        QCOMPARE(selected(), 0);
        // Down moves to row 1, line B, and Delete removes it without any message.
        QTest::keyClick(grid, Qt::Key_Down);
        QTest::keyClick(grid, Qt::Key_Delete);
        // The remaining product IDs are sorted before joining, so the check does not depend on
        // table order.
        QCOMPARE(f.db.scalar(QStringLiteral("SELECT GROUP_CONCAT(ProductID, '/') FROM (SELECT "
                                            "ProductID FROM %1 ORDER BY ProductID)")
                                 .arg(f.kind.linesTable))
                     .toString(),
                 QString("A/C"));
        QVERIFY(f.messages.log.isEmpty());
    }

    // The window as a user meets it: on the screen, every caption whole, one
    // access key per control, a name for every control.
    void windowFitsAndSpeaks_data() { addKinds(); }
    void windowFitsAndSpeaks()
    {
        QFETCH(QString, kind);
        Fixture f(kind);
        DocumentEditor* editor = f.open("AddNew");
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        // With its title bar and borders the window fits a 1024x768 screen,
        // and it is placed on the screen it opens on when that is as large.
        const QSize smallest = editor->minimumSizeHint();
        // 16 pixels of width and 48 of height are kept for borders and title bar.
        QVERIFY2(smallest.width() <= 1024 - 16 && smallest.height() <= 768 - 48,
                 qPrintable(QStringLiteral("%1x%2").arg(smallest.width()).arg(smallest.height())));
        const QRect screen = editor->screen()->availableGeometry();
        const QRect frame = editor->frameGeometry();
        // Only on a screen at least 1024x768 must the whole frame lie inside the available area.
        if (screen.width() >= 1024 && screen.height() >= 768)
            QVERIFY(screen.contains(frame));
        // On a smaller screen, one that the window outgrows, it starts at the screen's edge.
        if (frame.width() > screen.width())
            QCOMPARE(frame.left(), screen.left());
        if (frame.height() > screen.height())
            QCOMPARE(frame.top(), screen.top());

        const QStringList clashes = AccessKeyClashes::of(editor);
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QLatin1Char('\n'))));
        for (QLabel* label : editor->findChildren<QLabel*>()) {
            // Hidden, empty and word-wrapped labels are skipped; every other label must be at
            // least as wide as its size hint.
            if (!label->isVisibleTo(editor) || label->text().isEmpty() || label->wordWrap())
                continue;
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
        }
        for (QComboBox* box : editor->findChildren<QComboBox*>()) {
            if (!box->isVisibleTo(editor))
                continue;
            // An editable combo box has its line edit's width for text; otherwise 24 pixels are
            // taken off the box's width.
            const int room = box->isEditable() ? box->lineEdit()->width() : box->width() - 24;
            QVERIFY2(box->fontMetrics().horizontalAdvance(box->currentText()) <= room,
                     qPrintable(box->objectName() + QLatin1Char(' ') + box->currentText()));
        }
        // Nothing of the tool bar hides behind its overflow arrow.
        auto* bar = child<QToolBar>(editor, "ctbToolBar");
        for (QAction* action : bar->actions()) {
            if (QWidget* w = bar->widgetForAction(action))
                QVERIFY2(w->isVisible(), qPrintable(action->toolTip()));
        }
        // Inputs are line edits, combo boxes, buttons, plain text edits and tables. A combo box's
        // own children and Qt's "qt_" internals are skipped.
        for (QWidget* w : editor->findChildren<QWidget*>()) {
            const bool input = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                               qobject_cast<QAbstractButton*>(w) ||
                               qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTableView*>(w);
            if (!input || !w->isVisibleTo(editor) || qobject_cast<QComboBox*>(w->parentWidget()) ||
                w->objectName().startsWith(QLatin1String("qt_")))
                continue;
            const auto* button = qobject_cast<QAbstractButton*>(w);
            // A button with no accessible name is named by its text without the access key; the
            // rest by spokenCaption.
            const QString name = w->accessibleName().isEmpty() && button
                                     ? withoutAccessKey(button->text())
                                     : spokenCaption(w);
            // A name that is empty or starts with "txt" or "cbo" looks like an object name, so it
            // fails.
            QVERIFY2(!name.trimmed().isEmpty() && !name.startsWith(QLatin1String("txt")) &&
                         !name.startsWith(QLatin1String("cbo")),
                     qPrintable(w->objectName() + QLatin1Char(' ') +
                                QString::fromLatin1(w->metaObject()->className())));
        }
        // Named as the user sees them, a literal "&" too; the tool tip stays
        // the description.
        const auto spoken = [editor](const char* name, QAccessible::Text text) {
            QWidget* w = child<QWidget>(editor, QString::fromLatin1(name));
            return QAccessible::queryAccessibleInterface(w)->text(text);
        };
        // The name keeps a literal "&" as the user reads it.
        QCOMPARE(spoken("txtFreightCost", QAccessible::Name), QString("Shp & Handling"));
        QCOMPARE(spoken("cmdSelectProduct", QAccessible::Name), QString("Add Item..."));
        QCOMPARE(spoken("cmdSelectProduct", QAccessible::Description),
                 "Add product item to " + kind);
        QCOMPARE(spoken("cmdCustomer", QAccessible::Name), QString("Customer..."));
        QCOMPARE(spoken("cmdSalesPerson", QAccessible::Name), QString("Salesperson..."));
        // Only the quotation's delete button ends in "...".
        QCOMPARE(spoken("cmdDeleteProduct", QAccessible::Name),
                 kind == "invoice" ? QString("Delete Item") : QString("Delete Item..."));
    }

    // The line buttons carry their own access keys, kept when a layout
    // retitles the window's labels, and pressing them acts on the lines.
    void lineButtonsAnswerTheirAccessKeys_data() { addKinds(); }
    void lineButtonsAnswerTheirAccessKeys()
    {
        QFETCH(QString, kind);
        Fixture f(kind);
        // A layout whose shipping caption holds an "&".
        QSqlQuery layouts(f.db.options());
        const QString table = LayoutTableName(f.kind.layoutKind);
        // Rows of the alphabetically first layout are copied to a temporary table, renamed
        // "Ampersand", given a shipping caption with "&", and inserted back. Each %1 becomes the
        // layout table's name.
        for (const char* sql : {"CREATE TEMP TABLE copied AS SELECT * FROM %1 WHERE LayoutName = "
                                "(SELECT MIN(LayoutName) FROM %1)",
                                "UPDATE copied SET LayoutName = 'Ampersand'",
                                "UPDATE copied SET DataFieldPrintOutName = 'Ship & Via:' "
                                "WHERE DataFieldInternalName = 'lblShippingMethod'",
                                "INSERT INTO %1 SELECT * FROM copied"})
            QVERIFY2(layouts.exec(QString::fromLatin1(sql).replace("%1", table)),
                     qPrintable(layouts.lastError().text()));

        DocumentEditor* editor = f.open("AddNew");
        f.addLine(editor, f.addProduct("A"));
        f.addLine(editor, f.addProduct("B"));
        typeInto(child<QLineEdit>(editor, "txtProductUniversalDiscountRate"), "1");
        auto* names = child<QComboBox>(editor, "cboPrintLayoutName");
        names->setCurrentIndex(names->findText("Ampersand"));
        // activated is emitted by hand, since setCurrentIndex alone does not emit it and the
        // editor applies a layout on that signal.
        emit names->activated(names->currentIndex());
        QCOMPARE(withoutAccessKey(child<QLabel>(editor, "lblShippingMethod")->text()),
                 QString("Ship & Via:"));
        // The button captions keep their keys A, E and L after the layout retitles the labels.
        QCOMPARE(child<QPushButton>(editor, "cmdSelectProduct")->text(), QString("&Add Item..."));
        QCOMPARE(child<QPushButton>(editor, "cmdEditProduct")->text(), QString("&Edit Item..."));
        QCOMPARE(child<QPushButton>(editor, "cmdDeleteProduct")->text(),
                 kind == "invoice" ? QString("De&lete Item") : QString("De&lete Item..."));
        const QStringList clashes = AccessKeyClashes::of(editor);
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QLatin1Char('\n'))));

        // closer.closed lists, in order, the names of the modal windows it closed.
        ModalWindowCloser closer;
        editor->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(editor));
        // The key goes where the keyboard is, the window itself when no control has it.
        const auto press = [editor](Qt::Key key) {
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : editor, key, Qt::AltModifier);
        };
        // A button clicks a moment after its key, as it shows itself pressed.
        press(Qt::Key_A);
        // Alt+A opened the kind's picker window, which the closer closed.
        QTRY_COMPARE(closer.closed, QStringList{f.kind.pickerWindow});
        auto* grid = child<QTableView>(editor, QStringLiteral("dgd%1ProductList").arg(f.kind.name));
        // Back in the editor, as the window system brings the user there.
        editor->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(editor));
        grid->setFocus();
        // Home selects the first line, A, for the edit and the delete that follow.
        QTest::keyClick(grid, Qt::Key_Home);
        press(Qt::Key_E);
        // Alt+E opened the line editor window for the selected line.
        QTRY_COMPARE(closer.closed, (QStringList{f.kind.pickerWindow, f.kind.lineEditorWindow}));
        editor->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(editor));
        // Alt+L deletes line A, leaving only B.
        press(Qt::Key_L);
        QTRY_COMPARE(
            f.db.scalar(
                    QStringLiteral("SELECT GROUP_CONCAT(ProductID) FROM %1").arg(f.kind.linesTable))
                .toString(),
            QString("B"));
        QVERIFY(f.messages.log.isEmpty());
    }

    // The product picker, which stays open for one product after another, has its
    // search selected after each addition: the next description typed, as the user
    // goes on from the last, replaces the last search.
    void pickerIsReadyForTheNextProduct_data() { addKinds(); }
    void pickerIsReadyForTheNextProduct()
    {
        QFETCH(QString, kind);
        Fixture f(kind);
        f.addProduct("Copy paper");
        f.addProduct("Desk lamp");
        f.addProduct("Desk chair");
        DocumentEditor* editor = f.open("AddNew");
        editor->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(editor));

        QStringList searches;
        // The zero timer fires inside the picker's modal loop, which the click on the add button
        // starts.
        QTimer::singleShot(0, editor, [&searches] {
            QPointer<PickerWindow> picker =
                qobject_cast<PickerWindow*>(QApplication::activeModalWidget());
            // QVERIFY returns only from this inner lambda, so after a failure the code below still
            // runs and closes the picker.
            const auto use = [&] {
                QVERIFY(picker);
                QVERIFY(QTest::qWaitForWindowActive(picker));
                auto* add = picker->findChild<QPushButton*>("cmdSelect");
                for (const char* typed : {"Copy", "lamp"}) {
                    // Keys go to whatever has focus, so the test also checks that focus sits in
                    // the search box.
                    QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(typed));
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                    // The search text is recorded after Return; "lamp" replacing "Copy", not
                    // appending to it, shows the text was selected.
                    searches << picker->searchBox()->text();
                    QTest::mouseClick(add, Qt::LeftButton);
                    // After each Add the search box must get focus back.
                    QTRY_VERIFY(picker->searchBox()->hasFocus());
                }
                QTest::mouseClick(picker->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
            };
            use();
            // A failed step leaves the picker open: it closes, so that the test ends.
            if (picker && picker->isVisible())
                picker->reject();
        });
        QTest::mouseClick(child<QPushButton>(editor, "cmdSelectProduct"), Qt::LeftButton);
        // The test goes on once no modal window is left.
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(searches, (QStringList{"Copy", "lamp"}));
        QCOMPARE(shownLines(editor), (QStringList{"Copy paper", "Desk lamp"}));
        QVERIFY(f.messages.log.isEmpty());
    }

    // A new document's proposed number has the cursor with its whole text selected, after
    // Save and New as in a window opened new: what the user types replaces it.
    void typingReplacesTheProposedNumber_data() { addKinds(); }
    void typingReplacesTheProposedNumber()
    {
        QFETCH(QString, kind);
        Fixture f(kind);
        DocumentEditor* editor = f.open("AddNew");
        editor->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(editor));
        auto* id = child<QLineEdit>(editor, QStringLiteral("txt") + f.kind.idField);
        // Succeeds only if the ID box has focus, holds text, has all of it selected, and typing
        // leaves just the typed text.
        const auto typedOver = [id](const QString& text) {
            if (QApplication::focusWidget() != id || id->text().isEmpty() ||
                id->selectedText() != id->text())
                return false;
            QTest::keyClicks(id, text);
            return id->text() == text;
        };

        QVERIFY(typedOver(QStringLiteral("D9001")));
        editor->processMenuCommand("Save and New");
        // Save and New proposes the number after the one just saved: D9001 gives D9002.
        QCOMPARE(id->text(), QStringLiteral("D9002"));
        QVERIFY2(typedOver(QStringLiteral("X")), qPrintable(id->text()));
        QVERIFY(f.messages.log.isEmpty());
    }

    // Lines print, preview and export in the order the editor shows them: by
    // brief description, and lines of one description by product, whatever
    // order they were added in and the table keeps them in, after every save,
    // a close without saving (which puts the saved lines back) and a restart.
    // An invoice goes out alike as purchase order and delivery note.
    void linesGoOutInTheOrderShown_data() { addKinds(); }
    void linesGoOutInTheOrderShown()
    {
        QFETCH(QString, kind);
        Fixture f(kind);
        QStringList products;
        for (const auto& [id, description] :
             {std::pair{"ZW1", "Widget"}, std::pair{"ZB2", "Bolt"}, std::pair{"ZB3", "Bolt"}}) {
            // Products are inserted directly, two of them sharing the description "Bolt".
            QVERIFY(f.db.exec("INSERT INTO tblProduct (ProductID, BriefDescription, UnitPrice, "
                              "Quantity) VALUES (?, ?, 10, 100)",
                              {id, description}));
            // Each product's row ID is kept, as the editor adds lines by that value.
            products << f.db.scalar("SELECT last_insert_rowid()").toString();
        }
        // Bolts come before Widget by description, and ZB2 before ZB3 by product.
        const QStringList shown = {"ZB2", "ZB3", "ZW1"};
        QList<LayoutKind> layouts = {f.kind.layoutKind};
        // A kind with a deposit is also exported under the purchase order and delivery note
        // layouts.
        if (f.kind.hasDeposit)
            layouts << LayoutKind::PurchaseOrder << LayoutKind::DeliveryNote;

        DocumentEditor* editor = f.open("AddNew");
        const QString key = editor->documentKey();
        // Lines are added as ZB3, ZW1, ZB2, an order unlike the one shown.
        for (const int product : {2, 0, 1})
            f.addLine(editor, products.at(product));
        editor->processMenuCommand("Save");
        for (const LayoutKind layout : layouts)
            QCOMPARE(exportedLines(f, key, layout, shown), shown);
        f.closeAnswering(editor, false);

        // Three passes: reopened after closing without saving, saved again, and after a restart.
        for (const char* step : {"reopened", "saved again", "restarted"}) {
            if (qstrcmp(step, "restarted") == 0)
                QVERIFY(restart(f));
            editor = f.open("Edit", key);
            QVERIFY2(shownLines(editor) == shown, step);
            if (qstrcmp(step, "saved again") == 0)
                editor->processMenuCommand("Save");
            for (const LayoutKind layout : layouts)
                QVERIFY2(exportedLines(f, key, layout, shown) == shown, step);
            f.closeAnswering(editor, false);
        }
        // The scripted message service must not report that it ran dry.
        QVERIFY(!f.messages.ranDry());
    }
};

ZAP_TEST_MAIN(tst_DocumentEditors)
#include "tst_DocumentEditors.moc"
