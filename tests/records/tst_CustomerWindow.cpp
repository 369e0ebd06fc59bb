/*
 * Drives the customer entry window through a database-backed fixture, checking what each command
 * writes to tblCustomer, what the window shows afterwards and which numbered messages it raises.
 * Each slot builds a fresh ContactRecordFixture and seeds rows with SQL or addCustomer. It then
 * opens the window by action name (CustomerAddNew, CustomerEdit, CustomerCopy) or from a list
 * window, types into boxes found by object name, and chooses menu or tool bar commands. Results
 * are read back through column, the fixture's row count and its message log, and scripted yes/no
 * answers are queued before any command that asks. Two data-driven pairs cover discount-rate
 * parsing and the order of validation checks, and fakeHistory with g_historyShown lets the history
 * command's hand-off be read back.
 */
#include "ContactRecordFixture.h"
#include "ControlFillers.h"
#include "DataControl.h"
#include "FailureReporter.h"
#include "ListCommandDispatcher.h"
#include "Messages.h"
#include "SpokenWords.h"
#include "Twips.h"
#include "frmCustomerEntryModifier.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QMenuBar>
#include <QSqlRecord>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>

namespace {

using Customer = frmCustomerEntryModifier;

// Inserts a row with the given ID and first name, copies the first name into RecipientFirstName so
// the row passes the recipient check, and fixes the discount rate at 5, which
// openRecordCheckAndDiscountRate reads back as 5.0. QVERIFY in a void helper returns only from the
// helper on failure, so the calling test carries on and fails at its own later checks.
void addCustomer(const TestDatabases& db, const QString& id, const QString& first,
                 const QString& last = QString())
{
    QVERIFY(db.exec("INSERT INTO tblCustomer (CustomerID, FirstName, LastName, "
                    "RecipientFirstName, CustomerDiscountRate) VALUES (?, ?, ?, ?, 5)",
                    {id, first, last, first}));
}

// The field name is spliced into the SQL text with arg, so it must be a real column name, while
// the ID is bound as a parameter and matched exactly. That exact match is what lets
// anIdTypedWithBlanks prove the stored ID was trimmed: column(f.db, "CustomerID", "K-9") finds the
// row only if no blanks were kept.
QVariant column(const TestDatabases& db, const QString& field, const QString& id)
{
    return db.scalar(QStringLiteral("SELECT %1 FROM tblCustomer WHERE CustomerID = ?").arg(field),
                     {id});
}

// The boxes a save needs.
void fillRequired(const Customer* w, const QString& first, const QString& id)
{
    // The recipient first name gets the same text as the first name. The ID is typed exactly as
    // passed, so callers can hand in IDs with blanks or in another case to test trimming and clash
    // checks.
    type(w, "txtFirstName", first);
    type(w, "txtCustomerID", id);
    type(w, "txtRecipientFirstName", first);
}

// The properties a history window was given, read by a stand-in history window.
QVariantMap g_historyShown;

// Factory registered under frmHistory in historiesOfASavedRecord. The zero-delay timer fires only
// once the event loop runs, and by then the four ms properties and the window position are in
// place, as the test's comparisons show. The lambda copies them into g_historyShown and accepts
// the dialog so it does not stay open.
QWidget* fakeHistory()
{
    auto* dialog = new QDialog;
    // With the dialog as context object, Qt drops the queued call if the dialog is destroyed
    // before the timer fires.
    QTimer::singleShot(0, dialog, [dialog] {
        for (const char* name :
             {"msDataSource", "msRetrievalMode", "msIdentificationID", "msSelectedItemName"})
            g_historyShown.insert(QString::fromLatin1(name), dialog->property(name));
        g_historyShown.insert("position", WindowRegistry::positionOf(dialog));
        dialog->accept();
    });
    return dialog;
}

} // namespace

// Each private slot is one test case run by QTEST_MAIN in declaration order. A slot ending in
// _data feeds rows to the slot of the same name without the suffix.
class TestCustomerWindow : public QObject
{
    Q_OBJECT

private slots:
    // Opening New Customer from the list proposes C0002 after the seeded C0001 and links the
    // window to the list by handle. The first save inserts, switches the window to CustomerEdit
    // and moves the list's current key to the new row. The second save must update that same row
    // rather than insert again or report its own ID as taken.
    void newCustomerSavedFromTheListIsFoundByTheList()
    {
        ContactRecordFixture f;
        addCustomer(f.db, "C0001", "Zed");
        ListWindow* list = f.list("customer");
        // The command does not return the window, so it is looked up by form name in the registry.
        // value(0) yields null when none opened, and the QVERIFY below catches that.
        list->commands()->menuItemChosen("New Customer");
        auto* w = qobject_cast<Customer*>(
            WindowRegistry::windowsNamed("frmCustomerEntryModifier").value(0));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QString("New Customer"));
        // With only C0001 in the table the proposed ID is C0002, and the box stays enabled so the
        // proposal can be changed.
        QCOMPARE(boxText(w, "txtCustomerID"), QString("C0002"));
        QVERIFY(box(w, "txtCustomerID")->isEnabled());
        QCOMPARE(w->listHandle(), list->handle());

        // Quotes of both kinds are values like any other.
        fillRequired(w, "Ann", "C0002");
        type(w, "txtLastName", "O'Neil \"Jr\"");
        w->menuItemChosen("Save");
        QCOMPARE(f.messages.log.size(), 0);
        QCOMPARE(f.count("tblCustomer"), 2);
        QCOMPARE(column(f.db, "LastName", "C0002").toString(), QString("O'Neil \"Jr\""));
        // recordKey is the internal unique ID the insert assigned, not the typed CustomerID, as
        // the comparison with CustomerInternalUniqueID shows.
        const QString key = w->recordKey();
        QCOMPARE(column(f.db, "CustomerInternalUniqueID", "C0002").toString(), key);
        QCOMPARE(w->action(), QString("CustomerEdit"));
        QCOMPARE(w->windowTitle(), QString("Customer C0002"));
        QVERIFY(box(w, "txtCustomerID")->isEnabled());
        QCOMPARE(list->currentKey(), key);

        // The menu bar rests 50 ms after a command; the tool bar never.
        QVERIFY(!w->menuBarControl()->isEnabled());
        QVERIFY(w->toolBarControl()->isEnabled());
        // QTRY_VERIFY polls for up to its default five seconds, well beyond the 50 ms pause, so
        // the menu bar must come back on by itself.
        QTRY_VERIFY(w->menuBarControl()->isEnabled());

        // After activateList, column 0 of the list's current row holds the saved key, so the list
        // has both reloaded and selected the new row.
        list->activateList();
        QCOMPARE(list->dataControl()->currentText(0), key);

        // A second save updates the same row and does not find its own ID in use.
        type(w, "txtPhone", "555");
        w->menuItemChosen("Save");
        QCOMPARE(f.messages.log.size(), 0);
        QCOMPARE(f.count("tblCustomer"), 2);
        QCOMPARE(column(f.db, "Phone", "C0002").toString(), QString("555"));
    }

    // The seeded row has a NULL last name, a 60-character title and a fractional rate. It loads
    // into an edit window whose ID box is disabled, and storedId keeps the ID as loaded. The save
    // trims the typed last name, writes the long title back unchanged and keeps 12.5. The list's
    // current key starts as "other" and is moved to the edited row.
    void editLoadsTheRowAndReportsUpdates()
    {
        ContactRecordFixture f;
        QVERIFY(
            f.db.exec("INSERT INTO tblCustomer (CustomerID, FirstName, LastName, Salution, Title, "
                      "RecipientFirstName, BACity, CustomerDiscountRate) "
                      "VALUES ('C0007', 'Ann', NULL, 'Dame', ?, 'Ann', 'Bath', 12.5)",
                      {QString(60, 'x')}));
        const QString key =
            f.db.scalar("SELECT CustomerInternalUniqueID FROM tblCustomer").toString();
        ListWindow* list = f.list("customer");
        list->setCurrentKey("other");
        auto* w = f.open<Customer>("CustomerEdit", key, list->handle());
        QCOMPARE(w->windowTitle(), QString("Customer C0007"));
        QVERIFY(!box(w, "txtCustomerID")->isEnabled());
        QCOMPARE(w->storedId(), QString("C0007"));
        // A NULL column shows as an empty box rather than any placeholder text.
        QCOMPARE(boxText(w, "txtLastName"), QString());
        QCOMPARE(boxText(w, "txtBACity"), QString("Bath"));
        QCOMPARE(boxText(w, "txtCustomerDiscountRate"), QString("12.5"));
        QCOMPARE(w->cboSalution->currentText(), QString("Dame"));
        // A value longer than its box's limit shows and is written back whole.
        QCOMPARE(boxText(w, "txtTitle"), QString(60, 'x'));
        QCOMPARE(box(w, "txtFirstName")->maxLength(), 50);

        // The blanks around Smith are dropped before the write, so the stored value is exactly
        // "Smith".
        type(w, "txtLastName", "  Smith  ");
        QVERIFY(w->SaveRecord());
        QCOMPARE(column(f.db, "LastName", "C0007").toString(), QString("Smith"));
        QCOMPARE(column(f.db, "Title", "C0007").toString(), QString(60, 'x'));
        QCOMPARE(column(f.db, "CustomerDiscountRate", "C0007").toDouble(), 12.5);
        QCOMPARE(list->currentKey(), key);
    }

    // A loaded value reads from its start, however long.
    void loadedTextShowsFromItsStart()
    {
        ContactRecordFixture f;
        const QString site = QStringLiteral("www.holloway-family-dental-practice.example");
        QVERIFY(f.db.exec("INSERT INTO tblCustomer (CustomerID, FirstName, WebsiteAddress) "
                          "VALUES ('C0001', 'Ann', ?)",
                          {site}));
        const QString key =
            f.db.scalar("SELECT CustomerInternalUniqueID FROM tblCustomer").toString();
        auto* w = f.open<Customer>("CustomerEdit", key);
        // Widths and scroll offsets are only settled once the window has been exposed, so the
        // measurements below wait for it.
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QLineEdit* edit = box(w, "txtWebsiteAddress");
        // The text must be wider than the box for the test to mean anything; a short value would
        // sit at position 0 anyway.
        QVERIFY(edit->fontMetrics().horizontalAdvance(site) > edit->width());
        QCOMPARE(edit->cursorPosition(), 0);
        // A cursor rectangle in the first quarter of the box shows that the visible part is the
        // start of the text, not only that the cursor index is 0.
        QVERIFY(edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() < edit->width() / 4);
    }

    // A copy opens with no record key, the next ID (C0002) and the source's other fields such as
    // the last name. Asking for history of a record with no key raises message 315 instead of
    // opening a window. The save then inserts a second row, gives the window a new key and leaves
    // the source row untouched.
    void copyIsANewRecordUnderTheNextId()
    {
        ContactRecordFixture f;
        addCustomer(f.db, "C0001", "Ann", "Lee");
        const QString key =
            f.db.scalar("SELECT CustomerInternalUniqueID FROM tblCustomer").toString();
        auto* w = f.open<Customer>("CustomerCopy", key);
        QCOMPARE(w->windowTitle(), QString("New Customer Copy"));
        QCOMPARE(w->recordKey(), QString());
        QCOMPARE(boxText(w, "txtCustomerID"), QString("C0002"));
        QCOMPARE(w->storedId(), QString("C0002"));
        QCOMPARE(boxText(w, "txtLastName"), QString("Lee"));
        w->ShowTransactionHistory(w->recordKey(), "Ann Lee");
        QCOMPARE(f.messages.messageTexts(), QStringList{MessageText(315)});

        QVERIFY(w->SaveRecord());
        QCOMPARE(f.count("tblCustomer"), 2);
        QCOMPARE(column(f.db, "LastName", "C0002").toString(), QString("Lee"));
        QVERIFY(w->recordKey() != key);
        QCOMPARE(column(f.db, "FirstName", "C0001").toString(), QString("Ann"));
    }

    // Columns are the input text, the expected RateCheck stored as an int, and the value expected
    // through the out pointer. Refused rows expect 0.0, the same value the test preloads, so those
    // rows only show that no other number is written.
    void discountRateReadsAsANumberFromZeroToHundred_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("check");
        QTest::addColumn<double>("rate");
        using R = Customer::RateCheck;
        QTest::newRow("whole") << "100" << int(R::Valid) << 100.0;
        // Blanks around the number are ignored, so " 12.5 " reads as 12.5.
        QTest::newRow("decimal with blanks") << " 12.5 " << int(R::Valid) << 12.5;
        QTest::newRow("leading point") << ".5" << int(R::Valid) << 0.5;
        // Exponent notation is accepted, so 1e1 reads as 10.
        QTest::newRow("exponent") << "1e1" << int(R::Valid) << 10.0;
        QTest::newRow("zero") << "0" << int(R::Valid) << 0.0;
        // 100.4 and -0.4 sit just past each end and are refused, so the range test looks at the
        // unrounded value; rounding first would have made them 100 and 0.
        QTest::newRow("just above") << "100.4" << int(R::OutOfRange) << 0.0;
        QTest::newRow("just below") << "-0.4" << int(R::OutOfRange) << 0.0;
        // 1e10 is a well-formed number, yet it gets its own TooBig result instead of OutOfRange.
        QTest::newRow("too big for a whole number") << "1e10" << int(R::TooBig) << 0.0;
        QTest::newRow("letters") << "ten" << int(R::NotNumber) << 0.0;
        QTest::newRow("two points") << "1.2.3" << int(R::NotNumber) << 0.0;
        QTest::newRow("sign alone") << "-" << int(R::NotNumber) << 0.0;
    }
    // The enum is compared as int because the data rows store it that way.
    void discountRateReadsAsANumberFromZeroToHundred()
    {
        QFETCH(QString, text);
        QFETCH(int, check);
        QFETCH(double, rate);
        double read = 0;
        QCOMPARE(int(Customer::checkDiscountRate(text, &read)), check);
        QCOMPARE(read, rate);
    }

    // Columns are the four typed boxes, whether the billing-to-shipping box is checked, and the
    // expected message number, where 0 means the save succeeds. Each failing row fills every box
    // checked before its target with valid text, so exactly one message is expected. For example,
    // "no id" has a valid first name and fails with 302.
    void validationShowsTheFirstFailingCheck_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("recipient");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<bool>("copyAddress");
        QTest::addColumn<int>("message");
        QTest::newRow("no first name, no id") << ""
                                              << ""
                                              << ""
                                              << "" << false << 301;
        QTest::newRow("first name of blanks") << "   "
                                              << "C1"
                                              << "R"
                                              << "" << false << 301;
        QTest::newRow("no id") << "Ann"
                               << " "
                               << "R"
                               << "" << false << 302;
        QTest::newRow("no recipient") << "Ann"
                                      << "C1"
                                      << ""
                                      << "" << false << 307;
        // With the copy box checked, the empty recipient is filled from the first name before the
        // check, so this row saves and stores Ann as the recipient.
        QTest::newRow("recipient copied") << "Ann"
                                          << "C1"
                                          << ""
                                          << "" << true << 0;
        QTest::newRow("rate above 100") << "Ann"
                                        << "C1"
                                        << "R"
                                        << "100.6" << false << 317;
        QTest::newRow("rate not a number") << "Ann"
                                           << "C1"
                                           << "R"
                                           << "5%" << false << 317;
        // 1e10 gives 902 rather than the 317 that 100.6 and "5%" give, in line with the separate
        // TooBig case in the rate table.
        QTest::newRow("rate too big") << "Ann"
                                      << "C1"
                                      << "R"
                                      << "1e10" << false << 902;
        // The lowercase c0001 clashes with the seeded C0001, so the ID check ignores case.
        QTest::newRow("id of another customer") << "Ann"
                                                << "c0001"
                                                << "R"
                                                << "" << false << 303;
    }
    // Each row opens a new-record window beside an existing C0001 row and saves with
    // SaveAndNewRecord. A successful save resets the window to a blank record, so the success
    // branch checks only the database.
    void validationShowsTheFirstFailingCheck()
    {
        QFETCH(QString, first);
        QFETCH(QString, id);
        QFETCH(QString, recipient);
        QFETCH(QString, rate);
        QFETCH(bool, copyAddress);
        QFETCH(int, message);
        ContactRecordFixture f;
        addCustomer(f.db, "C0001", "Zed");
        auto* w = f.open<Customer>("CustomerAddNew");
        type(w, "txtFirstName", first);
        type(w, "txtCustomerID", id);
        type(w, "txtRecipientFirstName", recipient);
        type(w, "txtCustomerDiscountRate", rate);
        w->chkBillingShippingAddress->setChecked(copyAddress);

        w->SaveAndNewRecord();
        if (message == 0) {
            QCOMPARE(f.messages.log.size(), 0);
            QCOMPARE(f.count("tblCustomer"), 2);
            // An empty rate is stored as 0.
            QCOMPARE(column(f.db, "CustomerDiscountRate", "C1").toDouble(), 0.0);
            QCOMPARE(column(f.db, "RecipientFirstName", "C1").toString(), QString("Ann"));
            return;
        }
        // Exactly one message is logged, and it is the expected one, so no check after the first
        // failure adds its own.
        QCOMPARE(f.messages.messageTexts(), QStringList{MessageText(message)});
        QCOMPARE(f.count("tblCustomer"), 1);
        // A failed save clears nothing.
        QCOMPARE(boxText(w, "txtFirstName"), first);
        QCOMPARE(w->action(), QString("CustomerAddNew"));
    }

    // A trimmed, lowercased ASCII ID and a lowercased non-ASCII one (ärger against Ärger) are both
    // refused, so case folding goes beyond ASCII. In edit mode the row's own ID typed in another
    // case with a trailing blank saves, while another row's ID does not.
    void idInUseIsRefusedWithoutRegardToCase()
    {
        ContactRecordFixture f;
        addCustomer(f.db, "ABC", "Ann");
        addCustomer(f.db, "Ärger", "Bob");
        addCustomer(f.db, "XYZ", "Cy");
        const QString xyz =
            f.db.scalar("SELECT CustomerInternalUniqueID FROM tblCustomer WHERE CustomerID='XYZ'")
                .toString();

        auto* w = f.open<Customer>("CustomerAddNew");
        // The ID " abc " has blanks on both sides and is trimmed before it is compared with ABC.
        fillRequired(w, "Dee", " abc ");
        QVERIFY(!w->SaveRecord());
        type(w, "txtCustomerID", "ärger");
        QVERIFY(!w->SaveRecord());
        QCOMPARE(f.messages.messageTexts(), QStringList(2, MessageText(303)));

        // In edit mode an unchanged ID is not tested; another's ID is.
        f.messages.clear();
        auto* edit = f.open<Customer>("CustomerEdit", xyz);
        type(edit, "txtCustomerID", "xyz ");
        QVERIFY(edit->SaveRecord());
        type(edit, "txtCustomerID", "Abc");
        QVERIFY(!edit->SaveRecord());
        QCOMPARE(f.messages.messageTexts(), QStringList{MessageText(303)});
    }

    // The ID box starts empty for CustomerAddNew, unlike a window opened from a list. Blanks typed
    // around K-9 are trimmed before storage, and the title uses the trimmed ID. The second save
    // must update the same row: the count stays 1 and no message appears.
    void anIdTypedWithBlanksIsStoredTrimmedAndSavedAgain()
    {
        ContactRecordFixture f;
        auto* w = f.open<Customer>("CustomerAddNew");
        QCOMPARE(boxText(w, "txtCustomerID"), QString());
        fillRequired(w, "Ann", "  K-9  ");
        w->menuItemChosen("Save");
        QCOMPARE(column(f.db, "CustomerID", "K-9").toString(), QString("K-9"));
        QCOMPARE(w->windowTitle(), QString("Customer K-9"));
        w->menuItemChosen("Save");
        QCOMPARE(f.messages.log.size(), 0);
        QCOMPARE(f.count("tblCustomer"), 1);
    }

    // Save and New writes the record and then resets the window to a blank new record with the
    // next ID, N002 after N001. The salutation is emptied and its prompt returns as placeholder
    // text. The 200 characters typed into Others are stored whole.
    void saveAndNewStartsABlankRecord()
    {
        ContactRecordFixture f;
        auto* w = f.open<Customer>("CustomerAddNew");
        fillRequired(w, "Ann", "N001");
        type(w, "txtOthers", QString(200, 'o'));
        w->cboSalution->setEditText("Sir");
        w->toolBarItemChosen("Save and New");
        QCOMPARE(f.count("tblCustomer"), 1);
        QCOMPARE(column(f.db, "Salution", "N001").toString(), QString("Sir"));
        QCOMPARE(column(f.db, "Others", "N001").toString(), QString(200, 'o'));
        QCOMPARE(w->action(), QString("CustomerAddNew"));
        QCOMPARE(w->recordKey(), QString());
        QCOMPARE(w->windowTitle(), QString("New Customer"));
        QCOMPARE(boxText(w, "txtCustomerID"), QString("N002"));
        QCOMPARE(boxText(w, "txtFirstName"), QString());
        QCOMPARE(boxText(w, "txtOthers"), QString());
        QCOMPARE(w->cboSalution->currentText(), QString());
        QCOMPARE(w->cboSalution->lineEdit()->placeholderText(), pleaseSelectText());

        // Closed without saving, the opener reads no key.
        f.messages.yesNoAnswers << false;
        // The queued No answers the save question, so close goes ahead and nothing is written.
        QVERIFY(w->close());
        QCOMPARE(w->recordKey(), QString());
        QCOMPARE(f.count("tblCustomer"), 1);
    }

    // The salutation combo holds six items starting with "Mr." and opens with no selection. The
    // prompt lives only in the placeholder, which is why an untouched combo saves an empty
    // salutation.
    void salutationListAndItsPrompt()
    {
        ContactRecordFixture f;
        auto* w = f.open<Customer>("CustomerAddNew");
        QCOMPARE(w->cboSalution->count(), 6);
        QCOMPARE(w->cboSalution->itemText(0), QString("Mr."));
        QCOMPARE(w->cboSalution->currentText(), QString());
        QCOMPARE(w->cboSalution->lineEdit()->placeholderText(), QString("Please select"));
        // Left untouched, the prompt is not stored as a salutation.
        fillRequired(w, "Ann", "S1");
        QVERIFY(w->SaveRecord());
        QCOMPARE(column(f.db, "Salution", "S1").toString(), QString());
    }

    // Clicking the copy box fills the recipient and shipping boxes from the name and billing
    // boxes, while the shipping zone keeps its own text. While the box stays checked, billing
    // edits reach the shipping fields on insert but not on update, and switching to the shipping
    // tab refreshes them. Once the box is cleared, CopyBillingToShippingAddress changes nothing.
    void billingAddressIsCopiedWhileTheBoxIsChecked()
    {
        ContactRecordFixture f;
        auto* w = f.open<Customer>("CustomerAddNew");
        type(w, "txtFirstName", "Ann");
        type(w, "txtTitle", "Dr");
        type(w, "txtBAAddress1", "1 Main St");
        type(w, "txtBAPostalCode", "12345");
        type(w, "txtSAShippingZone", "Z9");
        QTest::mouseClick(w->chkBillingShippingAddress, Qt::LeftButton);
        QCOMPARE(boxText(w, "txtRecipientFirstName"), QString("Ann"));
        QCOMPARE(boxText(w, "txtRecipientTitle"), QString("Dr"));
        QCOMPARE(boxText(w, "txtSAAddress1"), QString("1 Main St"));
        QCOMPARE(boxText(w, "txtSAPostalCode"), QString("12345"));
        QCOMPARE(boxText(w, "txtSAShippingZone"), QString("Z9"));

        // An insert copies the billing edits made since.
        type(w, "txtBACity", "Bath");
        type(w, "txtCustomerID", "A1");
        QVERIFY(w->SaveRecord());
        // SACity holds Bath even though Bath was typed only into the billing box after the click.
        QCOMPARE(column(f.db, "SACity", "A1").toString(), QString("Bath"));
        // After this call the window is in edit mode, so the next SaveRecord is an update.
        w->SetEditModeAfterSave();

        // An update does not; a click on an address tab does.
        type(w, "txtBACity", "York");
        QVERIFY(w->SaveRecord());
        QCOMPARE(column(f.db, "SACity", "A1").toString(), QString("Bath"));
        // The click lands on the centre of tab 1, the second tab, using the tab bar's own
        // geometry.
        QTest::mouseClick(w->tabAddress->tabBar(), Qt::LeftButton, {},
                          w->tabAddress->tabBar()->tabRect(1).center());
        QCOMPARE(w->tabAddress->currentWidget()->objectName(), QString("fmeShippingAddress"));
        QCOMPARE(boxText(w, "txtSACity"), QString("York"));

        // Cleared, the box copies nothing.
        QTest::mouseClick(w->chkBillingShippingAddress, Qt::LeftButton);
        type(w, "txtBACity", "Leeds");
        w->CopyBillingToShippingAddress();
        QCOMPARE(boxText(w, "txtSACity"), QString("York"));
    }

    void closingAsksToSaveAndStaysOpenWhenTheSaveFails()
    {
        ContactRecordFixture f;
        auto* w = f.open<Customer>("CustomerAddNew");
        type(w, "txtCustomerID", "Q1");
        // Yes with an empty first name: the message; No to losing the edits, and they stay.
        f.messages.yesNoAnswers << true << false;
        QVERIFY(!w->close());
        // requests lists the yes/no prompts in the order they were asked: index 0 is the save
        // question and index 1 the unsaved-record question that follows the failed save.
        const auto questions = f.messages.requests(ScriptedMessageService::Kind::YesNo);
        QCOMPARE(questions.value(0).text, MessageText(135));
        QCOMPARE(questions.value(1).text, FailureText(Failure::Unsaved, "record"));
        QCOMPARE(f.messages.messageTexts(), QStringList{MessageText(301)});
        // The No to losing the edits keeps the window loaded with the typed ID intact.
        QVERIFY(isLoaded(w));

        type(w, "txtFirstName", "Ann");
        type(w, "txtRecipientFirstName", "Ann");
        f.messages.yesNoAnswers << true;
        QVERIFY(w->close());
        QVERIFY(!isLoaded(w));
        QCOMPARE(f.count("tblCustomer"), 1);

        // No: nothing is written.
        auto* other = f.open<Customer>("CustomerAddNew");
        fillRequired(other, "Bob", "Q2");
        f.messages.yesNoAnswers << false;
        QVERIFY(other->close());
        QCOMPARE(f.count("tblCustomer"), 1);

        // The setting answers Yes without asking.
        OptionsRecord.DefaultActionBeforeClosing = "Save Immediately";
        auto* third = f.open<Customer>("CustomerAddNew");
        fillRequired(third, "Cy", "Q3");
        // The log is cleared after the window opens, so the size check covers only the close.
        f.messages.clear();
        QVERIFY(third->close());
        QCOMPARE(f.messages.log.size(), 0);
        QCOMPARE(f.count("tblCustomer"), 2);

        // Shutdown drops what is typed without asking.
        OptionsRecord.DefaultActionBeforeClosing.clear();
        auto* pending = f.open<Customer>("CustomerAddNew");
        fillRequired(pending, "Dee", "Q4");
        pending->discardUnsavedChanges();
        QVERIFY(pending->close());
        QCOMPARE(f.messages.log.size(), 0);
        QCOMPARE(f.count("tblCustomer"), 2);
    }

    // Save and Close writes and unloads the window without any prompt. A window with nothing typed
    // fails validation with message 301 and stays loaded.
    void saveAndCloseAsksNothing()
    {
        ContactRecordFixture f;
        auto* w = f.open<Customer>("CustomerAddNew");
        fillRequired(w, "Ann", "SC1");
        w->toolBarItemChosen("Save and Close");
        QVERIFY(!isLoaded(w));
        QCOMPARE(f.messages.log.size(), 0);
        QCOMPARE(f.count("tblCustomer"), 1);

        // A failed save keeps the window open.
        auto* invalid = f.open<Customer>("CustomerAddNew");
        invalid->toolBarItemChosen("Save and Close");
        QVERIFY(isLoaded(invalid));
        QCOMPARE(f.messages.messageTexts(), QStringList{MessageText(301)});
    }

    // The first delete is answered No and changes nothing. The second delete's confirmation is the
    // second yes/no request in the log, message 138. It removes the row, unloads the window, and
    // updates the list's record count, count text and current key.
    void deletionRemovesTheRowAndTellsTheList()
    {
        ContactRecordFixture f;
        addCustomer(f.db, "D1", "Ann");
        addCustomer(f.db, "D2", "Bob");
        const QString key =
            f.db.scalar("SELECT CustomerInternalUniqueID FROM tblCustomer WHERE CustomerID='D1'")
                .toString();
        ListWindow* list = f.list("customer");
        auto* w = f.open<Customer>("CustomerEdit", key, list->handle());

        f.messages.yesNoAnswers << false;
        // The tool bar and the menu both reach the same delete command.
        w->toolBarItemChosen("Delete Current Customer");
        QVERIFY(isLoaded(w));
        QCOMPARE(f.count("tblCustomer"), 2);

        f.messages.yesNoAnswers << true;
        w->menuItemChosen("Delete Current Customer");
        QCOMPARE(f.messages.requests(ScriptedMessageService::Kind::YesNo).value(1).text,
                 MessageText(138));
        QVERIFY(!isLoaded(w));
        QCOMPARE(f.count("tblCustomer"), 1);
        QCOMPARE(list->dataControl()->recordCount(), 1);
        QCOMPARE(list->countText(), QString("1 customer found"));
        QVERIFY(list->currentKey() != key);

        // A record never saved: the window closes and nothing is deleted; the
        // setting answers without asking.
        OptionsRecord.DefaultActionForRecordDeletion = "delete immediately";
        f.messages.clear();
        auto* fresh = f.open<Customer>("CustomerAddNew");
        // A record that was never saved has no row, so the count stays 1 and the window simply
        // closes.
        fresh->menuItemChosen("Delete Current Customer");
        QVERIFY(!isLoaded(fresh));
        QCOMPARE(f.messages.log.size(), 0);
        QCOMPARE(f.count("tblCustomer"), 1);
    }

    // The window remembers its opener only by handle. Once the list is unloaded, the save still
    // writes the row and raises nothing.
    void aClosedOpenerHearsNothing()
    {
        ContactRecordFixture f;
        ListWindow* list = f.list("customer");
        const int handle = list->handle();
        auto* w = f.open<Customer>("CustomerAddNew", QString(), handle);
        WindowRegistry::unload(list);
        fillRequired(w, "Ann", "L1");
        QVERIFY(w->SaveRecord());
        QCOMPARE(f.count("tblCustomer"), 1);
    }

    // Three write failures each log one message and leave the window as it was: an update whose
    // row was deleted underneath it, an insert refused by a trigger, and a delete refused by a
    // trigger. SQLite's RAISE(ABORT) text reaches the message, which is how each case is told
    // apart.
    void writeFailuresAreShown()
    {
        ContactRecordFixture f;
        addCustomer(f.db, "W1", "Ann");
        const QString key =
            f.db.scalar("SELECT CustomerInternalUniqueID FROM tblCustomer").toString();
        auto* edit = f.open<Customer>("CustomerEdit", key);
        // Deleting every row means the edit window's update reaches no row.
        QVERIFY(f.db.exec("DELETE FROM tblCustomer"));
        QVERIFY(!edit->SaveRecord());
        QCOMPARE(f.messages.log.size(), 1);
        QVERIFY(f.messages.log.first().text.contains("no longer in the database"));
        QCOMPARE(edit->action(), QString("CustomerEdit"));

        f.messages.clear();
        QVERIFY(f.db.exec("CREATE TRIGGER refuse BEFORE INSERT ON tblCustomer "
                          "BEGIN SELECT RAISE(ABORT, 'disk is full'); END"));
        auto* w = f.open<Customer>("CustomerAddNew");
        fillRequired(w, "Ann", "W2");
        w->menuItemChosen("Save");
        QCOMPARE(f.messages.log.size(), 1);
        QVERIFY(f.messages.log.first().text.contains("disk is full"));
        // The window stays in add mode with no key, so a later save tries the insert again.
        QCOMPARE(w->action(), QString("CustomerAddNew"));
        QCOMPARE(w->recordKey(), QString());

        // A deletion that fails keeps the window and its record.
        f.messages.clear();
        QVERIFY(f.db.exec("DROP TRIGGER refuse"));
        addCustomer(f.db, "W3", "Cy");
        // W3 is the only row at this point: W1 was deleted above and W2's insert was refused.
        QVERIFY(f.db.exec("CREATE TRIGGER keep BEFORE DELETE ON tblCustomer "
                          "BEGIN SELECT RAISE(ABORT, 'locked'); END"));
        auto* kept = f.open<Customer>("CustomerEdit",
                                      column(f.db, "CustomerInternalUniqueID", "W3").toString());
        f.messages.yesNoAnswers << true;
        kept->toolBarItemChosen("Delete Current Customer");
        QVERIFY(isLoaded(kept));
        QCOMPARE(f.count("tblCustomer"), 1);
        QVERIFY(f.messages.messageTexts().value(0).contains("locked"));
    }

    // The history tool bar action is disabled while no frmHistory factory is registered and
    // enabled once one is. The command passes the data source, the retrieval mode, the record key
    // and "first last" as the name, and places the history window 300 units right of and below the
    // customer window.
    void historiesOfASavedRecord()
    {
        ContactRecordFixture f;
        addCustomer(f.db, "H1", "Ann", "Lee");
        const QString key =
            f.db.scalar("SELECT CustomerInternalUniqueID FROM tblCustomer").toString();
        auto* without = f.open<Customer>("CustomerEdit", key);
        QVERIFY(!without->toolBarControl()
                     ->findChild<QAction*>("Show Transaction History of this Customer")
                     ->isEnabled());

        WindowRegistry::registerFactory("frmHistory", fakeHistory);
        auto* w = f.open<Customer>("CustomerEdit", key);
        QVERIFY(w->toolBarControl()
                    ->findChild<QAction*>("Show Transaction History of this Customer")
                    ->isEnabled());
        g_historyShown.clear();
        // The command name is given in lower case and still matches the action, so command names
        // are matched without regard to case.
        w->toolBarItemChosen("show transaction history of this customer");
        QCOMPARE(g_historyShown.value("msDataSource").toString(), QString("Customer"));
        QCOMPARE(g_historyShown.value("msRetrievalMode").toString(), QString("InternalUniqueId"));
        QCOMPARE(g_historyShown.value("msIdentificationID").toString(), key);
        QCOMPARE(g_historyShown.value("msSelectedItemName").toString(), QString("Ann Lee"));
        QCOMPARE(g_historyShown.value("position").toPoint(),
                 WindowRegistry::positionOf(w) + QPoint(300, 300));
        // Replaces the factory with an empty one so that fakeHistory is not reached from later
        // slots.
        WindowRegistry::registerFactory("frmHistory", {});
    }

    // New windows cascade by 300 twips: the first opens at (1800, 600) and the second at (2100,
    // 900), after which RecordWindowLeft stands at 2400. When the stored left would put the window
    // within 400 twips of the screen's right edge, the window opens 2400 further left. For
    // example, a 19200-wide screen and a 9600-wide window give a stored left of 9200 and an
    // expected left of 6800. The top stays 300.
    void windowsCascadeAndStepBackFromTheScreenEdge()
    {
        ContactRecordFixture f;
        auto* first = f.open<Customer>("CustomerAddNew");
        auto* second = f.open<Customer>("CustomerAddNew");
        QCOMPARE(WindowRegistry::positionOf(first), QPoint(1800, 600));
        QCOMPARE(WindowRegistry::positionOf(second), QPoint(2100, 900));
        QCOMPARE(AppGlobals::RecordWindowLeft, 2400);

        // Screen and frame sizes are converted to twips so they can be compared with the stored
        // position.
        const QSize screen = Twips::fromPixels(first->screen()->geometry().size());
        const QSize window = Twips::fromPixels(first->frameGeometry().size());
        AppGlobals::RecordWindowLeft = screen.width() - window.width() - 400;
        AppGlobals::RecordWindowTop = 300;
        auto* third = f.open<Customer>("CustomerAddNew");
        QCOMPARE(WindowRegistry::positionOf(third),
                 QPoint(screen.width() - window.width() - 2800, 300));
    }

    // Called with true as the last argument, OpenCustomerEntryModifier returns only after the
    // window closes and hands back the saved record's key. While open this way, the window refuses
    // to open the salesperson list: the message is the command text joined directly to message
    // 909, and no frmSalesPersonList window exists.
    void modalWindowReturnsItsKeyAndRefusesToSwitchLists()
    {
        ContactRecordFixture f;
        f.list("customer");
        auto* w = qobject_cast<Customer*>(WindowRegistry::create("frmCustomerEntryModifier"));
        // The commands are queued on a zero-delay timer so they run inside the call below while it
        // waits.
        QTimer::singleShot(0, w, [w] {
            w->ProcessRecordMenuCommand("View Salesperson List");
            fillRequired(w, "Ann", "M1");
            w->toolBarItemChosen("Save and Close");
        });
        const QString key = OpenCustomerEntryModifier(QString(), "CustomerAddNew", w, 0, true);
        QCOMPARE(key, f.db.scalar("SELECT CustomerInternalUniqueID FROM tblCustomer").toString());
        QCOMPARE(f.messages.messageTexts(),
                 QStringList{"To view salesperson list" + MessageText(909)});
        QVERIFY(WindowRegistry::windowsNamed("frmSalesPersonList").isEmpty());
    }

    // GetCustomerDiscountRate returns the stored rate as a float, and 0 for an empty key, an
    // unknown key or a NULL rate. IsCustomerEntryModifierOpen matches IDs without regard to case
    // and counts a new-record window by whatever its ID box shows, empty included. A window stops
    // counting once it is closed.
    void openRecordCheckAndDiscountRate()
    {
        ContactRecordFixture f;
        addCustomer(f.db, "R1", "Ann");
        const QString key =
            f.db.scalar("SELECT CustomerInternalUniqueID FROM tblCustomer").toString();
        QCOMPARE(GetCustomerDiscountRate(key), 5.0f);
        QCOMPARE(GetCustomerDiscountRate(""), 0.0f);
        QCOMPARE(GetCustomerDiscountRate("999"), 0.0f);
        QVERIFY(f.db.exec("UPDATE tblCustomer SET CustomerDiscountRate = NULL"));
        QCOMPARE(GetCustomerDiscountRate(key), 0.0f);

        QVERIFY(!IsCustomerEntryModifierOpen("R1"));
        auto* w = f.open<Customer>("CustomerEdit", key);
        QVERIFY(IsCustomerEntryModifierOpen("r1"));
        QVERIFY(!IsSalesPersonEntryModifierOpen("R1"));
        // A new record's window counts by the ID it shows, also an empty one.
        auto* fresh = f.open<Customer>("CustomerAddNew");
        QCOMPARE(boxText(fresh, "txtCustomerID"), QString("R2"));
        QVERIFY(IsCustomerEntryModifierOpen("R2"));
        type(fresh, "txtCustomerID", "");
        QVERIFY(IsCustomerEntryModifierOpen(""));
        // The No answers the save question so the edit window can close.
        f.messages.yesNoAnswers << false;
        w->close();
        QVERIFY(!IsCustomerEntryModifierOpen("R1"));
    }

    // Every line edit except the salutation combo's own editor has an accessible name. The test
    // also fixes the combo's spoken caption, the ID box's name and green text colour, the Delete
    // tool tip, and the 255 limit on Others. After txtOthers, the keyboard reaches the tab bar,
    // the copy box and the first billing address box, in that order.
    void everyInputHasAName()
    {
        ContactRecordFixture f;
        auto* w = f.open<Customer>("CustomerAddNew");
        for (QLineEdit* edit : w->findChildren<QLineEdit*>()) {
            // The combo's internal line edit is skipped; the combo's caption is checked through
            // spokenCaption instead.
            if (edit->parentWidget() == w->cboSalution)
                continue;
            QVERIFY2(!edit->accessibleName().isEmpty(), qPrintable(edit->objectName()));
        }
        QCOMPARE(spokenCaption(w->cboSalution), QString("Salution"));
        QCOMPARE(box(w, "txtCustomerID")->accessibleName(), QString("Customer ID"));
        QCOMPARE(w->toolBarControl()->findChild<QAction*>("Delete Current Customer")->toolTip(),
                 QString("Delete Current Customer"));
        QCOMPARE(box(w, "txtCustomerID")->palette().color(QPalette::Text), QColor(0, 128, 0));
        QCOMPARE(box(w, "txtOthers")->maxLength(), 255);

        // By keyboard the tabs and the check box come before the address boxes.
        QStringList order;
        // Walks the focus chain until three names are gathered, so the chain must hold at least
        // three visible widgets that take Tab focus.
        for (QWidget* x = box(w, "txtOthers")->nextInFocusChain(); order.size() < 3;
             x = x->nextInFocusChain()) {
            if (x->isVisibleTo(w) && (x->focusPolicy() & Qt::TabFocus))
                order << x->objectName();
        }
        QCOMPARE(order, (QStringList{"qt_tabwidget_tabbar", "chkBillingShippingAddress",
                                     "txtBAAddress1"}));
    }
};

// QTEST_MAIN supplies main, creates the application object and runs every slot. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestCustomerWindow)
#include "tst_CustomerWindow.moc"
