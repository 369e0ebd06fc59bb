/*
 * Tests how key presses are sorted and handled. ActionOfKey is checked against bare widgets built
 * per data row, to see how it sorts a key into moving, typing or command for a given receiver.
 * KeyRepeats is checked on whether a press repeats the release noted before it. The remaining
 * tests build a shown Dialog and feed presses to its window handle through press(), so keys take
 * the whole delivery path with the key handling that initTestCase installs. These tests check held
 * keys and keys that close a choice box's list.
 */
#include "KeyHandling.h"
#include "KeyPresses.h"
#include "ProgramTestMain.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(KeyAction)

namespace {

// An unknown kind, such as "button", yields a push button. Both "choice" and "typed choice" end in
// "choice" and get a combo box, which is editable only for "typed choice".
std::unique_ptr<QWidget> controlOfKind(const QString& kind)
{
    if (kind == QLatin1String("box"))
        return std::make_unique<QLineEdit>();
    if (kind == QLatin1String("read-only box")) {
        auto box = std::make_unique<QLineEdit>();
        box->setReadOnly(true);
        return box;
    }
    if (kind == QLatin1String("lines"))
        return std::make_unique<QPlainTextEdit>();
    if (kind == QLatin1String("list"))
        return std::make_unique<QListWidget>();
    if (kind.endsWith(QLatin1String("choice"))) {
        auto choice = std::make_unique<QComboBox>();
        choice->setEditable(kind == QLatin1String("typed choice"));
        return choice;
    }
    if (kind == QLatin1String("menu"))
        return std::make_unique<QMenu>();
    return std::make_unique<QPushButton>();
}

// A dialog with a box that has the focus, a list and a default button.
struct Dialog
{
    // The window owns the dialog, and the layout made in the constructor reparents the three raw
    // widgets to it, so they are deleted along with it.
    std::unique_ptr<QDialog> window = std::make_unique<QDialog>();
    // The starting text "Ivan" is what the repeat tests edit and compare against.
    QLineEdit* box = new QLineEdit(QStringLiteral("Ivan"));
    QComboBox* choice = new QComboBox;
    QPushButton* ok = new QPushButton(QStringLiteral("&Save"));

    Dialog()
    {
        choice->addItems({QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")});
        auto* layout = new QVBoxLayout(window.get());
        layout->addWidget(box);
        layout->addWidget(choice);
        layout->addWidget(ok);
        // As the default button, ok is clicked by Enter pressed in the box.
        ok->setDefault(true);
        window->show();
        window->activateWindow();
    }

    // Waits for activation before setting focus, since focus can only be confirmed in the active
    // window. Returns false if activation times out or focus did not land on the given widget.
    bool ready(QWidget* focus)
    {
        if (!QTest::qWaitForWindowActive(window.get()))
            return false;
        focus->setFocus();
        return focus->hasFocus();
    }
};

// A key as the window system gives it to a window, Qt's repeat mark and all.
void press(QWindow* window, int key, Qt::KeyboardModifiers modifiers, const QString& text,
           bool repeat)
{
    // Sends only a press, with no release, through the QWindow, so the key passes the
    // window-system path and carries the given repeat mark.
    QTest::simulateEvent(window, true, key, modifiers, text, repeat);
}

} // namespace

// Keys the window system delivers, told apart as the user means them.
class tst_KeyPresses : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before every test, so the live-dialog tests below go through the installed
    // handling.
    void initTestCase() { InstallKeyHandling(); }

    void actionOfKey_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("control");
        QTest::addColumn<KeyAction>("action");
        // Modifiers travel as int columns and are turned back into flags in actionOfKey.
        const int none = Qt::NoModifier;
        const auto row = [](const char* name) -> QTestData& { return QTest::newRow(name); };
        row("Down on a button") << int(Qt::Key_Down) << none << ""
                                << "button" << KeyAction::Moves;
        row("Tab in a box") << int(Qt::Key_Tab) << none << ""
                            << "box" << KeyAction::Moves;
        row("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << ""
                         << "box" << KeyAction::Moves;
        row("Ctrl+Left in a box") << int(Qt::Key_Left) << int(Qt::ControlModifier) << ""
                                  << "box" << KeyAction::Moves;
        row("Page Down in a list") << int(Qt::Key_PageDown) << none << ""
                                   << "list" << KeyAction::Moves;
        row("a letter in a box") << int(Qt::Key_X) << none << "x"
                                 << "box" << KeyAction::Types;
        row("a letter in a box of several lines") << int(Qt::Key_X) << none << "x"
                                                  << "lines" << KeyAction::Types;
        // The same X with text "x" gives Types in an editable box but Commands in a read-only one,
        // so the answer depends on the receiver as well as the key.
        row("a letter in a read-only box") << int(Qt::Key_X) << none << "x"
                                           << "read-only box" << KeyAction::Commands;
        row("a letter in a list") << int(Qt::Key_X) << none << "x"
                                  << "list" << KeyAction::Types;
        row("a letter in a choice box") << int(Qt::Key_X) << none << "x"
                                        << "choice" << KeyAction::Types;
        row("a letter on a question's button") << int(Qt::Key_N) << none << "n"
                                               << "button" << KeyAction::Commands;
        row("a letter in a menu") << int(Qt::Key_S) << none << "s"
                                  << "menu" << KeyAction::Commands;
        row("AltGr's @ in a box") << int(Qt::Key_At) << int(Qt::GroupSwitchModifier) << "@"
                                  << "box" << KeyAction::Types;
        row("Backspace in a box") << int(Qt::Key_Backspace) << none << ""
                                  << "box" << KeyAction::Types;
        row("Delete in a typed choice box") << int(Qt::Key_Delete) << none << ""
                                            << "typed choice" << KeyAction::Types;
        row("Delete on a list's row") << int(Qt::Key_Delete) << none << ""
                                      << "list" << KeyAction::Commands;
        row("Space in a box") << int(Qt::Key_Space) << none << " "
                              << "box" << KeyAction::Types;
        row("Space on a button") << int(Qt::Key_Space) << none << " "
                                 << "button" << KeyAction::Commands;
        row("Space on a choice box") << int(Qt::Key_Space) << none << " "
                                     << "choice" << KeyAction::Commands;
        row("Enter in a box") << int(Qt::Key_Return) << none << "\r"
                              << "box" << KeyAction::Commands;
        row("Enter in a box of several lines") << int(Qt::Key_Return) << none << "\r"
                                               << "lines" << KeyAction::Types;
        // Enter from the keypad arrives as Key_Enter with KeypadModifier, not as Key_Return.
        row("Enter on a list's row") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "\r"
                                     << "list" << KeyAction::Commands;
        row("Esc") << int(Qt::Key_Escape) << none << ""
                   << "box" << KeyAction::Commands;
        row("F4 on a choice box") << int(Qt::Key_F4) << none << ""
                                  << "choice" << KeyAction::Commands;
        row("Alt+Down on a choice box") << int(Qt::Key_Down) << int(Qt::AltModifier) << ""
                                        << "choice" << KeyAction::Commands;
        row("Alt and a letter in a box") << int(Qt::Key_S) << int(Qt::AltModifier) << "s"
                                         << "box" << KeyAction::Commands;
        // With Ctrl held, the text is a control character rather than the letter, as the window
        // system delivers it.
        row("Ctrl and a letter in a box") << int(Qt::Key_S) << int(Qt::ControlModifier) << "\x13"
                                          << "box" << KeyAction::Commands;
    }
    void actionOfKey()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(QString, control);
        QFETCH(KeyAction, action);
        const std::unique_ptr<QWidget> receiver = controlOfKind(control);
        // The event is built but never sent, so ActionOfKey judges it on the event and receiver
        // alone, with no window or focus.
        const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
        QCOMPARE(ActionOfKey(event, receiver.get()), action);
    }

    void repeats_data()
    {
        QTest::addColumn<quint32>("releasedCode");
        QTest::addColumn<quint64>("releasedAt");
        QTest::addColumn<quint32>("pressedCode");
        QTest::addColumn<quint64>("pressedAt");
        QTest::addColumn<bool>("markedByQt");
        QTest::addColumn<bool>("repeat");
        // Same code at the same timestamp as the release is a repeat. The same code 31 ms later is
        // a repeat only when Qt marked it. Code 39 at the same timestamp is not a repeat.
        QTest::newRow("press at its release's time")
            << 38u << quint64(5000) << 38u << quint64(5000) << false << true;
        QTest::newRow("press after its release")
            << 38u << quint64(5000) << 38u << quint64(5031) << false << false;
        QTest::newRow("another key at the same time")
            << 38u << quint64(5000) << 39u << quint64(5000) << false << false;
        QTest::newRow("marked by Qt")
            << 38u << quint64(5000) << 38u << quint64(5031) << true << true;
        // Keys a program makes up have no key code and come at no time of their own.
        QTest::newRow("made up, without a key code")
            << 0u << quint64(0) << 0u << quint64(0) << false << false;
    }
    void repeats()
    {
        QFETCH(quint32, releasedCode);
        QFETCH(quint64, releasedAt);
        QFETCH(quint32, pressedCode);
        QFETCH(quint64, pressedAt);
        QFETCH(bool, markedByQt);
        QFETCH(bool, repeat);
        // Each row uses a fresh KeyRepeats. The release is noted first so that isRepeat has
        // something to compare the press against.
        KeyRepeats repeats;
        // The arguments after the modifiers are the native scan code, virtual key and native
        // modifiers. Only the scan code varies between rows.
        QKeyEvent released(QEvent::KeyRelease, Qt::Key_S, Qt::NoModifier, releasedCode, 0, 0,
                           QStringLiteral("s"));
        released.setTimestamp(releasedAt);
        repeats.noteRelease(released);
        QKeyEvent pressed(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier, pressedCode, 0, 0,
                          QStringLiteral("s"), markedByQt);
        pressed.setTimestamp(pressedAt);
        QCOMPARE(repeats.isRepeat(pressed), repeat);
    }

    void repeatGivesNoCommand_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::newRow("the button's access key") << int(Qt::Key_S) << int(Qt::AltModifier) << "s";
        QTest::newRow("Enter on the focused button") << int(Qt::Key_Return) << 0 << "\r";
    }
    // Held down, a key clicks once, however it reaches the button.
    void repeatGivesNoCommand()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        Dialog d;
        // Enter must have focus on the button itself. Alt+S works from the box, which also lets
        // the test check that nothing was typed there.
        QVERIFY(d.ready(key == Qt::Key_Return ? static_cast<QWidget*>(d.ok) : d.box));
        QSignalSpy clicks(d.ok, &QAbstractButton::clicked);
        QWindow* window = d.window->windowHandle();
        press(window, key, Qt::KeyboardModifiers(modifiers), text, false);
        // One plain press followed by three presses marked as repeats; only the first may click.
        for (int i = 0; i < 3; ++i)
            press(window, key, Qt::KeyboardModifiers(modifiers), text, true);
        QCOMPARE(clicks.count(), 1);
        // The unchanged text shows that the repeated Alt+S did not type an "s" either.
        QCOMPARE(d.box->text(), QStringLiteral("Ivan"));
    }

    // Held down, a key that moves or types goes on doing so.
    void repeatMovesAndTypes()
    {
        Dialog d;
        QVERIFY(d.ready(d.box));
        QWindow* window = d.window->windowHandle();
        // End, then Backspace and a repeated Backspace, turn "Ivan" into "Iva" and then "Iv". An
        // "o" and a repeated "o" give "Ivoo", so each repeat acted.
        press(window, Qt::Key_End, Qt::NoModifier, QString(), false);
        press(window, Qt::Key_Backspace, Qt::NoModifier, QString(), false);
        press(window, Qt::Key_Backspace, Qt::NoModifier, QString(), true);
        press(window, Qt::Key_O, Qt::NoModifier, QStringLiteral("o"), false);
        press(window, Qt::Key_O, Qt::NoModifier, QStringLiteral("o"), true);
        QCOMPARE(d.box->text(), QStringLiteral("Ivoo"));
    }

    void choiceListKeyStaysThere_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("chosen");
        // Down moves the choice from row 0 to row 1 before this key; Enter keeps row 1, while Esc
        // and F4 go back to row 0.
        QTest::newRow("Enter chooses") << int(Qt::Key_Return) << 1;
        QTest::newRow("Esc closes") << int(Qt::Key_Escape) << 0;
        QTest::newRow("F4 closes") << int(Qt::Key_F4) << 0;
    }
    // A choice box's list closes on Enter, Esc or F4 before the key itself comes, which then
    // reached the window that had it before the list: the default button, or Cancel.
    void choiceListKeyStaysThere()
    {
        QFETCH(int, key);
        QFETCH(int, chosen);
        Dialog d;
        QVERIFY(d.ready(d.choice));
        QSignalSpy clicks(d.ok, &QAbstractButton::clicked);
        d.choice->showPopup();
        // The popup may not be up right after showPopup, so the check retries until it appears.
        QTRY_VERIFY(QApplication::activePopupWidget());
        QWindow* list = QApplication::activePopupWidget()->windowHandle();
        press(list, Qt::Key_Down, Qt::NoModifier, QString(), false);
        // Keys go to the list's own window, as the window system would deliver them to the popup.
        press(list, key, Qt::NoModifier, QString(), false);
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(d.choice->currentIndex(), chosen);
        // Keys typed after the list closed are the window's.
        press(list, Qt::Key_Down, Qt::NoModifier, QString(), false);
        QTRY_COMPARE(d.choice->currentIndex(), chosen + 1);
        // The dialog staying open and ok having no clicks show that neither Esc nor Enter went on
        // to the dialog.
        QVERIFY(d.window->isVisible());
        QCOMPARE(clicks.count(), 0);
    }
};

ZAP_TEST_MAIN(tst_KeyPresses)
#include "tst_KeyPresses.moc"
