/*
 * Tests the salesperson record window through ContactRecordFixture. It covers adding a record from
 * the list, the validation messages, editing with a long stored value, copying, an unknown action,
 * deleting with a list, another window or nobody as the opener, a window opened by the New
 * command, and the menu and toolbar commands. addSalesPerson and column write and read
 * tblSalesPerson directly, so each result is checked in the database as well as on screen. Each
 * test builds its own fixture, answers yes/no questions through f.messages.yesNoAnswers and
 * compares the messages shown with MessageText numbers.
 */
#include "ContactRecordFixture.h"
#include "DataControl.h"
#include "ListCommandDispatcher.h"
#include "ListRecordSources.h"
#include "Messages.h"
#include "frmSalesPersonEntryModifier.h"

#include <QAction>
#include <QMenuBar>
#include <QToolBar>

namespace {

using SalesPerson = frmSalesPersonEntryModifier;

// Inserts a row with only an ID and a first name and returns its internal ID, read back by
// SalesPersonID, as a string.
QString addSalesPerson(const TestDatabases& db, const QString& id, const QString& first)
{
    db.exec("INSERT INTO tblSalesPerson (SalesPersonID, FirstName) VALUES (?, ?)", {id, first});
    return db
        .scalar("SELECT SalesPersonInternalUniqueID FROM tblSalesPerson WHERE SalesPersonID = ?",
                {id})
        .toString();
}

// The field name is spliced into the SQL text rather than bound, so only column names may be
// passed; the ID is bound.
QVariant column(const TestDatabases& db, const QString& field, const QString& id)
{
    return db.scalar(
        QStringLiteral("SELECT %1 FROM tblSalesPerson WHERE SalesPersonID = ?").arg(field), {id});
}

} // namespace

class TestSalesPersonWindow : public QObject
{
    Q_OBJECT

private slots:
    void insertIsReportedAndUpdateIsNot()
    {
        ContactRecordFixture f;
        // The existing S001 makes the window suggest S002 as the next ID.
        addSalesPerson(f.db, "S001", "Zed");
        ListWindow* list = f.list("salesperson");
        list->commands()->menuItemChosen("New Salesperson");
        auto* w = qobject_cast<SalesPerson*>(
            WindowRegistry::windowsNamed("frmSalesPersonEntryModifier").value(0));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QString("New Salesperson"));
        QCOMPARE(boxText(w, "txtSalesPersonID"), QString("S002"));

        // The spaces around " Ann " are trimmed on save, while quotes and the apostrophe in the
        // last name are stored unchanged.
        type(w, "txtFirstName", " Ann ");
        type(w, "txtLastName", "O'Hara \"the\" Second");
        type(w, "txtCity", "Bath");
        w->menuItemChosen("Save");
        QCOMPARE(f.messages.log.size(), 0);
        QCOMPARE(column(f.db, "FirstName", "S002").toString(), QString("Ann"));
        QCOMPARE(column(f.db, "LastName", "S002").toString(), QString("O'Hara \"the\" Second"));
        QCOMPARE(column(f.db, "City", "S002").toString(), QString("Bath"));
        // A box left untouched saves as empty.
        QCOMPARE(column(f.db, "Country", "S002").toString(), QString());
        // After the insert the title changes from "New Salesperson" to "Salesperson S002".
        QCOMPARE(w->windowTitle(), QString("Salesperson S002"));
        const QString key = w->recordKey();
        // The insert sets the list's current key to the new record, and activating the list moves
        // its data control onto that row.
        QCOMPARE(list->currentKey(), key);
        list->activateList();
        QCOMPARE(list->dataControl()->currentText(0), key);

        // The update writes the same row and tells the list nothing.
        list->setCurrentKey("elsewhere");
        type(w, "txtPhone", "555");
        w->menuItemChosen("Save");
        // Still two rows, so the second save updated S002 rather than inserting again.
        QCOMPARE(f.count("tblSalesPerson"), 2);
        QCOMPARE(column(f.db, "Phone", "S002").toString(), QString("555"));
        QCOMPARE(list->currentKey(), QString("elsewhere"));
    }

    void validationMessages_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("message");
        // A blank first name gives 401 even when the ID is also missing, so the first name is
        // checked before the ID.
        QTest::newRow("nothing") << ""
                                 << "" << 401;
        QTest::newRow("blank first name") << "  "
                                          << "S9" << 401;
        QTest::newRow("no id") << "Ann"
                               << "" << 402;
        // " s001 " clashes with S001, so the ID is trimmed and compared with the others ignoring
        // case.
        QTest::newRow("another's id in other case") << "Ann"
                                                    << " s001 " << 403;
        QTest::newRow("fine") << "Ann"
                              << "S9" << 0;
    }
    void validationMessages()
    {
        QFETCH(QString, first);
        QFETCH(QString, id);
        QFETCH(int, message);
        ContactRecordFixture f;
        addSalesPerson(f.db, "S001", "Zed");
        auto* w = f.open<SalesPerson>("SalesPersonAddNew");
        type(w, "txtFirstName", first);
        type(w, "txtSalesPersonID", id);
        // SaveRecord returns true only in the "fine" row; every rejected case leaves the table at
        // its single row.
        QCOMPARE(w->SaveRecord(), message == 0);
        QCOMPARE(f.messages.messageTexts(),
                 message ? QStringList{MessageText(message)} : QStringList());
        QCOMPARE(f.count("tblSalesPerson"), message ? 1 : 2);
    }

    void editKeepsItsOwnIdAndLongValues()
    {
        ContactRecordFixture f;
        const QString key = addSalesPerson(f.db, "S001", "Ann");
        addSalesPerson(f.db, "S002", "Bob");
        // A 70-character Address1 is stored directly, past the 50-character limit the window sets
        // on its address box.
        QVERIFY(f.db.exec("UPDATE tblSalesPerson SET Address1 = ? WHERE SalesPersonID = 'S001'",
                          {QString(70, 'a')}));
        auto* w = f.open<SalesPerson>("SalesPersonEdit", key);
        QCOMPARE(w->windowTitle(), QString("Salesperson S001"));
        QVERIFY(!box(w, "txtSalesPersonID")->isEnabled());
        // The long value shows in full and survives a save unchanged, while txtAddress2 is limited
        // to 50 characters.
        QCOMPARE(boxText(w, "txtAddress1"), QString(70, 'a'));
        QCOMPARE(box(w, "txtAddress2")->maxLength(), 50);
        QVERIFY(w->SaveRecord());
        QCOMPARE(column(f.db, "Address1", "S001").toString(), QString(70, 'a'));

        // The ID box is disabled when editing; re-enabled and given another salesperson's ID in
        // lower case, the save is refused with 403.
        box(w, "txtSalesPersonID")->setEnabled(true);
        type(w, "txtSalesPersonID", "s002");
        QVERIFY(!w->SaveRecord());
        QCOMPARE(f.messages.messageTexts(), QStringList{MessageText(403)});
    }

    void copyClosedWithoutSavingWritesNothing()
    {
        ContactRecordFixture f;
        const QString key = addSalesPerson(f.db, "S001", "Ann");
        auto* w = f.open<SalesPerson>("SalesPersonCopy", key);
        // A copy takes over the fields but gets the next free ID, S002.
        QCOMPARE(w->windowTitle(), QString("New Salesperson Copy"));
        QCOMPARE(boxText(w, "txtFirstName"), QString("Ann"));
        QCOMPARE(boxText(w, "txtSalesPersonID"), QString("S002"));
        // The quotation history of a never-saved copy gives message 413.
        w->toolBarItemChosen("Show Quotation History of this Salesperson");
        QCOMPARE(f.messages.messageTexts(), QStringList{MessageText(413)});
        // The window asks one yes/no question on closing; answering no closes it with nothing
        // written and no key.
        f.messages.yesNoAnswers << false;
        QVERIFY(w->close());
        QCOMPARE(w->recordKey(), QString());
        QCOMPARE(f.count("tblSalesPerson"), 1);
    }

    void anUnknownActionLeavesAnEmptyWindowThatSavesNothing()
    {
        ContactRecordFixture f;
        // An action the window does not know leaves the generic title and empty boxes, and Save
        // writes nothing.
        auto* w = f.open<SalesPerson>("SalesPersonView");
        QCOMPARE(w->windowTitle(), QString("Sales Person Record"));
        QCOMPARE(boxText(w, "txtSalesPersonID"), QString());
        type(w, "txtFirstName", "Ann");
        type(w, "txtSalesPersonID", "S1");
        w->menuItemChosen("Save");
        QCOMPARE(f.count("tblSalesPerson"), 0);
        QVERIFY(w->close());
        QCOMPARE(f.messages.log.size(), 0);
    }

    void deletionTellsTheOpenerAndANeverSavedOneJustCloses()
    {
        ContactRecordFixture f;
        const QString key = addSalesPerson(f.db, "S001", "Ann");
        addSalesPerson(f.db, "S002", "Bob");
        ListWindow* list = f.list("salesperson");
        // Opened with the list's handle, so a deletion is reported to that list.
        auto* w = f.open<SalesPerson>("SalesPersonEdit", key, list->handle());
        // Answering yes deletes S001, unloads the window and reloads the list's rows down to one.
        f.messages.yesNoAnswers << true;
        w->toolBarItemChosen("Delete Current Salesperson");
        QVERIFY(!isLoaded(w));
        QCOMPARE(f.count("tblSalesPerson"), 1);
        QCOMPARE(list->dataControl()->recordCount(), 1);

        // An opener that is no list (a picker) has its data control refreshed by name.
        const QString di = addSalesPerson(f.db, "S004", "Di");
        QWidget picker;
        // The picker is registered under a name that is not a list, and its data control, named
        // adoSalesPersonList, shows the two remaining rows (S002, S004).
        const int pickerHandle = WindowRegistry::registerWindow(&picker, "frmPicker");
        auto* rows = new DataControl(&picker);
        rows->setObjectName("adoSalesPersonList");
        QVERIFY(SetAdodcFilteredRecordSource(*rows, AppGlobals::DatabaseFileName, "tblSalesPerson",
                                             {}, {}, {}, {}));
        QCOMPARE(rows->recordCount(), 2);
        picker.setProperty("msCurrentSalesPersonInternalUniqueID", "7");
        auto* fromPicker = f.open<SalesPerson>("SalesPersonEdit", di, pickerHandle);
        f.messages.yesNoAnswers << true;
        fromPicker->toolBarItemChosen("Delete Current Salesperson");
        // Deleting Di clears the opener's current-salesperson property, here set to "7", and
        // reloads its data control to one row.
        QCOMPARE(picker.property("msCurrentSalesPersonInternalUniqueID").toString(), QString());
        QCOMPARE(rows->recordCount(), 1);

        // A never-saved record opened from the list: Delete, chosen from the menu this time, only
        // closes it; the count stays at one.
        auto* fresh = f.open<SalesPerson>("SalesPersonAddNew", QString(), list->handle());
        f.messages.yesNoAnswers << true;
        fresh->menuItemChosen("Delete Current Salesperson");
        QVERIFY(!isLoaded(fresh));
        QCOMPARE(f.count("tblSalesPerson"), 1);
    }

    void aWindowOpenedByTheNewCommandReportsToNobody()
    {
        ContactRecordFixture f;
        ListWindow* list = f.list("customer");
        OpenNewRecordWindow("New Salesperson");
        auto* w = qobject_cast<SalesPerson*>(
            WindowRegistry::windowsNamed("frmSalesPersonEntryModifier").value(0));
        QVERIFY(w);
        // A window opened by the New command has no opener handle (0), so its save leaves the
        // customer list's key "kept" alone.
        QCOMPARE(w->listHandle(), 0);
        list->setCurrentKey("kept");
        type(w, "txtFirstName", "Ann");
        type(w, "txtSalesPersonID", "S1");
        QVERIFY(w->SaveRecord());
        QCOMPARE(list->currentKey(), QString("kept"));
        // The lookup finds the open window by its ID "S1" given in lower case.
        QVERIFY(IsSalesPersonEntryModifierOpen("s1"));
    }

    void barsCarryTheSalespersonCommands()
    {
        ContactRecordFixture f;
        auto* w = f.open<SalesPerson>("SalesPersonAddNew");
        // The menu action is found by its command name, while its text shows only "Current
        // Salesperson".
        auto* del = w->menuBarControl()->findChild<QAction*>("Delete Current Salesperson");
        QVERIFY(del);
        QCOMPARE(del->text(), QString("Current Salesperson"));
        QStringList tools;
        for (QAction* a : w->toolBarControl()->actions())
            tools << (a->isSeparator() ? QString("|") : a->data().toString());
        QCOMPARE(tools, (QStringList{"Save and New", "Save and Close", "Delete Current Salesperson",
                                     "|", "Show Transaction History of this Salesperson",
                                     "Show Quotation History of this Salesperson"}));
        // Every toolbar tooltip equals its command name.
        for (QAction* a : w->toolBarControl()->actions())
            QCOMPARE(a->toolTip(), a->data().toString());
    }
};

QTEST_MAIN(TestSalesPersonWindow)
#include "tst_SalesPersonWindow.moc"
