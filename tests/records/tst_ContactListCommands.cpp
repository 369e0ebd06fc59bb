/*
 * Drives the customer and salesperson list windows through their row commands (open, copy and
 * delete, by selection and by typed ID) and checks the record windows opened and the messages the
 * scripted service logs. Most tests run once per kind through addKinds, and kindNamed maps each
 * data row to a ListKind holding the table, window, box names and message numbers for that kind.
 * Each test builds its own ContactRecordFixture, so databases and windows do not carry over
 * between rows. Scripted answers are queued on f.messages before the command that asks for them,
 * and f.messages.clear() separates the phases of a test.
 */
#include "ContactRecordFixture.h"
#include "DataControl.h"
#include "ListCommandDispatcher.h"
#include "Messages.h"

#include <QTableView>

namespace {

// The customer and salesperson lists side by side: what the tests need of each.
struct ListKind
{
    // Passed to ShowStartList and listWindowName by the fixture, and also the data row name that
    // kindNamed matches.
    QString list;
    // table and idField are used by addRows for the insert and by f.count for the row count.
    QString table;
    QString idField;
    // Object name looked up in WindowRegistry to find this kind's open record windows.
    QString recordWindow;
    QString idBox;
    QString noun; // "Customer" in "Open Customer", "Salesperson" in "Open Salesperson"
    // Prefixed to Edit or Copy to form the action an opened window reports; for the salesperson it
    // differs from noun only in case.
    QString actionPrefix;
    // The int fields are message numbers passed to MessageText and compared with logged texts or
    // titles; for the salesperson, alreadyOpen and alreadyOpenById are both 408.
    int emptyList;
    int alreadyOpen;
    int alreadyOpenById;
    int notFound;
    int openWhenDeleting;
    int openTitle;
    int deleteTitle;
    // Plain text, unlike openTitle and deleteTitle, and compared with the title of the copy-by-ID
    // prompt.
    QString copyTitle;
};

const ListKind kCustomer{"customer",
                         "tblCustomer",
                         "CustomerID",
                         "frmCustomerEntryModifier",
                         "txtCustomerID",
                         "Customer",
                         "Customer",
                         308,
                         309,
                         312,
                         313,
                         314,
                         311,
                         318,
                         "Copy a customer record."};
const ListKind kSalesPerson{"salesperson",
                            "tblSalesPerson",
                            "SalesPersonID",
                            "frmSalesPersonEntryModifier",
                            "txtSalesPersonID",
                            "Salesperson",
                            "SalesPerson",
                            407,
                            408,
                            408,
                            409,
                            412,
                            411,
                            417,
                            "Copy a salesperson record."};

ListKind kindNamed(const QString& name)
{
    // Any name other than the customer list name yields the salesperson kind.
    return name == kCustomer.list ? kCustomer : kSalesPerson;
}

void addRows(const TestDatabases& db, const ListKind& kind, const QStringList& ids)
{
    // Each row gets FirstName "Name " plus its ID, which the copy test reads back from
    // txtFirstName.
    for (const QString& id : ids)
        QVERIFY(db.exec(QStringLiteral("INSERT INTO %1 (%2, FirstName) VALUES (?, ?)")
                            .arg(kind.table, kind.idField),
                        {id, "Name " + id}));
}

QList<RecordWindow*> recordWindows(const ListKind& kind)
{
    QList<RecordWindow*> windows;
    for (QWidget* w : WindowRegistry::windowsNamed(kind.recordWindow))
        windows << qobject_cast<RecordWindow*>(w);
    return windows;
}

// Makes the row with that ID current and selected.
void select(ListWindow* list, const QString& id)
{
    DataControl* rows = list->dataControl();
    // Column 1 holds the ID and column 0 the key compared with recordKey; the scan does not stop,
    // so with duplicate IDs the last match becomes current, and with no match the current row
    // stays and the checks below fail.
    for (int r = 0; r < rows->recordCount(); ++r) {
        if (rows->text(r, 1) == id)
            rows->setCurrentRow(r);
    }
    QVERIFY(list->grid()->selectionModel()->hasSelection());
    QCOMPARE(rows->currentText(1), id);
}

void addKinds()
{
    QTest::addColumn<QString>("kind");
    // Row names equal the kind column, which each test turns back into a ListKind through
    // kindNamed.
    QTest::newRow("customer") << "customer";
    QTest::newRow("salesperson") << "salesperson";
}

} // namespace

class TestContactListCommands : public QObject
{
    Q_OBJECT

private slots:
    void anEmptyListAnswersEveryRowCommand_data() { addKinds(); }
    void anEmptyListAnswersEveryRowCommand()
    {
        QFETCH(QString, kind);
        const ListKind k = kindNamed(kind);
        ContactRecordFixture f;
        ListWindow* list = f.list(k.list);
        list->commands()->menuItemChosen("Open Selected Item");
        list->commands()->menuItemChosen("Copy Selected Item");
        list->commands()->menuItemChosen("Delete Selected Item");
        // With no rows, each of the three commands shows the same message once and no record
        // window opens.
        QCOMPARE(f.messages.messageTexts(), QStringList(3, MessageText(k.emptyList)));
        QVERIFY(recordWindows(k).isEmpty());
    }

    void openSelectedOpensItOnceAndCopyAlways_data() { addKinds(); }
    void openSelectedOpensItOnceAndCopyAlways()
    {
        QFETCH(QString, kind);
        const ListKind k = kindNamed(kind);
        ContactRecordFixture f;
        addRows(f.db, k, {"A1", "B2", "C3"});
        ListWindow* list = f.list(k.list);
        select(list, "B2");
        const QString key = list->dataControl()->currentText(0);

        // The toolbar label is built from noun, as in "Open Customer"; the menu item names are the
        // same for both kinds.
        list->commands()->toolBarItemChosen("Open " + k.noun);
        QCOMPARE(recordWindows(k).size(), 1);
        RecordWindow* w = recordWindows(k).first();
        QCOMPARE(w->action(), k.actionPrefix + "Edit");
        QCOMPARE(w->recordKey(), key);
        QCOMPARE(w->listHandle(), list->handle());
        QCOMPARE(boxText(w, k.idBox), QString("B2"));
        // The list found the opened row again.
        QCOMPARE(list->dataControl()->currentText(0), key);

        // Opening the same row again logs only the already-open message, titled with the
        // application title, and keeps one window.
        list->commands()->menuItemChosen("Open Selected Item");
        QCOMPARE(recordWindows(k).size(), 1);
        QCOMPARE(f.messages.log.size(), 1);
        QCOMPARE(f.messages.log.first().text, MessageText(k.alreadyOpen));
        QCOMPARE(f.messages.log.first().title, AppGlobals::applicationTitle());

        // Copy opens a second window even while the row is open in edit mode; the copy holds no
        // key but carries the row's fields.
        list->commands()->menuItemChosen("Copy Selected Item");
        QCOMPARE(recordWindows(k).size(), 2);
        RecordWindow* copy = recordWindows(k).last();
        QCOMPARE(copy->action(), k.actionPrefix + "Copy");
        QCOMPARE(copy->recordKey(), QString());
        QCOMPARE(boxText(copy, "txtFirstName"), QString("Name B2"));
        QCOMPARE(list->dataControl()->currentText(0), key);
    }

    void aSavedNewRecordIsFoundWhenTheListIsActivated()
    {
        ContactRecordFixture f;
        addRows(f.db, kCustomer, {"A1", "B2"});
        ListWindow* list = f.list("customer");
        select(list, "A1");
        list->commands()->menuItemChosen("New Customer");
        RecordWindow* w = recordWindows(kCustomer).value(0);
        QVERIFY(w);
        // A new window holds no key: the list stays where it was.
        QCOMPARE(list->dataControl()->currentText(1), QString("A1"));
        type(w, "txtFirstName", "Zoe");
        type(w, "txtRecipientFirstName", "Zoe");
        // With rows A1 and B2 present, the new window's ID box is expected to hold B3 before
        // saving.
        QCOMPARE(boxText(w, "txtCustomerID"), QString("B3"));
        w->toolBarItemChosen("Save and Close");
        // The list stays on A1 until activateList, which makes the saved record current.
        list->activateList();
        QCOMPARE(list->dataControl()->currentText(1), QString("B3"));
    }

    void byIdCommands_data() { addKinds(); }
    void byIdCommands()
    {
        QFETCH(QString, kind);
        const ListKind k = kindNamed(kind);
        ContactRecordFixture f;
        // The second ID holds a double quote, used below to show it is matched as plain text.
        addRows(f.db, k, {"A1", "Q\"1"});
        ListWindow* list = f.list(k.list);

        // Cancelled: nothing at all. Each prompt is titled for its command.
        f.messages.inputAnswers << ""
                                << "";
        // One empty answer per prompt cancels both commands; the log then holds only the two
        // prompts.
        list->commands()->menuItemChosen("Open Item by ID");
        list->commands()->menuItemChosen("Copy Item by ID");
        QCOMPARE(f.messages.log.size(), 2);
        QCOMPARE(f.messages.log.first().title, MessageText(k.openTitle));
        QCOMPARE(f.messages.log.last().title, k.copyTitle);

        // An ID nobody has.
        f.messages.clear();
        f.messages.inputAnswers << "Z9"
                                << "Z9";
        list->commands()->menuItemChosen("Open Item by ID");
        list->commands()->menuItemChosen("Copy Item by ID");
        QCOMPARE(f.messages.messageTexts(), QStringList(2, MessageText(k.notFound)));
        QVERIFY(recordWindows(k).isEmpty());

        // A double quote is a character like any other.
        f.messages.clear();
        // Lower-case q finds the stored Q"1, so the lookup ignores case; the log holds only the
        // prompt and the window shows the stored ID.
        f.messages.inputAnswers << "q\"1";
        list->commands()->menuItemChosen("Open Item by ID");
        QCOMPARE(f.messages.log.size(), 1);
        QCOMPARE(recordWindows(k).size(), 1);
        RecordWindow* w = recordWindows(k).first();
        QCOMPARE(boxText(w, k.idBox), QString("Q\"1"));
        QCOMPARE(w->listHandle(), list->handle());

        // Open again in edit mode: refused with the code title; a copy opens. Blanks pasted
        // around an ID are no part of it.
        f.messages.clear();
        f.messages.inputAnswers << " Q\"1 "
                                << "\tQ\"1 ";
        // The record is already open in edit mode, so only the by-ID message is shown, in a
        // message request titled with its code.
        list->commands()->menuItemChosen("Open Item by ID");
        QCOMPARE(f.messages.messageTexts(), QStringList{MessageText(k.alreadyOpenById)});
        QCOMPARE(f.messages.requests(ScriptedMessageService::Kind::Message).first().title,
                 "Message Code : " + QString::number(k.alreadyOpenById));
        // The copy answer has a tab before and a blank after the ID and still opens a second
        // window in copy mode.
        list->commands()->menuItemChosen("Copy Item by ID");
        QCOMPARE(recordWindows(k).size(), 2);
        QCOMPARE(recordWindows(k).last()->action(), k.actionPrefix + "Copy");
    }

    void deleteSelected_data() { addKinds(); }
    void deleteSelected()
    {
        QFETCH(QString, kind);
        const ListKind k = kindNamed(kind);
        ContactRecordFixture f;
        addRows(f.db, k, {"A1", "B2", "C3"});
        // The invoice holds the customer only as a copied first name, and the test expects it to
        // stay after B2 is deleted.
        QVERIFY(f.db.exec("INSERT INTO tblInvoice (InvoiceID, CustomerFirstName) VALUES "
                          "('I1', 'Name B2')"));
        ListWindow* list = f.list(k.list);
        select(list, "B2");

        // A no answer: the confirmation is asked once and the table keeps all three rows.
        f.messages.yesNoAnswers << false;
        list->commands()->toolBarItemChosen("Delete " + k.noun);
        QCOMPARE(f.messages.requests(ScriptedMessageService::Kind::YesNo).size(), 1);
        QCOMPARE(f.count(k.table), 3);

        f.messages.yesNoAnswers << true;
        list->commands()->menuItemChosen("Delete Selected Item");
        // Both recordCount and the count text drop to 2, so the list reloads its rows after a
        // delete.
        QCOMPARE(f.count(k.table), 2);
        QCOMPARE(list->dataControl()->recordCount(), 2);
        QVERIFY(list->countText().startsWith("2 "));
        // Documents keep what was copied into them.
        QCOMPARE(f.count("tblInvoice"), 1);

        // A record shown in a record window is deleted there, not from the list.
        select(list, "C3");
        list->commands()->menuItemChosen("Open Selected Item");
        f.messages.clear();
        // C3 is open in a record window, so the delete is refused with a message and the table
        // keeps two rows.
        list->commands()->menuItemChosen("Delete Selected Item");
        QCOMPARE(f.messages.messageTexts(), QStringList{MessageText(k.openWhenDeleting)});
        QCOMPARE(f.count(k.table), 2);

        // The setting deletes without asking.
        f.messages.clear();
        // Setting the global option to Delete Immediately skips the yes/no prompt, so the log
        // stays empty.
        OptionsRecord.DefaultActionForRecordDeletion = "Delete Immediately";
        select(list, "A1");
        list->commands()->menuItemChosen("Delete Selected Item");
        QCOMPARE(f.messages.log.size(), 0);
        QCOMPARE(f.count(k.table), 1);
    }

    void deleteById_data() { addKinds(); }
    void deleteById()
    {
        QFETCH(QString, kind);
        const ListKind k = kindNamed(kind);
        ContactRecordFixture f;
        addRows(f.db, k, {"A1", "B2"});
        ListWindow* list = f.list(k.list);

        f.messages.inputAnswers << ""
                                << "Z9";
        // The empty answer cancels the first prompt with no message; only the second answer, Z9,
        // shows the not-found message.
        list->commands()->menuItemChosen("Delete Item by ID");
        list->commands()->menuItemChosen("Delete Item by ID");
        QCOMPARE(f.messages.requests(ScriptedMessageService::Kind::Input).first().title,
                 MessageText(k.deleteTitle));
        QCOMPARE(f.messages.messageTexts(), QStringList{MessageText(k.notFound)});

        // Open in a window: refused, whatever the window's mode.
        f.messages.clear();
        f.messages.inputAnswers << "Q7";
        // A new unsaved window with q7 typed in its ID box counts as open for Q7, which is in no
        // table, and case is ignored here too.
        OpenNewRecordWindow("New " + k.noun);
        type(recordWindows(k).first(), k.idBox, "q7");
        list->commands()->menuItemChosen("Delete Item by ID");
        QCOMPARE(f.messages.messageTexts(), QStringList{MessageText(k.openWhenDeleting)});

        f.messages.clear();
        f.messages.inputAnswers << " b2 "
                                << "a1 ";
        // The answers pair up in order: b2 is refused at the yes/no and a1 is confirmed, with
        // blanks and case not stopping the match.
        f.messages.yesNoAnswers << false << true;
        list->commands()->menuItemChosen("Delete Item by ID");
        QCOMPARE(f.count(k.table), 2);
        list->commands()->menuItemChosen("Delete Item by ID");
        QCOMPARE(f.count(k.table), 1);
        QCOMPARE(list->dataControl()->recordCount(), 1);
        // After A1 goes, B2 is the only row left and is current.
        QCOMPARE(list->dataControl()->currentText(1), QString("B2"));
    }
};

QTEST_MAIN(TestContactListCommands)
#include "tst_ContactListCommands.moc"
