/*
 * Tests the supplier entry window and the supplier list's commands with Qt Test. Each test builds
 * a SupplierFixture, which sets up databases, scripted message boxes and registered windows, and
 * unloads every window when it leaves scope. Free helpers open a frmSupplierEntryModifier through
 * WindowRegistry::create and OpenSupplierEntryModifier, find its line edits by object name, and
 * replay the Save menu command. Shown message boxes are identified by the number whose MessageText
 * matches each text. Yes/no and input answers are queued on the scripted service before the call
 * that asks for them, and results are read back from tblSupplier and tblProduct with direct SQL.
 */
#include "AppGlobals.h"
#include "DataControl.h"
#include "InventoryQuestion.h"
#include "ListCommandRegistry.h"
#include "ListWindow.h"
#include "ListWindows.h"
#include "Messages.h"
#include "OptionsRecord.h"
#include "RecordListCommands.h"
#include "RecordOpeners.h"
#include "ScriptedMessageService.h"
#include "StartUp.h"
#include "SupplierWindows.h"
#include "TestDatabases.h"
#include "WindowRegistry.h"
#include "frmSupplierEntryModifier.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace {

using Kind = ScriptedMessageService::Kind;

// Fresh databases, scripted boxes and the supplier windows; every window is
// gone again when it ends.
struct SupplierFixture
{
    // Declared first, so it exists before the constructor body passes its folder to
    // setProgramFolder, and it is destroyed only after the destructor body has unloaded the
    // windows.
    TestDatabases db;
    // Tests push answers into yesNoAnswers and inputAnswers before the call that asks, and
    // afterwards read log, requests and messageTexts. The destructor uninstalls it with
    // MessageService::install(nullptr).
    ScriptedMessageService& messages = ScriptedMessageService::install();

    // Registers the list and supplier window factories so that WindowRegistry::create and
    // ShowStartList can build them, and fixes the record window position at 300,300.
    SupplierFixture()
    {
        setProgramFolder(db.programFolder());
        RegisterListWindows();
        RegisterSupplierWindows();
        AppGlobals::RecordWindowLeft = 300;
        AppGlobals::RecordWindowTop = 300;
    }
    // Unloads every window still registered, then flushes deferred deletes so the widgets are
    // really gone before the next test builds its own.
    ~SupplierFixture()
    {
        for (QWidget* w : WindowRegistry::loadedWindows())
            WindowRegistry::unload(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Removes the scripted service, so message boxes shown after this fixture ends do not go
        // to it.
        MessageService::install(nullptr);
    }

    // Inserts a supplier with only an ID and a name, then returns its generated
    // SupplierInternalUniqueID as text. The key is found again by SupplierID, so callers pass IDs
    // that are not yet in the table.
    QString addSupplier(const QString& id, const QString& name) const
    {
        db.exec("INSERT INTO tblSupplier (SupplierID, SupplierName) VALUES (?, ?)", {id, name});
        return db
            .scalar("SELECT SupplierInternalUniqueID FROM tblSupplier WHERE SupplierID = ?", {id})
            .toString();
    }

    // BriefDescription repeats the product ID. The supplier key is stored as a number and the name
    // as a copy, so tests can check that editing or deleting the supplier leaves these copies as
    // they were.
    void addProduct(const QString& id, const QString& supplierKey,
                    const QString& supplierName) const
    {
        db.exec("INSERT INTO tblProduct (ProductID, BriefDescription, SupplierInternalUniqueID, "
                "SupplierName) VALUES (?, ?, ?, ?)",
                {id, id, supplierKey.toLongLong(), supplierName});
    }

    // The field name is pasted into the SQL with arg, so it must be a real column name; the key is
    // bound as a 64-bit integer. The result comes back as text.
    QString column(const QString& key, const QString& field) const
    {
        return db
            .scalar(QStringLiteral("SELECT %1 FROM tblSupplier WHERE SupplierInternalUniqueID = ?")
                        .arg(field),
                    {key.toLongLong()})
            .toString();
    }

    int suppliers() const { return db.scalar("SELECT count(*) FROM tblSupplier").toInt(); }

    // Opens the "supplier" start list and returns the first registered frmSupplierList window as a
    // ListWindow. The result is null if none is registered or the cast fails.
    ListWindow* supplierList() const
    {
        ShowStartList(QStringLiteral("supplier"));
        return qobject_cast<ListWindow*>(
            WindowRegistry::windowsNamed(QStringLiteral("frmSupplierList")).value(0));
    }
};

// The action picks the window's mode, as in "SupplierAddNew", "SupplierEdit" or "SupplierCopy".
// The handle names the opening list, with 0 for none, and the final false opens the window
// non-modal. The key defaults to empty because new records need none.
frmSupplierEntryModifier* openWindow(const QString& action, const QString& key = QString(),
                                     int handle = 0)
{
    QWidget* window = WindowRegistry::create(QStringLiteral("frmSupplierEntryModifier"));
    OpenSupplierEntryModifier(key, action, window, handle, false);
    return qobject_cast<frmSupplierEntryModifier*>(window);
}

// Returns null when no line edit has that object name.
QLineEdit* box(const QWidget* window, const QString& name)
{
    return window->findChild<QLineEdit*>(name);
}

// "Save": the menu command, with its result.
bool save(frmSupplierEntryModifier* w)
{
    // A refused save returns at once, leaving the window's mode as it was. SetEditModeAfterSave
    // runs only after a successful save; the tests see it as a new record's window turning to
    // SupplierEdit.
    if (!w->SaveRecord())
        return false;
    w->SetEditModeAfterSave();
    return true;
}

// A window counts as loaded while the registry still gives it a non-zero handle; closed or
// unloaded windows give 0.
bool isLoaded(const QWidget* window)
{
    return WindowRegistry::handleOf(window) != 0;
}

// Tries only the listed numbers and returns the first whose MessageText equals the text; for
// example, the text of MessageText(503) gives "503". Any other text comes back unchanged, so an
// unexpected message still shows up in a failing comparison.
QString messageNumberOf(const QString& text)
{
    for (int n : {143, 501, 502, 503, 504, 505, 506, 507, 508, 509, 512, 513}) {
        if (MessageText(n) == text)
            return QString::number(n);
    }
    return text;
}

// The numbers of the message boxes shown, in order.
QStringList shownNumbers(const ScriptedMessageService& messages)
{
    QStringList numbers;
    for (const QString& text : messages.messageTexts())
        numbers << messageNumberOf(text);
    return numbers;
}

// Scans rows from the top and makes current the first one whose column 1 equals id. If no row
// matches, a failure is recorded for the running test.
void selectListRow(ListWindow* list, const QString& id)
{
    DataControl* rows = list->dataControl();
    for (int r = 0; r < rows->recordCount(); ++r) {
        if (rows->text(r, 1) == id) {
            rows->setCurrentRow(r);
            return;
        }
    }
    QFAIL(qPrintable("no row " + id));
}

} // namespace

class TestSupplierWindow : public QObject
{
    Q_OBJECT

private slots:
    // With S009 already stored, the add window proposes S010. The saved name and ID lose their
    // surrounding blanks, quotes and the apostrophe are stored as typed, and every unset text
    // column is stored as an empty string.
    void newSupplierIsStoredTrimmedWithEmptyTexts()
    {
        SupplierFixture fx;
        fx.addSupplier("S009", "Old");
        frmSupplierEntryModifier* w = openWindow("SupplierAddNew");
        QCOMPARE(w->windowTitle(), QStringLiteral("New Supplier"));
        QCOMPARE(box(w, "txtSupplierID")->text(), QStringLiteral("S010"));
        QVERIFY(box(w, "txtSupplierID")->isEnabled());
        QCOMPARE(box(w, "txtPhone")->maxLength(), 50);
        QCOMPARE(w->findChild<QComboBox*>("cboSalution")->currentText(),
                 QStringLiteral("Please Select"));
        // Six entries, the "Please Select" placeholder among them.
        QCOMPARE(w->findChild<QComboBox*>("cboSalution")->count(), 6);

        box(w, "txtSupplierName")->setText("  O'Brien \"Best\" Tools  ");
        // Both texts are given surrounding blanks on purpose; the stored values checked below are
        // trimmed.
        box(w, "txtSupplierID")->setText(" S010 ");
        QVERIFY(save(w));

        const QString key = w->recordKey();
        QVERIFY(!key.isEmpty());
        QCOMPARE(fx.column(key, "SupplierName"), QStringLiteral("O'Brien \"Best\" Tools"));
        QCOMPARE(fx.column(key, "SupplierID"), QStringLiteral("S010"));
        QCOMPARE(fx.column(key, "ContactSalution"), QStringLiteral("Please Select"));
        // A new supplier is stored as available for selection.
        QCOMPARE(fx.column(key, "AvailableForSelection"), QStringLiteral("1"));
        // The count is 1 only if all fourteen listed text columns hold the empty string; a NULL in
        // any of them would fail the equality and give 0.
        QCOMPARE(fx.db
                     .scalar("SELECT count(*) FROM tblSupplier WHERE SupplierInternalUniqueID = ? "
                             "AND Phone = '' AND Fax = '' AND WebsiteAddress = '' AND "
                             "ContactFirstName = '' AND ContactLastName = '' AND ContactTitle = '' "
                             "AND ContactEmailAddress = '' AND Address1 = '' AND Address2 = '' AND "
                             "Address3 = '' AND City = '' AND Region = '' AND PostalCode = '' AND "
                             "Country = ''",
                             {key.toLongLong()})
                     .toInt(),
                 1);
        // Saved: the window edits the new row, its ID box still open to change.
        QCOMPARE(w->action(), QStringLiteral("SupplierEdit"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Supplier S010"));
        QVERIFY(box(w, "txtSupplierID")->isEnabled());
        QCOMPARE(box(w, "txtSupplierName")->text(), QStringLiteral("O'Brien \"Best\" Tools"));

        // The same ID in another case saves again without the uniqueness refusal.
        box(w, "txtSupplierID")->setText("s010");
        QVERIFY(save(w));
        QCOMPARE(fx.suppliers(), 2);
        // S009 belongs to the other row, so this save is refused with 503, the only message shown
        // in the whole test.
        box(w, "txtSupplierID")->setText("S009");
        QVERIFY(!save(w));
        QCOMPARE(shownNumbers(fx.messages), QStringList{"503"});
    }

    // Editing loads the stored fields into the window, keeps the ID box disabled and trims the
    // country. It leaves the supplier name copied into products as it was, for both the edited
    // supplier and the other one.
    void editLoadsUpdatesAndLeavesTheProductsCopies()
    {
        SupplierFixture fx;
        const QString key = fx.addSupplier("S001", "Acme");
        const QString other = fx.addSupplier("S002", "Beta");
        // Salutation and city are set straight in the table, so the window must read them from the
        // row.
        fx.db.exec("UPDATE tblSupplier SET ContactSalution = 'Dr.', City = 'Lyon' "
                   "WHERE SupplierInternalUniqueID = ?",
                   {key.toLongLong()});
        fx.addProduct("P1", key, "Acme");
        fx.addProduct("P2", other, "Beta");

        frmSupplierEntryModifier* w = openWindow("SupplierEdit", key);
        QCOMPARE(w->windowTitle(), QStringLiteral("Supplier S001"));
        // In edit mode the ID box is disabled, whereas after a new record's first save it stays
        // enabled.
        QVERIFY(!box(w, "txtSupplierID")->isEnabled());
        QCOMPARE(box(w, "txtCity")->text(), QStringLiteral("Lyon"));
        QCOMPARE(w->findChild<QComboBox*>("cboSalution")->currentText(), QStringLiteral("Dr."));

        box(w, "txtSupplierName")->setText("Acme \"Global\"");
        box(w, "txtCountry")->setText(" France ");
        QVERIFY(save(w));
        QCOMPARE(fx.column(key, "SupplierName"), QStringLiteral("Acme \"Global\""));
        QCOMPARE(fx.column(key, "Country"), QStringLiteral("France"));
        QCOMPARE(fx.column(key, "ContactSalution"), QStringLiteral("Dr."));
        QCOMPARE(
            fx.db.scalar("SELECT SupplierName FROM tblProduct WHERE ProductID = 'P1'").toString(),
            QStringLiteral("Acme"));
        QCOMPARE(
            fx.db.scalar("SELECT SupplierName FROM tblProduct WHERE ProductID = 'P2'").toString(),
            QStringLiteral("Beta"));
        QCOMPARE(fx.suppliers(), 2);
    }

    // Each row gives a name, a typed ID and the single message number expected. With both boxes
    // empty only 501 appears, so the name is checked first and stops the save. The last three rows
    // clash with the stored S001 and ärzte-1 only after trimming and case folding, including
    // letters beyond ASCII.
    void checksRefuseTheSave_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("message");
        QTest::newRow("both empty: the name only") << ""
                                                   << ""
                                                   << "501";
        QTest::newRow("name of blanks") << "   "
                                        << "S5"
                                        << "501";
        QTest::newRow("ID empty") << "Acme"
                                  << ""
                                  << "502";
        QTest::newRow("ID of blanks") << "Acme"
                                      << "  "
                                      << "502";
        QTest::newRow("ID in another case") << "Acme"
                                            << "s001"
                                            << "503";
        QTest::newRow("ID with blanks around") << "Acme"
                                               << " S001 "
                                               << "503";
        QTest::newRow("ID beyond ASCII, other case") << "Acme"
                                                     << "ÄRZTE-1"
                                                     << "503";
    }

    // For every row, both suppliers already exist and the add is refused with exactly one message.
    // No row is added, and the window stays in SupplierAddNew.
    void checksRefuseTheSave()
    {
        QFETCH(QString, name);
        QFETCH(QString, id);
        QFETCH(QString, message);
        SupplierFixture fx;
        fx.addSupplier("S001", "Acme");
        fx.addSupplier("ärzte-1", "Doctors");
        frmSupplierEntryModifier* w = openWindow("SupplierAddNew");
        box(w, "txtSupplierName")->setText(name);
        box(w, "txtSupplierID")->setText(id);
        QVERIFY(!save(w));
        QCOMPARE(shownNumbers(fx.messages), QStringList{message});
        QCOMPARE(fx.suppliers(), 2);
        QCOMPARE(w->action(), QStringLiteral("SupplierAddNew"));
    }

    // Copy mode proposes the next ID, S002, and takes the other fields from the source, such as
    // phone 555. It has no key until saved; saving inserts a separate row and leaves the source's
    // ID unchanged.
    void copyInsertsANewRowAndLeavesTheSource()
    {
        SupplierFixture fx;
        const QString source = fx.addSupplier("S001", "Acme");
        fx.db.exec("UPDATE tblSupplier SET Phone = '555' WHERE SupplierInternalUniqueID = ?",
                   {source.toLongLong()});
        frmSupplierEntryModifier* w = openWindow("SupplierCopy", source);
        QCOMPARE(w->windowTitle(), QStringLiteral("New Supplier Copy"));
        QCOMPARE(w->recordKey(), QString());
        QCOMPARE(box(w, "txtSupplierID")->text(), QStringLiteral("S002"));
        QCOMPARE(box(w, "txtPhone")->text(), QStringLiteral("555"));

        // Never saved: no products to show.
        w->toolBarItemChosen("Show Transaction History of this Supplier");
        // Message 513 is the only one shown for the history command on the unsaved copy.
        QCOMPARE(shownNumbers(fx.messages), QStringList{"513"});

        QVERIFY(save(w));
        const QString copy = w->recordKey();
        QVERIFY(copy != source);
        QCOMPARE(fx.column(copy, "Phone"), QStringLiteral("555"));
        QCOMPARE(fx.column(source, "SupplierID"), QStringLiteral("S001"));
        QCOMPARE(fx.suppliers(), 2);
    }

    // The copy window was opened from the list. After a yes answer the window unloads, the table
    // still holds its one row, and the list's current key stays on the source.
    void deletingAnUnsavedCopyTouchesNothing()
    {
        SupplierFixture fx;
        const QString source = fx.addSupplier("S001", "Acme");
        ListWindow* list = fx.supplierList();
        frmSupplierEntryModifier* w = openWindow("SupplierCopy", source, list->handle());
        list->setCurrentKey(source);
        fx.messages.yesNoAnswers << true;
        w->DeleteCurrentRecord();
        QVERIFY(!isLoaded(w));
        QVERIFY(!isLoaded(w));
        QCOMPARE(fx.suppliers(), 1);
        QCOMPARE(list->currentKey(), source);
    }

    // On an empty table the first proposed ID is empty. After SaveAndNewRecord the window is a
    // fresh add: no key, fields cleared, placeholder salutation, and the next ID A8 worked out
    // from the just-saved A7. SaveAndCloseRecord then stores "Beta" under A8 and unloads the
    // window.
    void saveAndNewStartsAFreshSupplier()
    {
        SupplierFixture fx;
        frmSupplierEntryModifier* w = openWindow("SupplierAddNew");
        QCOMPARE(box(w, "txtSupplierID")->text(), QString());
        box(w, "txtSupplierName")->setText("Acme");
        box(w, "txtSupplierID")->setText("A7");
        box(w, "txtCity")->setText("Oslo");
        w->SaveAndNewRecord();
        QCOMPARE(w->action(), QStringLiteral("SupplierAddNew"));
        QCOMPARE(w->recordKey(), QString());
        QCOMPARE(w->windowTitle(), QStringLiteral("New Supplier"));
        QCOMPARE(box(w, "txtSupplierID")->text(), QStringLiteral("A8"));
        QCOMPARE(box(w, "txtCity")->text(), QString());
        QCOMPARE(w->findChild<QComboBox*>("cboSalution")->currentText(),
                 QStringLiteral("Please Select"));
        box(w, "txtSupplierName")->setText("Beta");
        w->SaveAndCloseRecord();
        QCOMPARE(fx.suppliers(), 2);
        QVERIFY(!isLoaded(w));
    }

    // An action outside the known ones gets the title "Supplier Record" and no proposed ID, and
    // its save returns false without inserting.
    void anUnknownModeSavesNothing()
    {
        SupplierFixture fx;
        frmSupplierEntryModifier* w = openWindow("SupplierView");
        QCOMPARE(w->windowTitle(), QStringLiteral("Supplier Record"));
        QCOMPARE(box(w, "txtSupplierID")->text(), QString());
        box(w, "txtSupplierName")->setText("Acme");
        box(w, "txtSupplierID")->setText("S1");
        QVERIFY(!save(w));
        QCOMPARE(fx.suppliers(), 0);
    }

    // A window opened by the list's new-record command keeps the list's handle. After the save,
    // the list's current key and column 0 of its current row hold the new key. After the delete,
    // the current key is empty and the list is back to its one row.
    void insertAndDeletionReportToTheList()
    {
        SupplierFixture fx;
        fx.addSupplier("S001", "Acme");
        ListWindow* list = fx.supplierList();
        QVERIFY(list);
        RecordListCommands("Supplier").newRecord(*list);
        const QList<QWidget*> windows =
            WindowRegistry::windowsNamed(QStringLiteral("frmSupplierEntryModifier"));
        QCOMPARE(windows.size(), 1);
        auto* w = qobject_cast<frmSupplierEntryModifier*>(windows.first());
        QCOMPARE(w->listHandle(), list->handle());

        box(w, "txtSupplierName")->setText("Zeta");
        QVERIFY(save(w));
        const QString key = w->recordKey();
        QCOMPARE(list->currentKey(), key);
        list->activateList();
        QCOMPARE(list->dataControl()->currentText(0), key);

        fx.messages.yesNoAnswers << true;
        w->DeleteCurrentRecord();
        QVERIFY(!isLoaded(w));
        QCOMPARE(list->currentKey(), QString());
        QCOMPARE(list->dataControl()->recordCount(), 1);
        QCOMPARE(fx.suppliers(), 1);
        // The delete's yes/no question uses the text of message 138.
        QCOMPARE(fx.messages.requests(Kind::YesNo).value(0).text, MessageText(138));
    }

    // The opening list is unloaded, and its deferred deletion run, before the save. The save still
    // succeeds and no message of any kind appears, so the gone opener is passed over silently.
    void anOpenerThatHasClosedIsNotTold()
    {
        SupplierFixture fx;
        ListWindow* list = fx.supplierList();
        frmSupplierEntryModifier* w = openWindow("SupplierAddNew", QString(), list->handle());
        WindowRegistry::unload(list);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        box(w, "txtSupplierName")->setText("Acme");
        box(w, "txtSupplierID")->setText("S1");
        QVERIFY(save(w));
        QCOMPARE(fx.suppliers(), 1);
        QVERIFY(fx.messages.log.isEmpty());
    }

    // Closing an edited window asks a yes/no question titled "Save changes", unless the closing
    // option is "Save Immediately".
    void closingAsksTheSaveQuestion()
    {
        SupplierFixture fx;
        const QString key = fx.addSupplier("S001", "Acme");

        // No: the edits go, the window closes.
        frmSupplierEntryModifier* w = openWindow("SupplierEdit", key);
        box(w, "txtSupplierName")->setText("Changed");
        // false answers no to the save question.
        fx.messages.yesNoAnswers << false;
        QVERIFY(w->close());
        QVERIFY(!isLoaded(w));
        QCOMPARE(fx.column(key, "SupplierName"), QStringLiteral("Acme"));
        QCOMPARE(fx.messages.log.last().title, QStringLiteral("Save changes"));

        // Yes, by the title-bar button: saved.
        w = openWindow("SupplierEdit", key);
        box(w, "txtSupplierName")->setText("Changed");
        fx.messages.yesNoAnswers << true;
        QVERIFY(w->close());
        QCOMPARE(fx.column(key, "SupplierName"), QStringLiteral("Changed"));

        // "save immediately" saves without asking.
        OptionsRecord.DefaultActionBeforeClosing = QStringLiteral("Save Immediately");
        fx.messages.clear();
        w = openWindow("SupplierEdit", key);
        box(w, "txtSupplierName")->setText("Again");
        QVERIFY(w->close());
        QVERIFY(fx.messages.log.isEmpty());
        QCOMPARE(fx.column(key, "SupplierName"), QStringLiteral("Again"));
        // The option is program-wide state, so it is cleared for the tests that follow.
        OptionsRecord.DefaultActionBeforeClosing.clear();
    }

    // The empty name makes the save on closing fail with 501. With answers yes then no, close
    // returns false and the window stays visible with its edits. With yes then yes, the window
    // closes without saving, so the second yes drops the edits.
    void aFailedSaveOnClosingKeepsTheEditsUnlessTheUserDropsThem()
    {
        SupplierFixture fx;
        const QString key = fx.addSupplier("S001", "Acme");
        frmSupplierEntryModifier* w = openWindow("SupplierEdit", key);
        box(w, "txtSupplierName")->clear();
        box(w, "txtCity")->setText("Rome");

        fx.messages.yesNoAnswers << true << false;
        QVERIFY(!w->close());
        QVERIFY(isLoaded(w) && w->isVisible());
        QCOMPARE(shownNumbers(fx.messages), QStringList{"501"});
        QCOMPARE(box(w, "txtCity")->text(), QStringLiteral("Rome"));

        fx.messages.yesNoAnswers << true << true;
        QVERIFY(w->close());
        QVERIFY(!isLoaded(w));
        // City reads back empty because the dropped edits never reached the row.
        QCOMPARE(fx.column(key, "City"), QString());

        // "Save and close" with a failing check stays open and asks nothing more.
        w = openWindow("SupplierEdit", key);
        box(w, "txtSupplierName")->clear();
        fx.messages.clear();
        // The failing check leaves the window loaded, and no yes/no question is asked.
        w->SaveAndCloseRecord();
        QVERIFY(isLoaded(w));
        QVERIFY(fx.messages.requests(Kind::YesNo).isEmpty());
    }

    // The row is deleted behind the open window. The save returns false with exactly one message,
    // and no row is recreated.
    void savingARowDeletedElsewhereSaysSo()
    {
        SupplierFixture fx;
        const QString key = fx.addSupplier("S001", "Acme");
        frmSupplierEntryModifier* w = openWindow("SupplierEdit", key);
        fx.db.exec("DELETE FROM tblSupplier");
        box(w, "txtSupplierName")->setText("Acme 2");
        QVERIFY(!save(w));
        QCOMPARE(fx.messages.messageTexts().size(), 1);
        QVERIFY(fx.messages.messageTexts().first().contains("no longer in the database"));
        QCOMPARE(fx.suppliers(), 0);
    }

    // A no answer keeps both the supplier and its window. With "delete immediately" and no answer
    // queued, the row goes and the window closes. The product still holds the old key and name,
    // read back as key + "/Acme".
    void deletingASupplierLeavesItsProducts()
    {
        SupplierFixture fx;
        const QString key = fx.addSupplier("S001", "Acme");
        fx.addProduct("P1", key, "Acme");
        frmSupplierEntryModifier* w = openWindow("SupplierEdit", key);

        fx.messages.yesNoAnswers << false;
        w->DeleteCurrentRecord();
        QVERIFY(isLoaded(w));
        QVERIFY(isLoaded(w));
        QCOMPARE(fx.suppliers(), 1);

        OptionsRecord.DefaultActionForRecordDeletion = QStringLiteral("delete immediately");
        w->DeleteCurrentRecord();
        QVERIFY(!isLoaded(w));
        // Cleared before the checks below, so a failing comparison does not leave the option set
        // for later tests.
        OptionsRecord.DefaultActionForRecordDeletion.clear();
        QCOMPARE(fx.suppliers(), 0);
        QCOMPARE(fx.db
                     .scalar("SELECT SupplierInternalUniqueID || '/' || SupplierName FROM "
                             "tblProduct")
                     .toString(),
                 key + "/Acme");
    }

    // The toolbar's "Save and Close" on the only window leaves no open forms while the main
    // connection stays open. Closing the only window from the menu, answering no to saving, closes
    // the main connection.
    void closeOfTheLastWindowEndsTheProgram()
    {
        SupplierFixture fx;
        frmSupplierEntryModifier* w = openWindow("SupplierAddNew");
        box(w, "txtSupplierName")->setText("Acme");
        box(w, "txtSupplierID")->setText("S1");
        w->toolBarItemChosen("Save and Close");
        QCOMPARE(CountOpenForms(), 0);
        QVERIFY(MainConnection().isOpen());

        w = openWindow("SupplierAddNew");
        fx.messages.yesNoAnswers << false;
        w->menuItemChosen("Close");
        QVERIFY(!MainConnection().isOpen());
        // The program's loop would end now; run it to its end, so that later loops run again.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCOMPARE(QCoreApplication::exec(), 0);
    }

    // With the supplier list still open, the menu's "Save and Close" saves the row and unloads the
    // window, and the main connection stays open.
    void menuCloseLeavesTheProgramWhileOtherWindowsRemain()
    {
        SupplierFixture fx;
        ListWindow* list = fx.supplierList();
        QVERIFY(list);
        frmSupplierEntryModifier* w = openWindow("SupplierAddNew");
        box(w, "txtSupplierName")->setText("Acme");
        box(w, "txtSupplierID")->setText("S1");
        w->menuItemChosen("Save and Close");
        QVERIFY(!isLoaded(w));
        QVERIFY(MainConnection().isOpen());
        QCOMPARE(fx.suppliers(), 1);
    }

    // Passing true opens the window modal, and the call returns the saved key only after the
    // window has closed. The timer fires during that wait and fills in, saves and closes the
    // window. QVERIFY inside the lambda only leaves the lambda.
    void aModalOpenerReadsTheKeyAfterTheWindowClosed()
    {
        SupplierFixture fx;
        QTimer::singleShot(0, [] {
            auto* w = qobject_cast<frmSupplierEntryModifier*>(
                WindowRegistry::windowsNamed(QStringLiteral("frmSupplierEntryModifier")).value(0));
            QVERIFY(w && w->isModal());
            box(w, "txtSupplierName")->setText("Acme");
            box(w, "txtSupplierID")->setText("S1");
            w->SaveAndCloseRecord();
        });
        const QString key = OpenSupplierEntryModifier(
            QString(), "SupplierAddNew",
            WindowRegistry::create(QStringLiteral("frmSupplierEntryModifier")), 0, true);
        QVERIFY(!key.isEmpty());
        QCOMPARE(fx.column(key, "SupplierID"), QStringLiteral("S1"));
    }

    // The check compares the ID box's text, ignoring case and surrounding blanks: the stored s001
    // matches "S001" and " s001". An empty ID matches nothing while the open window shows S001. It
    // does match a new window whose ID box is empty because the table is empty.
    void theOpenRecordCheckComparesTheIdBoxes()
    {
        SupplierFixture fx;
        const QString key = fx.addSupplier("s001", "Acme");
        openWindow("SupplierEdit", key);
        QVERIFY(IsSupplierEntryModifierOpen("S001"));
        QVERIFY(IsSupplierEntryModifierOpen(" s001"));
        QVERIFY(!IsSupplierEntryModifierOpen("S002"));
        QVERIFY(!IsSupplierEntryModifierOpen(""));
        // A new window on an empty table shows no ID.
        fx.db.exec("DELETE FROM tblSupplier");
        openWindow("SupplierAddNew");
        QVERIFY(IsSupplierEntryModifierOpen(""));
        // No product window is open, so the product check stays false even for an empty ID.
        QVERIFY(!IsProductEntryModifierOpen(""));
    }

    // Opening from the selected row leaves the list on that row. Opening the same supplier again
    // gives 508 and deleting it gives 512; both boxes are titled with the application title, and
    // nothing is deleted.
    void listOpensCopiesAndRefusesOpenRecords()
    {
        SupplierFixture fx;
        const QString acme = fx.addSupplier("S001", "Acme");
        fx.addSupplier("S002", "Beta");
        ListWindow* list = fx.supplierList();
        selectListRow(list, "S001");
        RecordListCommands("Supplier").openRecord(*list);
        QCOMPARE(WindowRegistry::windowsNamed("frmSupplierEntryModifier").size(), 1);
        QCOMPARE(list->currentKey(), acme);
        QCOMPARE(list->dataControl()->currentText(0), acme);

        selectListRow(list, "S001");
        // S001 already has an open window, so this second open is refused.
        RecordListCommands("Supplier").openRecord(*list);
        RecordListCommands("Supplier").deleteRecord(*list);
        QCOMPARE(shownNumbers(fx.messages), (QStringList{"508", "512"}));
        QCOMPARE(fx.messages.log.at(0).title, AppGlobals::applicationTitle());
        QCOMPARE(fx.suppliers(), 2);

        // Copying an open supplier is allowed, and the list stays on it.
        RecordListCommands("Supplier").copyRecord(*list);
        const QList<QWidget*> windows = WindowRegistry::windowsNamed("frmSupplierEntryModifier");
        QCOMPARE(windows.size(), 2);
        QCOMPARE(windows.last()->windowTitle(), QStringLiteral("New Supplier Copy"));
        QCOMPARE(list->dataControl()->currentText(0), acme);

        // By ID, in another case: refused with the message's code as title.
        fx.messages.clear();
        fx.messages.inputAnswers << "s001";
        // The typed "s001" matches the open S001 regardless of case.
        RecordListCommands("Supplier").openRecordByID("SupplierEdit", list->handle());
        QCOMPARE(shownNumbers(fx.messages), QStringList{"508"});
        QCOMPARE(fx.messages.requests(Kind::Message).first().title,
                 QStringLiteral("Message Code : 508"));
        fx.messages.inputAnswers << "s001";
        RecordListCommands("Supplier").deleteRecordByID(*list);
        // The 508 is the one from openRecordByID above, since messages were last cleared before
        // it; the typed delete adds 512.
        QCOMPARE(shownNumbers(fx.messages), (QStringList{"508", "512"}));
    }

    // On an empty list, open, copy and delete each show 507. With a row but no selection, they
    // show 506, 504 and 505 in turn, and no window opens.
    void listCommandsOnAnEmptyOrUnselectedList()
    {
        SupplierFixture fx;
        ListWindow* list = fx.supplierList();
        RecordListCommands("Supplier").openRecord(*list);
        RecordListCommands("Supplier").copyRecord(*list);
        RecordListCommands("Supplier").deleteRecord(*list);
        QCOMPARE(shownNumbers(fx.messages), (QStringList{"507", "507", "507"}));

        fx.addSupplier("S001", "Acme");
        list->activateList();
        list->grid()->clearSelection();
        fx.messages.clear();
        RecordListCommands("Supplier").openRecord(*list);
        RecordListCommands("Supplier").copyRecord(*list);
        RecordListCommands("Supplier").deleteRecord(*list);
        QCOMPARE(shownNumbers(fx.messages), (QStringList{"506", "504", "505"}));
        QVERIFY(WindowRegistry::windowsNamed("frmSupplierEntryModifier").isEmpty());
    }

    // Each row gives the typed text, the action, the messages expected, and the window title
    // expected, which is empty when no window should open. An empty answer cancels without a
    // message. Tabs and blanks around the text are trimmed and case is ignored, while a quote is
    // compared as an ordinary character and finds nothing.
    void openAndCopyByTypedId_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("title");
        QTest::newRow("cancelled") << ""
                                   << "SupplierEdit" << QStringList() << "";
        QTest::newRow("not found") << "S9"
                                   << "SupplierEdit" << QStringList{"509"} << "";
        QTest::newRow("blanks around are no part of it")
            << " s001\t"
            << "SupplierEdit" << QStringList() << "Supplier S001";
        QTest::newRow("a quote is just a character") << "S\"1"
                                                     << "SupplierEdit" << QStringList{"509"} << "";
        QTest::newRow("edit") << "s001"
                              << "SupplierEdit" << QStringList() << "Supplier S001";
        QTest::newRow("copy") << "S001"
                              << "SupplierCopy" << QStringList() << "New Supplier Copy";
    }

    void openAndCopyByTypedId()
    {
        QFETCH(QString, typed);
        QFETCH(QString, action);
        QFETCH(QStringList, shown);
        QFETCH(QString, title);
        SupplierFixture fx;
        fx.addSupplier("S001", "Acme");
        ListWindow* list = fx.supplierList();
        fx.messages.inputAnswers << typed;
        RecordListCommands("Supplier").openRecordByID(action, list->handle());
        // The prompt's text is message 510 whatever the action.
        QCOMPARE(fx.messages.requests(Kind::Input).first().text, MessageText(510));
        // The prompt is titled for its command.
        QCOMPARE(fx.messages.requests(Kind::Input).first().title,
                 action == QLatin1String("SupplierCopy") ? QStringLiteral("Copy a supplier record.")
                                                         : MessageText(511));
        QCOMPARE(shownNumbers(fx.messages), shown);
        const QList<QWidget*> windows = WindowRegistry::windowsNamed("frmSupplierEntryModifier");
        QCOMPARE(windows.size(), title.isEmpty() ? 0 : 1);
        if (!title.isEmpty()) {
            QCOMPARE(windows.first()->windowTitle(), title);
            // An opened window keeps the opening list's handle in the mlSupplierListHandle
            // property.
            QCOMPARE(windows.first()->property("mlSupplierListHandle").toInt(), list->handle());
        }
    }

    // The first delete of the selected S002 gets no and keeps it; the second gets yes, deletes it
    // and refreshes the list to two rows with "2 suppliers found". The typed "s003" then deletes
    // Gamma under a prompt titled 515.
    void listDeletesSelectedAndTypedSuppliers()
    {
        SupplierFixture fx;
        fx.addSupplier("S001", "Acme");
        const QString beta = fx.addSupplier("S002", "Beta");
        fx.addSupplier("S003", "Gamma");
        ListWindow* list = fx.supplierList();

        selectListRow(list, "S002");
        fx.messages.yesNoAnswers << false;
        RecordListCommands("Supplier").deleteRecord(*list);
        QCOMPARE(fx.suppliers(), 3);
        fx.messages.yesNoAnswers << true;
        RecordListCommands("Supplier").deleteRecord(*list);
        QCOMPARE(fx.suppliers(), 2);
        QCOMPARE(list->dataControl()->recordCount(), 2);
        QCOMPARE(list->countText(), QStringLiteral("2 suppliers found"));

        fx.messages.clear();
        fx.messages.inputAnswers << "s003";
        fx.messages.yesNoAnswers << true;
        RecordListCommands("Supplier").deleteRecordByID(*list);
        QCOMPARE(fx.messages.requests(Kind::Input).first().title, MessageText(515));
        QCOMPARE(fx.suppliers(), 1);
        QCOMPARE(list->dataControl()->recordCount(), 1);

        fx.messages.clear();
        // One answer for each of the two calls below, used in order: "S002" is already gone and
        // gives 509, and "" cancels silently, so no yes/no question is asked.
        fx.messages.inputAnswers << "S002"
                                 << "";
        RecordListCommands("Supplier").deleteRecordByID(*list);
        RecordListCommands("Supplier").deleteRecordByID(*list);
        QCOMPARE(shownNumbers(fx.messages), QStringList{"509"});
        QVERIFY(fx.messages.requests(Kind::YesNo).isEmpty());
        QCOMPARE(fx.db
                     .scalar("SELECT count(*) FROM tblSupplier WHERE SupplierInternalUniqueID = ?",
                             {beta.toLongLong()})
                     .toInt(),
                 0);
    }

    // Every one of the seven operations has a handler for frmSupplierList and none for
    // frmCustomerList. "New Supplier" is accepted as a new-record window name, and opening it in
    // lower case still gives one window titled "New Supplier".
    void theListsCommandsAreRegistered()
    {
        SupplierFixture fx;
        for (const char* operation :
             {"ProcessNewRecordCommand", "ProcessOpenRecordCommand", "ProcessCopyRecordCommand",
              "ProcessOpenRecordByIDCommand", "ProcessDeleteRecordCommand",
              "ProcessDeleteRecordByIDCommand", "ShowProductsSupplied"}) {
            QVERIFY2(ListCommandRegistry::handler(operation, "frmSupplierList"),
                     qPrintable(operation));
            QVERIFY(!ListCommandRegistry::handler(operation, "frmCustomerList"));
        }
        QVERIFY(canOpenNewRecordWindow("New Supplier"));
        OpenNewRecordWindow("new supplier");
        const QList<QWidget*> windows = WindowRegistry::windowsNamed("frmSupplierEntryModifier");
        QCOMPARE(windows.size(), 1);
        QCOMPARE(windows.first()->windowTitle(), QStringLiteral("New Supplier"));
    }

    // "Update Inventory" answers without asking, while "ask" and an empty setting both ask.
    void theInventoryQuestion_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("asked");
        QTest::newRow("update inventory") << "Update Inventory" << false;
        QTest::newRow("ask") << "ask" << true;
        QTest::newRow("empty") << "" << true;
    }

    void theInventoryQuestion()
    {
        QFETCH(QString, setting);
        QFETCH(bool, asked);
        SupplierFixture fx;
        OptionsRecord.DefaultActionForInvoiceDeletion = setting;
        fx.messages.yesNoAnswers << false;
        // With no queued as the answer, the result is true when nothing is asked and false when
        // asked, so an asked question returns the user's answer.
        QCOMPARE(ConfirmInventoryUpdate(), !asked);
        // Cleared before the comparisons below, so a failing one does not leave the option set for
        // later tests.
        OptionsRecord.DefaultActionForInvoiceDeletion.clear();
        const QList<ScriptedMessageService::Request> questions = fx.messages.requests(Kind::YesNo);
        QCOMPARE(questions.size(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(questions.first().text, MessageText(152));
            QCOMPARE(questions.first().title, MessageText(153));
            // The question uses text 152, title 153 and the exclamation icon.
            QCOMPARE(questions.first().icon, MessageService::Icon::Exclamation);
        }
    }
};

// Supplies main, creating the application object that the windows and the exec call above need,
// and runs each private slot as a test in declaration order.
QTEST_MAIN(TestSupplierWindow)
#include "tst_SupplierWindow.moc"
