// Keys typed through the X server into the program's popups (choice lists, the completion of a
// file name, the calendar) act there and nowhere else.

#include "AppGlobals.h"
#include "DateBoxes.h"
#include "ListWindow.h"
#include "OptionsRecord.h"
#include "ProgramOnX.h"
#include "ProgramState.h"
#include "ProgramTestMain.h"
#include "ScriptedMessageService.h"
#include "StoredRecords.h"
#include "WindowRegistry.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace {

// True only while the box exists and its popup view is shown. A null pointer, left when the window
// and its box have gone, counts as a closed list, so the steps waiting for "list closed" also end
// when the window vanished.
bool listOpen(const QComboBox* box)
{
    return box && box->view()->isVisible();
}

} // namespace

// Each slot drives the running program through keys sent by the X server (`keys`), with a
// UserSteps chain that waits for each state in turn before acting. The program's windows stay
// modal while the test's own steps go on.
class tst_PopupKeys : public ProgramOnX
{
    Q_OBJECT

private slots:
    // When the program fails to start, the slot returns at once. The one customer stored here, Ann
    // Lee, is the one the customer picker's current row is expected to hold in
    // pickerSelectByEnter.
    void initTestCase()
    {
        if (!startProgram())
            return;
        QVERIFY(!storeCustomer("C1", "Ann", "Lee").isEmpty());
    }

    void choiceListKeys_data()
    {
        // Each row names the menu command that opens the window, that window's class name and the
        // choice box's object name. It also gives the key that opens the list, the key that closes
        // it, and whether that closing key takes the entry reached with Down.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("closing");
        QTest::addColumn<bool>("chooses");
        // Three rows share the settings box and differ only in their keys: Return (chooses) is
        // compared with Escape and a second F4 (both leave the box as it was).
        QTest::newRow("settings: F4, Down, Enter") << "Options"
                                                   << "frmOptions"
                                                   << "cboDefaultScreenAfterSplash"
                                                   << "F4"
                                                   << "Return" << true;
        QTest::newRow("settings: Alt+Down, Down, Esc") << "Options"
                                                       << "frmOptions"
                                                       << "cboDefaultScreenAfterSplash"
                                                       << "alt+Down"
                                                       << "Escape" << false;
        QTest::newRow("settings: F4, Down, F4") << "Options"
                                                << "frmOptions"
                                                << "cboDefaultScreenAfterSplash"
                                                << "F4"
                                                << "F4" << false;
        // The other two windows also have a default button, so a Return that leaked out of the
        // list would press it.
        QTest::newRow("advanced search: F4, Down, Enter") << "Advanced Search"
                                                          << "frmInvoiceSearch"
                                                          << "cboSubTotalQueryOperator"
                                                          << "F4"
                                                          << "Return" << true;
        QTest::newRow("import wizard: Alt+Down, Down, Enter") << "Import Data Entry"
                                                              << "frmImportWizard1"
                                                              << "cboImportWizardDataTable"
                                                              << "alt+Down"
                                                              << "Return" << true;
    }
    // The list of a choice box in a window with a default button, opened, an entry reached
    // with Down and the list closed: Enter chooses the entry, Esc and F4 leave the box as it
    // was, and the window stays as it is, the focus in the box, where Down chooses the next
    // entry. The window is then closed without a change.
    void choiceListKeys()
    {
        QFETCH(QString, command);
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, opening);
        QFETCH(QString, closing);
        QFETCH(bool, chooses);
        ListWindow* list = showList(QStringLiteral("invoice"));
        QVERIFY(list);
        // Kept so that the end can check the setting is unchanged: the window is closed without
        // saving, so whatever the box showed must not reach OptionsRecord.
        const QString startList = OptionsRecord.DefaultScreenAfterSplash;
        QPointer<QWidget> dialog;
        QPointer<QComboBox> choice;
        QString before;
        // The list's current entry when it opened; "entry reached" waits until Down has moved it
        // to another valid entry.
        QPersistentModelIndex opened;
        QString reached;
        QString after;
        // Set once the list has closed: Return or Escape in the list must not close the window or
        // press its default button.
        bool upAfterList = false;

        // Steps run in order, each action after its condition holds; inWindow waits for the named
        // window. When run returns false, the test fails with the text it leaves in stuck.
        UserSteps steps;
        steps
            .when(
                QStringLiteral("start"), [] { return true; }, [&] { chooseLater(list, command); })
            .inWindow(window,
                      [&](QWidget* w) {
                          dialog = w;
                          // Only the options window has this tab widget, and its box is on the
                          // second tab (index 1); in the other windows findChild gives null and
                          // the tab is left alone.
                          if (auto* tabs = w->findChild<QTabWidget*>(QStringLiteral("tbsOptions")))
                              tabs->setCurrentIndex(1);
                          choice = w->findChild<QComboBox*>(box);
                          choice->setFocus();
                          // What Escape and F4 must leave the box showing.
                          before = choice->currentText();
                          keys.tap(opening);
                      })
            .when(
                QStringLiteral("list open"), [&] { return listOpen(choice); },
                [&] {
                    // Read before Down is sent, so the next condition can tell the move from the
                    // opening state.
                    opened = choice->view()->currentIndex();
                    keys.tap(QStringLiteral("Down"));
                })
            .when(
                QStringLiteral("entry reached"),
                [&] {
                    const QModelIndex current = choice->view()->currentIndex();
                    return current.isValid() && current != opened;
                },
                [&] {
                    // The entry under the list's cursor: what Return should make the box's current
                    // text.
                    reached = choice->view()->currentIndex().data().toString();
                    keys.tap(closing);
                })
            .when(
                QStringLiteral("list closed"), [&] { return !listOpen(choice); },
                [&] {
                    // Checked right after the list closed and before any other key, so the closing
                    // key alone decides it.
                    upAfterList = dialog && dialog->isVisible();
                    // The box may have gone with its window; an empty string then fails the
                    // comparison below.
                    after = choice ? choice->currentText() : QString();
                    // Down on the closed box changes its current entry, which proves the focus
                    // stayed in the box rather than moving elsewhere.
                    keys.tap(QStringLiteral("Down"));
                })
            .when(
                QStringLiteral("Down on the box, or the window gone"),
                [&] { return !dialog || !dialog->isVisible() || choice->currentText() != after; },
                [&] {
                    // Closed without OK, so the settings must stay as they were.
                    if (dialog)
                        dialog->close();
                })
            .when(QStringLiteral("window closed"), [&] { return !dialog || !dialog->isVisible(); });
        QString stuck;
        QVERIFY2(steps.run(&stuck), qPrintable(stuck));

        QVERIFY(upAfterList);
        // For the F4, Down, Return row, after must equal reached. For the Escape and F4 rows it
        // must equal before, the text from before the list opened.
        QCOMPARE(after, chooses ? reached : before);
        QCOMPARE(OptionsRecord.DefaultScreenAfterSplash, startList);
        // The installed message service is taken to be the scripted one, whose log keeps every
        // message the program showed. An empty log means none was shown; otherwise the first
        // message's text is printed.
        const auto& messages = static_cast<ScriptedMessageService&>(MessageService::instance());
        QVERIFY2(messages.log.isEmpty(), qPrintable(messages.log.value(0).text));
    }

    // The list's entry reached and Enter typed, Tab typed at once after it: the list closes
    // with the entry chosen, and Tab, typed after the list closed, moves on in the window.
    void keysTypedAfterTheListClosed()
    {
        ListWindow* list = showList(QStringLiteral("customer"));
        QVERIFY(list);
        QPointer<QWidget> dialog;
        QPointer<QComboBox> choice;
        QString reached;
        QString chosen;
        // Set only if, after the keys, the focus sits in a widget of the same options window.
        bool focusInWindow = false;

        UserSteps steps;
        steps
            .when(
                QStringLiteral("start"), [] { return true; },
                [&] { chooseLater(list, QStringLiteral("Options")); })
            .inWindow(
                QStringLiteral("frmOptions"),
                [&](QWidget* w) {
                    dialog = w;
                    w->findChild<QTabWidget*>(QStringLiteral("tbsOptions"))->setCurrentIndex(1);
                    choice =
                        w->findChild<QComboBox*>(QStringLiteral("cboDefaultScreenAfterSplash"));
                    choice->setFocus();
                    keys.tap(QStringLiteral("F4"));
                })
            .when(
                QStringLiteral("list open, with the keyboard"),
                [&] {
                    // Also waits for the popup's window to hold the keyboard, so the three keys
                    // sent together reach the list and not the box behind it.
                    return listOpen(choice) && QGuiApplication::focusWindow() ==
                                                   choice->view()->window()->windowHandle();
                },
                [&] {
                    // The entry after the current one, which Down should reach. The modulo keeps
                    // the index in range: with four entries and the current one at 1, it gives
                    // entry 2.
                    reached = choice->itemText((choice->currentIndex() + 1) % choice->count());
                    // Sent in one tap, so Tab follows Return while the list is still closing; it
                    // must act in the window, not be lost or reach the list.
                    keys.tap(QStringLiteral("Down Return Tab"));
                })
            .when(
                QStringLiteral("focus moved on"),
                [&] {
                    // The list is closed and the focus is on some widget other than the choice
                    // box, that is, Tab has moved it.
                    return !listOpen(choice) && QApplication::focusWidget() &&
                           QApplication::focusWidget() != choice;
                },
                [&] {
                    // The condition above guarantees a focus widget, so window() is called on a
                    // valid pointer.
                    focusInWindow = dialog && dialog->isVisible() &&
                                    QApplication::focusWidget()->window() == dialog;
                    chosen = choice ? choice->currentText() : QString();
                    if (dialog)
                        dialog->close();
                })
            .when(QStringLiteral("window closed"), [&] { return !dialog || !dialog->isVisible(); });
        QString stuck;
        QVERIFY2(steps.run(&stuck), qPrintable(stuck));

        QVERIFY(focusInWindow);
        QCOMPARE(chosen, reached);
    }

    // The layout editor's Object list: Enter in the opened list chooses the object and leaves
    // the focus in the list; Enter then goes to the object, and Right moves it.
    void layoutEditorObjectList()
    {
        ListWindow* list = showList(QStringLiteral("invoice"));
        QVERIFY(list);
        QPointer<QWidget> editor;
        QPointer<QComboBox> objects;
        QPointer<QLineEdit> x;
        QString chosenX;
        QString movedX;
        bool stayedInList = false;

        UserSteps steps;
        steps
            .when(
                QStringLiteral("start"), [] { return true; },
                [&] {
                    // Created on a zero timer so the modal editor is shown from the event loop
                    // after this action has returned, letting the later steps run while it is up.
                    QTimer::singleShot(0, [] {
                        QWidget* w = WindowRegistry::create(QStringLiteral("frmLayoutEditor"));
                        // The editor's properties name the options connection, the invoice layout
                        // table and its buffer table. Both print layout names get the default
                        // invoice layout.
                        w->setProperty("mconLayoutTableConnection",
                                       AppGlobals::OptionsConnectionName);
                        w->setProperty("msLayoutTableName", "tblInvoiceLayout");
                        w->setProperty("msLayoutBufferTableName", "tblLayoutBuffer");
                        w->setProperty("msLayoutType", "Invoice");
                        w->setProperty("msPrintLayoutName", OptionsRecord.DefaultInvoiceLayoutName);
                        w->setProperty("msDefautPrintLayoutName",
                                       OptionsRecord.DefaultInvoiceLayoutName);
                        ShowModalWindow(w);
                    });
                })
            .inWindow(QStringLiteral("frmLayoutEditor"),
                      [&](QWidget* w) {
                          editor = w;
                          objects = w->findChild<QComboBox*>(QStringLiteral("cboControlName"));
                          x = w->findChild<QLineEdit*>(QStringLiteral("txtXCo"));
                          // Alt+O is expected to put the focus on the Object list
                          // (cboControlName), and F4 then opens that list.
                          keys.tap(QStringLiteral("alt+o F4"));
                      })
            .when(
                QStringLiteral("list open"), [&] { return listOpen(objects); },
                [&] { keys.tap(QStringLiteral("Down Down Return")); })
            .when(
                QStringLiteral("object chosen"),
                [&] { return !listOpen(objects) && (!x || !x->text().isEmpty()); },
                [&] {
                    stayedInList = objects && QApplication::focusWidget() == objects;
                    chosenX = x ? x->text() : QString();
                    // The first Return, with the focus still in the list, moves the focus to the
                    // object; Right then moves the object, which changes its X value.
                    keys.tap(QStringLiteral("Return Right"));
                })
            .when(
                QStringLiteral("object moved, or no longer chosen"),
                [&] { return !x || x->text() != chosenX; },
                [&] {
                    movedX = x ? x->text() : QString();
                    if (editor)
                        editor->close();
                })
            .when(QStringLiteral("editor closed"), [&] { return !editor || !editor->isVisible(); });
        QString stuck;
        QVERIFY2(steps.run(&stuck), qPrintable(stuck));

        QVERIFY(stayedInList);
        // Compared as numbers: a move to the right must give a larger X than the one shown when
        // the object was chosen.
        QVERIFY2(movedX.toInt() > chosenX.toInt(), qPrintable(movedX));
    }

    // A file name's completion in a file dialog: Enter on an entry of the completion list puts
    // the name in the box, and the dialog waits for the user's Enter or Open.
    void completionListEnter()
    {
        MessageService::install(nullptr);
        // An empty file whose name starts with the typed prefix, so the completer has an entry to
        // offer. It is removed once the steps have run.
        QFile sample(AppGlobals::defaultDatabaseFolder() + QStringLiteral("cust-2026.csv"));
        QVERIFY(sample.open(QIODevice::WriteOnly));
        sample.close();
        ListWindow* list = showList(QStringLiteral("customer"));
        QVERIFY(list);
        QPointer<QWidget> wizard;
        QPointer<QWidget> files;
        QPointer<QLineEdit> path;
        QPointer<QLineEdit> name;
        QString pathBefore;
        QString pathAfter;
        bool filesUp = false;
        QString named;

        // The completer's popup for the dialog's name box, or null before that box is found or
        // when it has no completer.
        const auto completionList = [&]() -> QAbstractItemView* {
            return name && name->completer() ? name->completer()->popup() : nullptr;
        };
        UserSteps steps;
        steps
            .when(
                QStringLiteral("start"), [] { return true; },
                [&] { chooseLater(list, QStringLiteral("Import Data Entry")); })
            .inWindow(QStringLiteral("frmImportWizard1"),
                      [&](QWidget* w) {
                          wizard = w;
                          path =
                              w->findChild<QLineEdit*>(QStringLiteral("txtImportFilePathAndName"));
                          pathBefore = path->text();
                          w->findChild<QWidget*>(QStringLiteral("cmdBrowseArchivePathAndName"))
                              ->setFocus();
                          // Space presses the focused Browse button, which opens the file dialog.
                          keys.tap(QStringLiteral("space"));
                      })
            .when(
                QStringLiteral("file dialog, its folder listed"),
                [&] {
                    // As a user sees the folder's files before typing a name: the list of names
                    // to complete from is the folder's, read by Qt in the background.
                    auto* w = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                    auto* shown =
                        w ? w->findChild<QAbstractItemView*>(QStringLiteral("listView")) : nullptr;
                    return w && HasTheKeys(w) && shown &&
                           shown->model()->rowCount(shown->rootIndex()) > 0;
                },
                [&] {
                    // The widget names here are those inside Qt's own file dialog; the condition
                    // above already found its listView child, so this dialog is Qt's widget-based
                    // one.
                    files = QApplication::activeModalWidget();
                    name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                    name->setFocus();
                    // Typed, not set, so the completer reacts as it does to a user and shows its
                    // list.
                    keys.type(QStringLiteral("cust"));
                })
            .when(
                QStringLiteral("completion list"),
                [&] { return completionList() && completionList()->isVisible(); },
                [&] { keys.tap(QStringLiteral("Down")); })
            .when(
                QStringLiteral("entry reached"),
                [&] { return completionList() && completionList()->currentIndex().isValid(); },
                [&] { keys.tap(QStringLiteral("Return")); })
            .when(
                QStringLiteral("list closed"),
                [&] { return !completionList() || !completionList()->isVisible(); },
                [&] {
                    // Return on the completion entry must only fill in the name; the dialog has to
                    // stay up, waiting for the user's own Enter or Open.
                    filesUp = files && files->isVisible();
                    named = name ? name->text() : QString();
                    // Escape cancels the dialog, so the wizard's path box must keep the text it
                    // had before Browse.
                    keys.tap(QStringLiteral("Escape"));
                })
            .when(
                QStringLiteral("back in the wizard"),
                [&] { return QApplication::activeModalWidget() == wizard; },
                [&] {
                    pathAfter = path ? path->text() : QString();
                    if (wizard)
                        wizard->close();
                })
            .when(QStringLiteral("wizard closed"), [&] { return !wizard || !wizard->isVisible(); });
        QString stuck;
        QVERIFY2(steps.run(&stuck), qPrintable(stuck));
        sample.remove();

        QVERIFY(filesUp);
        QCOMPARE(named, QStringLiteral("cust-2026.csv"));
        QCOMPARE(pathAfter, pathBefore);
    }

    void calendarEnter_data()
    {
        // Whether Return is tapped once or held, the X server repeating it.
        QTest::addColumn<bool>("held");
        QTest::newRow("Enter") << false;
        QTest::newRow("Enter held") << true;
    }
    // A date box's calendar: Enter chooses the day and closes it, and the search window it is
    // in stays as it is; its default button, Search, is not pressed.
    void calendarEnter()
    {
        QFETCH(bool, held);
        ListWindow* list = showList(QStringLiteral("invoice"));
        QVERIFY(list);
        QPointer<QWidget> search;
        QPointer<QLineEdit> date;
        QString before;
        QString after;
        bool searchUp = false;

        UserSteps steps;
        steps
            .when(
                QStringLiteral("start"), [] { return true; },
                [&] { chooseLater(list, QStringLiteral("Advanced Search")); })
            .inWindow(QStringLiteral("frmInvoiceSearch"),
                      [&](QWidget* w) {
                          search = w;
                          // The first date box found in the search window.
                          date = w->findChild<DateBox*>();
                          date->setFocus();
                          before = date->text();
                          // F4 opens the date box's calendar as a popup, which the next step waits
                          // for.
                          keys.tap(QStringLiteral("F4"));
                      })
            .when(
                QStringLiteral("calendar open"), [] { return QApplication::activePopupWidget(); },
                [&] {
                    // Right moves the calendar one day on, so the day Return chooses differs from
                    // the date shown before.
                    keys.tap(QStringLiteral("Right"));
                    if (held)
                        keys.startHolding(QStringLiteral("Return"), 10);
                    else
                        keys.tap(QStringLiteral("Return"));
                })
            .when(
                QStringLiteral("calendar closed, Enter let go"),
                [&] { return !QApplication::activePopupWidget() && !keys.holding(); },
                [&] {
                    // The search window must still be up: no Return, first or repeated, pressed
                    // its default Search button.
                    searchUp = search && search->isVisible();
                    after = date ? date->text() : QString();
                    if (search)
                        search->close();
                })
            .when(QStringLiteral("window closed"), [&] { return !search || !search->isVisible(); });
        QString stuck;
        QVERIFY2(steps.run(&stuck), qPrintable(stuck));

        QVERIFY(searchUp);
        QVERIFY2(after != before, qPrintable(after));
        const auto& messages = static_cast<ScriptedMessageService&>(MessageService::instance());
        QVERIFY2(messages.log.isEmpty(), qPrintable(messages.log.value(0).text));
    }

    void pickerSelectByEnter_data()
    {
        QTest::addColumn<bool>("held");
        QTest::newRow("Enter") << false;
        QTest::newRow("Enter held") << true;
    }
    // Enter on the customer picker's Select chooses the customer of the current row and closes
    // the picker, once: the editor shows the customer, and no Enter reaches the editor's
    // Customer... button, which opened the picker and has the focus again.
    void pickerSelectByEnter()
    {
        QFETCH(bool, held);
        ListWindow* list = showList(QStringLiteral("invoice"));
        QVERIFY(list);
        QPointer<QWidget> editor =
            openRecordWindow(QStringLiteral("Invoice"), QStringLiteral("AddNew"), QString(), list);
        QVERIFY(editor);
        auto* chosen = editor->findChild<QLineEdit*>(QStringLiteral("txtCustomer"));
        // Counts the picker's appearances; a repeat of Return reaching the Customer... button
        // again would open it a second time.
        int pickerShown = 0;

        UserSteps steps;
        steps
            .when(
                QStringLiteral("start"), [] { return true; },
                [&] {
                    // Return on the focused Customer... button opens the customer picker.
                    editor->findChild<QWidget*>(QStringLiteral("cmdCustomer"))->setFocus();
                    keys.tap(QStringLiteral("Return"));
                })
            .inWindow(
                QStringLiteral("frmInvoiceCustomerSelectionList"),
                [&](QWidget* picker) {
                    ++pickerShown;
                    // The Select button is found by its text, ampersand included, and its match is
                    // taken to exist before it is given the focus.
                    const QList<QPushButton*> buttons = picker->findChildren<QPushButton*>();
                    (*std::find_if(buttons.cbegin(), buttons.cend(), [](const QPushButton* b) {
                        return b->text() == QLatin1String("Se&lect");
                    }))->setFocus();
                    if (held)
                        keys.startHolding(QStringLiteral("Return"), 10);
                    else
                        keys.tap(QStringLiteral("Return"));
                })
            .when(QStringLiteral("Enter let go, the picker closed"),
                  [&] { return !keys.holding() && !QApplication::activeModalWidget(); });
        QString stuck;
        QVERIFY2(steps.run(&stuck), qPrintable(stuck));

        // The customer stored in initTestCase, on the picker's current row.
        QTRY_COMPARE(chosen->text(), QStringLiteral("Ann Lee"));
        QCOMPARE(pickerShown, 1);
        QVERIFY(!QApplication::activeModalWidget());
        // The editor, whose button opened the picker, must have the keyboard back.
        QTRY_COMPARE(QApplication::activeWindow(), editor.data());
        const auto& messages = static_cast<ScriptedMessageService&>(MessageService::instance());
        QVERIFY2(messages.log.isEmpty(), qPrintable(messages.log.value(0).text));
    }
};

ZAP_TEST_MAIN(tst_PopupKeys)
#include "tst_PopupKeys.moc"
