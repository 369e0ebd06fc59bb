// A question of the program is answered only by keys pressed once its user could have read it:
// keys typed on before it came, as it came, or held down from before, never answer it, and
// nothing they would have chosen happens; the keys typed once it takes keys answer it as ever.

#include "AnswerKeys.h"
#include "BridgeQuestions.h"
#include "MessageService.h"
#include "Messages.h"
#include "ModalWindowCloser.h"
#include "OnEvent.h"
#include "ProgramOnX.h"
#include "ProgramTestMain.h"
#include "StoredRecords.h"
#include "XDesktop.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QMessageBox>
#include <QPointer>
#include <QTableView>
#include <QtTest>

#include <functional>

namespace {

// When a word typed on comes, beside the question. Keys typed before it shows go to the
// window it blocks, where Qt drops them; the keys it can take are those that reach it once it
// has the activation.
enum class Ahead
{
    // The whole word, as the question takes the activation.
    AsItShows,
    // Its first letter as the command that asks comes, the rest as the question takes the
    // activation.
    RunGoesOn,
    // Its first letter pressed as the command comes and held, the keyboard repeating it at the
    // question for longer than a question waits for a quiet keyboard, then the rest at once.
    Held,
    // The command's own key held, the keyboard repeating it at the question as long, then the
    // whole word at once.
    CommandHeld,
};

// How the user tries to be rid of a question without choosing an answer.
enum class Leaving
{
    Escape,
    // Alt+F4 tapped twice at the question, as it came up after the first.
    AltF4Twice,
    // The Alt+F4 that closed the record window held down, repeating at the question.
    AltF4Held,
    // The window manager's request to close the question's window.
    SentClose,
    // A task bar's request that the window manager close it.
    AskedClose,
};

// Longer than the quiet a question waits for, at x-session's repeat rate.
constexpr int kLongHold = 25;

// Waits until the question takes keys and has the keyboard, or has gone: whether it is up and
// takes them.
bool untilItTakesKeys(const QPointer<QMessageBox>& box)
{
    const auto up = [&box] { return box && box->isVisible(); };
    return QTest::qWaitFor([&] { return !up() || (TakesKeys(*box) && HasTheKeys(box)); }, 10000) &&
           up();
}

// What went wrong inside a modal window's loop, where a failed check would not end the test.
struct Trouble
{
    QStringList found;
    void check(bool ok, const char* what)
    {
        if (!ok)
            found << QString::fromLatin1(what);
    }
    QString said() const { return found.join(QStringLiteral("; ")); }
};

// The user of the question that comes up: types `word` on beside it as `ahead` says, and
// answers with `answer` once the question takes keys, as someone who has read it.
class QuestionUser : public QObject
{
public:
    QStringList texts;
    // The question was still up once it took keys, and the answer closed it.
    bool answered = false;
    QString trouble;

    QuestionUser(XKeyboard& keys, Ahead ahead, QString word, QString answer)
        : m_keys(keys), m_ahead(ahead), m_word(std::move(word)), m_answer(std::move(answer)),
          m_watch(true, [this](QWidget* window) {
              if (auto* box = qobject_cast<QMessageBox*>(window))
                  answerWhenRead(box);
          })
    {
        qApp->installEventFilter(this);
    }

    // The keys typed as the command that asks comes, before the question shows.
    void commandComes()
    {
        if (m_ahead == Ahead::RunGoesOn)
            m_keys.type(m_word.left(1));
        else if (m_ahead == Ahead::Held)
            m_keys.press(m_word.left(1));
    }

    // The key of the command that asks: tapped, or held down.
    void giveCommand(const QString& key)
    {
        if (m_ahead == Ahead::CommandHeld) {
            m_held = key;
            m_keys.press(key);
        } else {
            m_keys.tap(key);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::WindowActivate || !qobject_cast<QMessageBox*>(watched) ||
            std::exchange(m_activated, true))
            return false;
        if (TakesKeys(*static_cast<QWidget*>(watched)))
            trouble = QStringLiteral("the question took keys as it took the activation");
        if (m_ahead == Ahead::AsItShows)
            m_keys.type(m_word);
        else if (m_ahead == Ahead::RunGoesOn)
            m_keys.type(m_word.mid(1));
        return false;
    }

private:
    void answerWhenRead(QMessageBox* shown)
    {
        QPointer<QMessageBox> box = shown;
        texts << box->text();
        if (m_ahead == Ahead::Held || m_ahead == Ahead::CommandHeld) {
            const bool letter = m_ahead == Ahead::Held;
            if (!m_keys.releaseAfterRepeats(letter ? m_word.left(1) : m_held, kLongHold))
                trouble = QStringLiteral("the held key did not repeat");
            m_keys.type(letter ? m_word.mid(1) : m_word);
        }
        const auto up = [&box] { return box && box->isVisible(); };
        if (!untilItTakesKeys(box)) {
            if (!up()) {
                trouble = QStringLiteral("the question was answered before it took keys");
                return;
            }
            trouble = QStringLiteral("the question never took keys");
            box->escapeButton()->click();
            return;
        }
        m_keys.tap(m_answer);
        answered = QTest::qWaitFor([&] { return !up(); });
    }

    XKeyboard& m_keys;
    Ahead m_ahead;
    QString m_word;
    QString m_answer;
    QString m_held;
    bool m_activated = false;
    ModalWindowWatch m_watch;
};

void addAnswerRows(const QList<std::tuple<const char*, Ahead, const char*, bool>>& rows)
{
    QTest::addColumn<Ahead>("ahead");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("yes");
    for (const auto& [name, ahead, answer, yes] : rows)
        QTest::newRow(name) << ahead << QString::fromLatin1(answer) << yes;
}

} // namespace

Q_DECLARE_METATYPE(Ahead)
Q_DECLARE_METATYPE(Leaving)

class tst_Questions : public ProgramOnXAndReader
{
    Q_OBJECT

private slots:
    void init()
    {
        // The program's own message boxes, answered here with keys.
        MessageService::install(nullptr);
        ProgramOnXAndReader::init();
    }

    // A customer's First Name changed to "Zora", Alt+F4, and the next search "Nina" typed on:
    // "Save changes" takes no "N" for No.
    void customerSaveChanges_data()
    {
        addAnswerRows({{"typed as it shows, answered Y", Ahead::AsItShows, "y", true},
                       {"typed as it shows, answered Alt+N", Ahead::AsItShows, "alt+n", false},
                       {"typed on as it shows, answered Enter", Ahead::RunGoesOn, "Return", true},
                       {"typed on as it shows, answered N", Ahead::RunGoesOn, "n", false},
                       {"N held as it shows, answered Alt+Y", Ahead::Held, "alt+y", true}});
    }
    void customerSaveChanges()
    {
        QFETCH(Ahead, ahead);
        QFETCH(QString, answer);
        QFETCH(bool, yes);
        const QString key = newCustomer();
        const auto [list, window] = changedCustomer(key);
        QVERIFY(window);

        closeTypingOn(window, list, ahead, QStringLiteral("Nina\n"), answer, QStringLiteral("ina"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(queryText("SELECT FirstName FROM tblCustomer WHERE CustomerInternalUniqueID = ?",
                           {key}),
                 yes ? QStringLiteral("Zora") : QStringLiteral("Ivan"));
    }

    // An invoice's Deposit changed, Alt+F4, and the next invoice's ID "INV0000002" typed on.
    void invoiceSaveChanges_data()
    {
        addAnswerRows({{"typed on as it shows, answered Y", Ahead::RunGoesOn, "y", true},
                       {"typed as it shows, answered Enter", Ahead::AsItShows, "Return", true},
                       {"I held as it shows, answered N", Ahead::Held, "n", false}});
    }
    void invoiceSaveChanges()
    {
        QFETCH(Ahead, ahead);
        QFETCH(QString, answer);
        QFETCH(bool, yes);
        const QString key = newInvoice();
        ListWindow* list = showList(QStringLiteral("invoice"));
        QVERIFY(list);
        QPointer<QWidget> window =
            openRecordWindow(QStringLiteral("Invoice"), QStringLiteral("Edit"), key, list);
        QVERIFY(window);
        QVERIFY(typeOver(window->findChild<QLineEdit*>(QStringLiteral("txtDeposit")),
                         QStringLiteral("41")));

        closeTypingOn(window, list, ahead, QStringLiteral("INV0000002"), answer,
                      QStringLiteral("NV"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(
            queryText("SELECT Deposit FROM tblInvoice WHERE InvoiceInternalUniqueID = ?", {key})
                .toDouble(),
            yes ? 41.0 : 0.0);
    }

    // "Save changes" drops the change on No, so only the user's own choice answers it: Esc, Alt+F4
    // pressed twice or held down, and a close that the window manager sends or is asked for
    // leave it up, the record window and the list open and the record as it was. Then Y saves,
    // N drops the change.
    void saveChangesOnlyByChoice_data()
    {
        QTest::addColumn<Leaving>("leaving");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("yes");
        QTest::newRow("Esc, then Y") << Leaving::Escape << "y" << true;
        QTest::newRow("Alt+F4 twice, then N") << Leaving::AltF4Twice << "n" << false;
        QTest::newRow("Alt+F4 held, then Y") << Leaving::AltF4Held << "y" << true;
        QTest::newRow("Alt+F4 held, then N") << Leaving::AltF4Held << "n" << false;
        QTest::newRow("the window manager's close, then N") << Leaving::SentClose << "n" << false;
        QTest::newRow("a close asked of the window manager, then Y")
            << Leaving::AskedClose << "y" << true;
    }
    void saveChangesOnlyByChoice()
    {
        QFETCH(Leaving, leaving);
        QFETCH(QString, answer);
        QFETCH(bool, yes);
        const QString key = newCustomer();
        const auto [list, window] = changedCustomer(key);
        QVERIFY(window);
        XBell bell;
        QVERIFY(bell.isValid());
        XWindowManager windowManager;
        QVERIFY(windowManager.isValid());
        const auto firstName = [this, &key] {
            return queryText("SELECT FirstName FROM tblCustomer WHERE CustomerInternalUniqueID = ?",
                             {key});
        };

        Trouble trouble;
        bool answered = false;
        const auto leaveThenAnswer = [&](QPointer<QMessageBox> box) {
            if (leaving == Leaving::AltF4Held) {
                trouble.check(keys.releaseAfterServerRepeats(QStringLiteral("alt+F4"), kLongHold),
                              "Alt+F4 did not repeat");
            } else if (!untilItTakesKeys(box)) {
                trouble.check(false, "the question never took keys");
                return;
            } else if (leaving == Leaving::Escape) {
                const int rings = bell.rings();
                keys.tap(QStringLiteral("Escape"));
                trouble.check(QTest::qWaitFor([&] { return bell.rings() > rings; }),
                              "a refused Esc rang no bell");
            } else if (leaving == Leaving::AltF4Twice) {
                keys.tap(QStringLiteral("alt+F4 alt+F4"));
            } else if (leaving == Leaving::SentClose) {
                windowManager.sendClose(box);
            } else {
                windowManager.askToClose(box);
            }
            trouble.check(box && windowManager.caughtUp(box),
                          "the window manager did not catch up");
            trouble.check(box && box->isVisible(), "the question closed without a choice");
            trouble.check(window && window->isVisible(), "the record window closed");
            trouble.check(list->isVisible(), "the list closed");
            trouble.check(firstName() == QLatin1String("Ivan"), "the record changed");
            if (!untilItTakesKeys(box)) {
                trouble.check(false, "the question never took keys");
                return;
            }
            keys.tap(answer);
            answered = QTest::qWaitFor([&box] { return !box || !box->isVisible(); });
        };
        bool done = false;
        ModalWindowWatch watch(true, [&](QWidget* shown) {
            if (auto* box = qobject_cast<QMessageBox*>(shown))
                leaveThenAnswer(box);
            done = true;
        });
        if (leaving == Leaving::AltF4Held)
            keys.press(QStringLiteral("alt+F4"));
        else
            keys.tap(QStringLiteral("alt+F4"));
        QTRY_VERIFY_WITH_TIMEOUT(done || !window, 30000);
        QVERIFY2(trouble.found.isEmpty(), qPrintable(trouble.said()));
        QVERIFY(answered);
        QTRY_VERIFY(!window);
        QVERIFY(list->isVisible());
        QCOMPARE(firstName(), yes ? QStringLiteral("Zora") : QStringLiteral("Ivan"));
    }

    // A customer row, the Delete key, and the next search "Yvonne" and Enter typed on: the
    // deletion question, No its default, takes no "Y" for Yes, and Enter opens no record.
    void deleteQuestion_data()
    {
        addAnswerRows({{"typed on as it shows, answered N", Ahead::RunGoesOn, "n", false},
                       {"typed on as it shows, answered Enter", Ahead::RunGoesOn, "Return", false},
                       {"typed as it shows, answered Y", Ahead::AsItShows, "y", true},
                       {"Y held as it shows, answered Esc", Ahead::Held, "Escape", false},
                       {"Delete held as it shows, answered N", Ahead::CommandHeld, "n", false}});
    }
    void deleteQuestion()
    {
        QFETCH(Ahead, ahead);
        QFETCH(QString, answer);
        QFETCH(bool, yes);
        const QString key = newCustomer();
        ListWindow* list = customerRowWithTheKeys(key);
        QVERIFY(list);

        QuestionUser user(keys, ahead, QStringLiteral("Yvonne\n"), answer);
        user.giveCommand(QStringLiteral("Delete"));
        user.commandComes();
        QTRY_COMPARE(user.texts.size(), 1);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(user.trouble, QString());
        QCOMPARE(user.texts.first(), MessageTable::text(138));
        QVERIFY(user.answered);
        QCOMPARE(
            queryText("SELECT COUNT(*) FROM tblCustomer WHERE CustomerInternalUniqueID = ?", {key}),
            yes ? QStringLiteral("0") : QStringLiteral("1"));
        QTRY_VERIFY(list->isActiveWindow());
        QVERIFY(WindowRegistry::windowsNamed(QStringLiteral("frmCustomerEntryModifier")).isEmpty());
        QVERIFY2(!list->searchBox()->text().contains(QStringLiteral("vonne")),
                 qPrintable(list->searchBox()->text()));
    }

    // The list closed with a changed customer open: the question before the end, with Cancel,
    // takes no "C" typed on ("Carl"); Esc or C once it takes keys keep the program going.
    void exitQuestion_data()
    {
        addAnswerRows({{"typed as it shows, answered Esc", Ahead::AsItShows, "Escape", false},
                       {"typed as it shows, answered C", Ahead::AsItShows, "c", false}});
    }
    void exitQuestion()
    {
        QFETCH(Ahead, ahead);
        QFETCH(QString, answer);
        const QString key = newCustomer();
        const auto [list, window] = changedCustomer(key);
        QVERIFY(window);
        auto* firstName = window->findChild<QLineEdit*>(QStringLiteral("txtFirstName"));
        list->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(list));

        QuestionUser user(keys, ahead, QStringLiteral("Carl"), answer);
        // As its title bar's close button does (Alt+F4 could reach the record window, which
        // the window manager may activate again after the list).
        QVERIFY(!list->close());
        QCOMPARE(user.trouble, QString());
        QVERIFY(user.answered);
        QVERIFY(list->isVisible());
        QVERIFY(window);
        QCOMPARE(firstName->text(), QStringLiteral("Zora"));
        QCOMPARE(queryText("SELECT FirstName FROM tblCustomer WHERE CustomerInternalUniqueID = ?",
                           {key}),
                 QStringLiteral("Ivan"));
    }

    // Until it takes keys, a question shows that it does not: its buttons' captions are not
    // drawn in the buttons' text colour, a screen reader that asks is told over the bus that they
    // are not available and hears them become so, and a key pressed at it rings the bell and
    // answers nothing. Then it looks and answers as ever.
    void waitShown()
    {
        const QString key = newCustomer();
        ListWindow* list = customerRowWithTheKeys(key);
        QVERIFY(list);
        XBell bell;
        QVERIFY(bell.isValid());
        BridgeQuestions reader;
        QVERIFY2(reader.isValid(), qPrintable(reader.error()));
        QVERIFY2(reader.listenToStateChanges(), qPrintable(reader.error()));
        // The states of a button's that the bridge tells of its being available, of
        // ATSPI_STATE_ENABLED and ATSPI_STATE_SENSITIVE; {-1} when it does not answer.
        const QSet<int> available{8, 24};
        const auto availability = [&reader, &available](QAbstractButton* button) {
            const std::optional<QSet<int>> states =
                reader.states(QAccessible::queryAccessibleInterface(button));
            return states ? *states & available : QSet<int>{-1};
        };
        const auto heard = [&reader](QAbstractButton* button, const char* change) {
            return QTest::qWaitFor([&] {
                return reader.stateChangesOf(QAccessible::queryAccessibleInterface(button))
                    .contains(QLatin1String(change));
            });
        };

        Trouble trouble;
        bool asked = false;
        ModalWindowWatch watch(true, [&](QWidget* window) {
            QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(window);
            if (!box)
                return;
            asked = true;
            QAbstractButton* yes = box->button(QMessageBox::Yes);
            QAbstractButton* no = box->button(QMessageBox::No);
            trouble.check(QTest::qWaitFor([&] { return !box || HasTheKeys(box); }) && box,
                          "the question never had the keys");
            if (!box)
                return;
            trouble.check(!TakesKeys(*box), "the question took keys as it came");
            trouble.check(!inTextColour(yes), "a waiting button's caption was drawn as available");
            trouble.check(availability(yes).isEmpty() && availability(no).isEmpty(),
                          "a screen reader was told a waiting button is available");
            trouble.check(heard(yes, "enabled 0") && heard(no, "enabled 0"),
                          "a screen reader did not hear that the buttons wait");
            const int rings = bell.rings();
            keys.tap(QStringLiteral("y"));
            trouble.check(QTest::qWaitFor([&] { return bell.rings() > rings; }),
                          "a key the question dropped rang no bell");
            keys.release(QStringLiteral("shift"));
            trouble.check(QTest::qWaitFor([&] { return !box || TakesKeys(*box); }, 10000) && box,
                          "the question never took keys, or a key typed too soon answered it");
            if (!box)
                return;
            trouble.check(inTextColour(yes), "a button that takes keys was not drawn as available");
            trouble.check(heard(yes, "enabled 1") && heard(no, "enabled 1"),
                          "a screen reader did not hear that the buttons are available");
            trouble.check(availability(yes) == available && availability(no) == available,
                          "a screen reader was told a button that takes keys is unavailable");
            keys.tap(QStringLiteral("Escape"));
        });
        // Shift, held down from before the question until it has been looked at, keeps it
        // waiting however long that takes.
        keys.press(QStringLiteral("shift"));
        keys.tap(QStringLiteral("Delete"));
        QTRY_VERIFY_WITH_TIMEOUT(asked, kWindowUpTimeout);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY2(trouble.found.isEmpty(), qPrintable(trouble.said()));
        QCOMPARE(
            queryText("SELECT COUNT(*) FROM tblCustomer WHERE CustomerInternalUniqueID = ?", {key}),
            QStringLiteral("1"));
    }

private:
    // Whether some pixel of the button, as its window shows it, is painted in its text colour,
    // as its caption is when it is available.
    static bool inTextColour(QAbstractButton* button)
    {
        const QColor text =
            QApplication::palette(button).color(QPalette::Active, QPalette::ButtonText);
        QWidget* window = button->window();
        const QImage painted =
            window->grab(QRect(button->mapTo(window, QPoint()), button->size())).toImage();
        for (int y = 0; y < painted.height(); ++y) {
            for (int x = 0; x < painted.width(); ++x) {
                if (painted.pixelColor(x, y).rgb() == text.rgb())
                    return true;
            }
        }
        return false;
    }

    // The changed record window closed with Alt+F4, `word` typed on as `ahead` says: "Save
    // changes" comes once, takes none of the keys typed on, and is answered with `answer`; the
    // list is active again, and nothing typed ahead (`typedAhead`, letters of the word after its
    // first) went on into its quick search.
    void closeTypingOn(QPointer<QWidget> window, ListWindow* list, Ahead ahead, const QString& word,
                       const QString& answer, const QString& typedAhead)
    {
        QuestionUser user(keys, ahead, word, answer);
        const OnEvent typedOn(window, QEvent::Close, [&user] { user.commandComes(); });
        keys.tap(QStringLiteral("alt+F4"));
        QTRY_VERIFY(!window);
        QCOMPARE(user.trouble, QString());
        QCOMPARE(user.texts, QStringList(MessageTable::text(135)));
        QVERIFY(user.answered);
        QTRY_VERIFY(list->isActiveWindow());
        QVERIFY2(!list->searchBox()->text().contains(typedAhead),
                 qPrintable(list->searchBox()->text()));
    }

    // The customer list with that customer's row current and the keys in its grid; null when it
    // did not come so.
    static ListWindow* customerRowWithTheKeys(const QString& key)
    {
        ListWindow* list = showList(QStringLiteral("customer"));
        if (!list)
            return nullptr;
        list->setCurrentKey(key);
        list->reSort();
        list->grid()->setFocus();
        return QTest::qWaitFor([list] { return list->grid()->hasFocus(); }) ? list : nullptr;
    }

    // The customer of internal key `key` in its window opened from the customer list, its First
    // Name changed to "Zora" and not saved; no window when it did not come so.
    struct ChangedCustomer
    {
        ListWindow* list = nullptr;
        QPointer<QWidget> window;
    };
    ChangedCustomer changedCustomer(const QString& key)
    {
        ListWindow* list = showList(QStringLiteral("customer"));
        QPointer<QWidget> window =
            list ? openRecordWindow(QStringLiteral("Customer"), QStringLiteral("Edit"), key, list)
                 : nullptr;
        if (!window || !typeOver(window->findChild<QLineEdit*>(QStringLiteral("txtFirstName")),
                                 QStringLiteral("Zora")))
            return {};
        return {list, window};
    }

    QString newCustomer()
    {
        return storeCustomer(QStringLiteral("Q%1").arg(++m_records), "Ivan", "Petrov");
    }

    QString newInvoice() { return storeInvoice(QStringLiteral("Q%1").arg(++m_records)); }

    int m_records = 0;
};

ZAP_TEST_MAIN(tst_Questions)
#include "tst_Questions.moc"
