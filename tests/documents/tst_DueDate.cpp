#include "DocumentEditorFixture.h"
#include "KeyHandling.h"
#include "ProgramTestMain.h"

#include "AccessLetters.h"
#include "DateBoxes.h"
#include "DateText.h"
#include "FocusedControls.h"
#include "MessageBoxUser.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace {

QString focusedName()
{
    QWidget* focus = focusedControl();
    return focus ? focus->objectName() : QStringLiteral("nothing");
}

void press(QKeyCombination key)
{
    QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
}

// Ctrl+S, once the window takes commands again after the last one.
bool save(QWidget* editor)
{
    auto* menus = editor->findChild<QMenuBar*>();
    if (!QTest::qWaitFor([menus] { return menus->isEnabled(); }))
        return false;
    press(Qt::ControlModifier | Qt::Key_S);
    return true;
}

// Tab, as often as it takes, to the control of that name.
bool tabTo(const QString& name)
{
    for (int i = 0; i < 100 && focusedName() != name; ++i)
        press(QKeyCombination(Qt::Key_Tab));
    return focusedName() == name;
}

// Types a date into the date box that has the focus, as digits without separators.
void typeDate(const QDate& date)
{
    QTest::keyClicks(QApplication::focusWidget(), date.toString(QStringLiteral("MMddyy")));
}

// The popup that a key opens has taken the activation, as on a desktop; the
// keys go to it, and then Escape if it is still open.
bool usePopup(const QList<QKeyCombination>& keys = {})
{
    const bool active = QTest::qWaitFor([] {
        QWidget* popup = QApplication::activePopupWidget();
        return popup && QGuiApplication::focusWindow() == popup->windowHandle();
    });
    for (const QKeyCombination key : active ? keys : QList<QKeyCombination>())
        press(key);
    // Closed whatever came: a menu left open would hold the test in its loop.
    if (QWidget* popup = QApplication::activePopupWidget())
        QTest::keyClick(popup, Qt::Key_Escape);
    return active && QTest::qWaitFor([] { return !QApplication::activePopupWidget(); });
}

// The calendar of the focused date box (or the list of a choice box), opened
// by the first key and used with the others, closed with nothing chosen if
// they leave it open.
bool useCalendar(const QList<QKeyCombination>& keys)
{
    press(keys.first());
    return usePopup(keys.mid(1));
}

// The menu of the focused tool button, opened by Enter and closed; the focus
// goes back to the button.
bool openAndCloseToolMenu()
{
    QWidget* button = QApplication::focusWidget();
    bool closed = false;
    // Enter runs the menu until it closes.
    QTimer::singleShot(0, [&closed] { closed = usePopup(); });
    press(QKeyCombination(Qt::Key_Return));
    return QTest::qWaitFor([&] { return closed && QApplication::focusWidget() == button; });
}

// The editor active with the focus where it opened, as after a click on its title.
bool activate(DocumentEditor* editor)
{
    editor->activateWindow();
    return QTest::qWaitForWindowActive(editor);
}

// The document's stored date of that prefix ("Payment", "QuotationValid", ...).
QDate storedDate(const Fixture& f, const DocumentKind& kind, const QString& key,
                 const QString& prefix)
{
    return DateText::toDate(f.db.scalar(QStringLiteral("SELECT %1Date FROM %2 WHERE %3 = ?")
                                            .arg(prefix, kind.headerTable, kind.keyField),
                                        {key.toLongLong()})
                                .toString());
}

// A saved document of the fixture's kind, open again in its editor.
DocumentEditor* reopenSaved(Fixture& f)
{
    DocumentEditor* editor = f.open("AddNew");
    const QString key = editor->documentKey();
    editor->processMenuCommand("Save");
    f.closeAnswering(editor, false);
    return f.open("Edit", key);
}

// The access key that the label of a box shows; null for none.
QChar labelLetter(const QWidget* window, const QWidget* box)
{
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (label->buddy() == box)
            return label->text().at(label->text().indexOf(QLatin1Char('&')) + 1);
    }
    return {};
}

// Sets the due date by typing it, and saves; the date typed is not the one the
// terms give. False when the box or the stored document does not show it.
bool setDueDateByHand(const Fixture& f, DocumentEditor* editor, QDate& typed)
{
    const DocumentKind& k = editor->kind();
    typed = child<DateBox>(editor, k.dateBox)->date().addDays(45);
    // Straight there by the access key its caption shows, as after a click.
    auto* due = child<DateBox>(editor, k.dueBox);
    const QChar letter = labelLetter(editor, due);
    if (letter.isNull())
        return false;
    QTest::keyClick(QApplication::focusWidget(), letter.toLatin1(), Qt::AltModifier);
    if (focusedName() != k.dueBox)
        return false;
    typeDate(typed);
    return save(editor) && due->date() == typed &&
           storedDate(f, k, editor->documentKey(), k.duePrefix) == typed;
}

} // namespace

// The due date of a document (an invoice's payment due date, a quotation's
// valid-until date) as the user works through the editor by keyboard: a date
// set by hand stays until the user changes the order date or the terms.
class tst_DueDate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { InstallKeyHandling(); }

    // Through a day's work in the window: a calendar opened and closed, other
    // boxes typed into, Tab rounds through the order date and the terms, the
    // tool bar's menu, saves. The stored due date is read after every save.
    void aDueDateSetByHandStays_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("opening");
        for (const char* opening : {"new", "edited", "converted"})
            QTest::addRow("invoice, %s", opening) << "invoice" << opening;
        for (const char* opening : {"new", "edited"})
            QTest::addRow("quotation, %s", opening) << "quotation" << opening;
    }
    void aDueDateSetByHandStays()
    {
        QFETCH(QString, kind);
        QFETCH(QString, opening);
        Fixture f(opening == QLatin1String("converted") ? QStringLiteral("quotation") : kind);
        DocumentEditor* editor =
            opening == QLatin1String("new") ? f.open("AddNew") : reopenSaved(f);
        if (opening == QLatin1String("converted")) {
            // The quotation's own valid-until date, set by hand, stays through
            // the save that the conversion makes first.
            QVERIFY(activate(editor));
            QDate validUntil;
            QVERIFY(setDueDateByHand(f, editor, validUntil));
            const QString quotationKey = editor->documentKey();
            editor->findChild<QAction*>("Convert to Invoice")->trigger();
            QCOMPARE(storedDate(f, f.kind, quotationKey, f.kind.duePrefix), validUntil);
            const QList<QWidget*> invoices =
                WindowRegistry::windowsNamed(DocumentKind::invoice().editorWindow);
            QCOMPARE(invoices.size(), 1);
            editor = qobject_cast<DocumentEditor*>(invoices.first());
        }
        const DocumentKind& k = editor->kind();
        const QString key = editor->documentKey();
        const QString last =
            k.hasDeposit ? QStringLiteral("txtDeposit") : QStringLiteral("txtOthers");
        QVERIFY(activate(editor));

        QVERIFY(tabTo(k.dateBox));
        QVERIFY(useCalendar({Qt::AltModifier | Qt::Key_Down}));
        QDate typed;
        QVERIFY(setDueDateByHand(f, editor, typed));

        const QString other =
            k.hasDeposit ? QStringLiteral("dtpShippingDate") : QStringLiteral("txtReferenceNumber");
        QVERIFY(tabTo(other));
        if (k.hasDeposit)
            typeDate(QDate::currentDate().addDays(3));
        else
            QTest::keyClicks(QApplication::focusWidget(), "R-17");
        press(QKeyCombination(Qt::Key_Tab));
        QVERIFY(save(editor));
        QCOMPARE(storedDate(f, k, key, k.duePrefix), typed);

        // On round the window and the tool bar, and on through the order date
        // and the terms to the last amount.
        if (k.hasDeposit) {
            QVERIFY(tabTo("cmdPayment"));
            QVERIFY(openAndCloseToolMenu());
        }
        QVERIFY(tabTo(last));
        QTest::keyClicks(QApplication::focusWidget(), "10");
        press(QKeyCombination(Qt::Key_Tab));
        QVERIFY(save(editor));
        QCOMPARE(f.messages.messageTexts(), QStringList());
        QCOMPARE(child<DateBox>(editor, k.dueBox)->date(), typed);
        QCOMPARE(storedDate(f, k, key, k.duePrefix), typed);
        QCOMPARE(f.db.scalar(QStringLiteral("SELECT Others + %1 FROM %2 WHERE %3 = ?")
                                 .arg(k.hasDeposit ? "Deposit" : "0", k.headerTable, k.keyField),
                             {key.toLongLong()})
                     .toInt(),
                 10);

        // Once more round, then a save and close.
        QVERIFY(tabTo(k.dateBox));
        QVERIFY(tabTo(last));
        QPointer<DocumentEditor> window = editor;
        for (QAction* action : child<QToolBar>(editor, "ctbToolBar")->actions()) {
            if (action->data().toString() == QLatin1String("Save and Close"))
                action->trigger();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window);
        QCOMPARE(storedDate(f, k, key, k.duePrefix), typed);
    }

    // A stored document whose due date was set by hand: Enter in the order
    // date, the same order date typed again and a day its month lacks leave
    // the due date as it is, save after save.
    void anOrderDateNotChangedLeavesTheDueDate_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("invoice") << QStringLiteral("invoice");
        QTest::newRow("quotation") << QStringLiteral("quotation");
    }
    void anOrderDateNotChangedLeavesTheDueDate()
    {
        QFETCH(QString, kind);
        Fixture f(kind);
        const QString key = f.storedDocument(
            QStringLiteral("PaymentTerms = '30', %date = '2027/01/20', %due = '2027/03/01'"));
        DocumentEditor* editor = f.open("Edit", key);
        QVERIFY(activate(editor));
        QCOMPARE(focusedName(), f.kind.dateBox);
        const auto stored = [&](const QString& prefix) {
            return storedDate(f, f.kind, key, prefix);
        };
        const auto type = [](const char* keys) {
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(keys));
        };

        press(QKeyCombination(Qt::Key_Return));
        QVERIFY(save(editor));
        QCOMPARE(stored(f.kind.duePrefix), QDate(2027, 3, 1));

        press(Qt::AltModifier | Qt::Key_O);
        type("1/20/27");
        press(QKeyCombination(Qt::Key_Tab));
        QVERIFY(save(editor));
        QCOMPARE(stored(f.kind.duePrefix), QDate(2027, 3, 1));

        press(Qt::AltModifier | Qt::Key_O);
        type("2/30/27");
        press(QKeyCombination(Qt::Key_Tab));
        QVERIFY(save(editor));
        const QString told =
            QStringLiteral("\"2/30/27\" is not a date: the days of February 2027 are 1 to 28.");
        QCOMPARE(f.messages.messageTexts(), QStringList({told, told}));
        QCOMPARE(focusedName(), f.kind.dateBox);
        QCOMPARE(stored(f.kind.duePrefix), QDate(2027, 3, 1));

        type("1/20/27");
        press(QKeyCombination(Qt::Key_Return));
        QVERIFY(save(editor));
        QCOMPARE(f.messages.messageTexts().size(), 2);
        QCOMPARE(stored(f.kind.datePrefix), QDate(2027, 1, 20));
        QCOMPARE(stored(f.kind.duePrefix), QDate(2027, 3, 1));
        QCOMPARE(child<DateBox>(editor, f.kind.dueBox)->text(), QStringLiteral("3/1/27"));
    }

    // Whole dates typed as a user types them, a typo taken back, the box
    // reached again by Shift+Tab or by its access key after the message on a
    // day its month lacks, are the dates saved. The message boxes take the
    // focus as a user's do.
    void datesTypedAreTheDatesSaved()
    {
        MessageBoxUser user;
        Fixture f(QStringLiteral("invoice"));
        DocumentEditor* editor = reopenSaved(f);
        const QString key = editor->documentKey();
        MessageService::install(nullptr);
        QVERIFY(activate(editor));
        const auto type = [](const char* keys) {
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(keys));
        };

        QVERIFY(tabTo(QStringLiteral("dtpShippingDate")));
        type("12");
        press(QKeyCombination(Qt::Key_Backspace));
        type("1/5/26");
        press(QKeyCombination(Qt::Key_Tab));
        QVERIFY(save(editor));
        QCOMPARE(storedDate(f, f.kind, key, QStringLiteral("Shipping")), QDate(2026, 11, 5));
        press(Qt::ShiftModifier | Qt::Key_Backtab);
        QCOMPARE(focusedName(), QStringLiteral("dtpShippingDate"));
        type("1/5/27");
        QVERIFY(save(editor));
        QCOMPARE(storedDate(f, f.kind, key, QStringLiteral("Shipping")), QDate(2027, 1, 5));

        press(Qt::AltModifier | Qt::Key_O);
        type("2/30/27");
        QVERIFY(save(editor));
        QTRY_COMPARE(user.texts.size(), 1);
        // The window active again, as a window manager makes it once the box has gone.
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(activate(editor));
        QCOMPARE(focusedName(), f.kind.dateBox);
        press(Qt::AltModifier | Qt::Key_O);
        type("12/14/26");
        QVERIFY(save(editor));
        const int days = child<QComboBox>(editor, "cboPaymentTerms")->currentText().toInt();
        QCOMPARE(storedDate(f, f.kind, key, f.kind.datePrefix), QDate(2026, 12, 14));
        QCOMPARE(storedDate(f, f.kind, key, f.kind.duePrefix), QDate(2026, 12, 14).addDays(days));
        QCOMPARE(user.texts.size(), 1);
    }

    // With the caret in the terms, their access key selects them, so that the days typed
    // replace them (50 after 45, not 4550), and the due date follows the days typed.
    void termsTypedAfterTheirKeyReplaceThem_data() { addKinds(); }
    void termsTypedAfterTheirKeyReplaceThem()
    {
        QFETCH(QString, kind);
        Fixture f(kind);
        DocumentEditor* editor = f.open("AddNew");
        QVERIFY(activate(editor));
        auto* terms = child<QComboBox>(editor, "cboPaymentTerms");
        const QChar letter = labelLetter(editor, terms);
        QVERIFY(!letter.isNull());
        for (const char* days : {"45", "50"}) {
            QTest::keyClick(editor, letter.toLatin1(), Qt::AltModifier);
            QCOMPARE(focusedName(), terms->objectName());
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(days));
            QCOMPARE(terms->currentText(), QString::fromLatin1(days));
        }
        press(QKeyCombination(Qt::Key_Tab));
        QCOMPARE(child<DateBox>(editor, f.kind.dueBox)->date(),
                 child<DateBox>(editor, f.kind.dateBox)->date().addDays(50));
        QVERIFY(f.messages.messageTexts().isEmpty());
    }

    // A stored due date that cannot be read is the stored order date and the terms, not the
    // date the box showed before the document was read.
    void anUnreadableStoredDueFollowsTheStoredDate_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("invoice") << QStringLiteral("invoice");
        QTest::newRow("quotation") << QStringLiteral("quotation");
    }
    void anUnreadableStoredDueFollowsTheStoredDate()
    {
        QFETCH(QString, kind);
        Fixture f(kind);
        const QString key = f.storedDocument(QStringLiteral("%date = '2026/03/01', %due = ''"));

        DocumentEditor* editor = f.open("Edit", key);
        const int days = child<QComboBox>(editor, "cboPaymentTerms")->currentText().toInt();
        QCOMPARE(child<DateBox>(editor, f.kind.dateBox)->date(), QDate(2026, 3, 1));
        QCOMPARE(child<DateBox>(editor, f.kind.dueBox)->date(), QDate(2026, 3, 1).addDays(days));
    }

    // Keys in the order date and terms boxes: only a change of either, or
    // terms chosen from the opened list, move a due date set by hand, to the
    // date the terms give after the order date.
    void onlyAChangeMovesTheDueDate_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("moves");
        const struct
        {
            const char* name;
            const char* keys;
            bool moves;
        } ways[] = {
            {"passing the order date and the terms", "to date, to terms, Tab", false},
            {"Return in the terms", "to terms, Return, Tab", false},
            {"the terms retyped as they were", "to terms, type 30, Tab", false},
            {"the terms retyped as they were, saved at once", "to terms, type 30.0", false},
            {"the calendar opened and closed", "to date, calendar Alt+Down, calendar F4, Tab",
             false},
            {"a day passed to in the calendar, Esc",
             "to date, calendar Alt+Down Right Down Esc, Tab", false},
            {"a day chosen in the calendar", "to date, calendar Alt+Up Right Return, Tab", true},
            {"letters in the terms", "to terms, type abc, Tab", false},
            {"other terms typed", "to terms, type 21, Tab", true},
            {"other terms typed, saved at once", "to terms, type 21", true},
            {"the next terms chosen", "to terms, Down, Tab", true},
            {"another order date typed", "to date, date, Tab", true},
            {"another order date typed, saved at once", "to date, date", true},
            {"the terms shown chosen from the list", "to terms, list Alt+Down Return, Tab", true},
            {"other terms chosen from the list", "to terms, list F4 Down Return, Tab", true},
            {"the terms list opened and closed", "to terms, list Alt+Down, Tab", false},
        };
        for (const char* kind : {"invoice", "quotation"}) {
            for (const auto& way : ways) {
                QTest::addRow("%s, %s", kind, way.name)
                    << QString::fromLatin1(kind) << QString::fromLatin1(way.keys) << way.moves;
            }
        }
    }
    void onlyAChangeMovesTheDueDate()
    {
        QFETCH(QString, kind);
        QFETCH(QString, keys);
        QFETCH(bool, moves);
        Fixture f(kind);
        DocumentEditor* editor = reopenSaved(f);
        const QString key = editor->documentKey();
        QVERIFY(activate(editor));
        QDate typed;
        QVERIFY(setDueDateByHand(f, editor, typed));
        auto* date = child<DateBox>(editor, f.kind.dateBox);
        auto* terms = child<QComboBox>(editor, "cboPaymentTerms");
        const QDate ordered = date->date();

        for (const QString& step : keys.split(QStringLiteral(", "))) {
            if (step == QLatin1String("to date")) {
                QVERIFY(tabTo(f.kind.dateBox));
            } else if (step == QLatin1String("to terms")) {
                QVERIFY(tabTo(terms->objectName()));
            } else if (step == QLatin1String("date")) {
                typeDate(date->date().addDays(-20));
            } else if (step.startsWith(QLatin1String("type "))) {
                QTest::keyClicks(QApplication::focusWidget(), step.mid(5));
            } else if (step.startsWith(QLatin1String("calendar ")) ||
                       step.startsWith(QLatin1String("list "))) {
                QList<QKeyCombination> popupKeys;
                for (const QString& name :
                     step.section(QLatin1Char(' '), 1).split(QLatin1Char(' ')))
                    popupKeys << QKeySequence(name)[0];
                QVERIFY(useCalendar(popupKeys));
            } else {
                press(QKeySequence(step)[0]);
            }
        }
        QVERIFY(save(editor));
        const QDate due = storedDate(f, f.kind, key, f.kind.duePrefix);
        QCOMPARE(child<DateBox>(editor, f.kind.dueBox)->date(), due);
        if (!moves) {
            QCOMPARE(due, typed);
            QCOMPARE(date->date(), ordered);
            QCOMPARE(storedDate(f, f.kind, key, f.kind.datePrefix), ordered);
            return;
        }
        QCOMPARE(storedDate(f, f.kind, key, f.kind.datePrefix), date->date());
        QCOMPARE(due, date->date().addDays(terms->currentText().toInt()));
        QVERIFY(due != typed);
    }
};

ZAP_TEST_MAIN(tst_DueDate)
#include "tst_DueDate.moc"
