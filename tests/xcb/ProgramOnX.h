#pragma once

#include "OpenedWindows.h"
#include "ProgramTestCase.h"
#include "ScreenReaderStandIn.h"
#include "XKeyboard.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class ListWindow;
class QLineEdit;
class QWidget;

// A test class over the whole program on the X server that tests/support/x-session runs it
// on: the program started once for all its tests (ProgramTestCase), a keyboard that types
// through the server as a user types (XKeyboard), and the windows opened as a user opens them
// (OpenedWindows.h). Each test starts with the program's messages answered from a script
// (ScriptedMessageService), and no key held down. A class with more to set up declares its own
// initTestCase, which starts with startProgram().
class ProgramOnX : public ProgramTestCase
{
    Q_OBJECT

protected:
    // False, the test failed with the reason, when there is no X server or no program.
    bool startProgram();

    // A command of the list's menus chosen ("Options"), once the caller is back in the event
    // loop: the window it opens may wait in a loop of its own.
    static void chooseLater(ListWindow* list, const QString& command);
    // `text` typed over what the box shows, as a user does: the box given the focus and its
    // text selected with Ctrl+A. False when the box did not come to show `text`.
    bool typeOver(QLineEdit* box, const QString& text);

    XKeyboard keys;

protected slots:
    void initTestCase();
    void cleanup();
};

// A ProgramOnX whose every test runs twice: typed on the keyboard, and again with a screen reader
// listening to the keys (ScreenReaderStandIn), which has each key before the program does. For
// tests that x-session runs with --a11y. A class with more to do before or after each test calls
// these from its own.
class ProgramOnXAndReader : public ProgramOnX
{
    Q_OBJECT

protected slots:
    void initTestCase_data();
    void init();
    void cleanup();

private:
    std::optional<ScreenReaderStandIn> m_reader;
};

// What a user does, one step after another, each once the program shows what the step waits
// for: also inside a modal window that an earlier step opened, where the test's code waits for
// that window to close. A step must not wait itself: it types (or starts holding a key), or
// queues a call that opens a modal window (QTimer::singleShot). A step that has not come after
// 30 s fails the run; the modal windows and popups still up are then closed, and the test goes
// on to report it.
class UserSteps
{
public:
    // `act` runs once `ready` holds; `what` names the step in a failure.
    UserSteps& when(const QString& what, std::function<bool()> ready,
                    std::function<void()> act = {});
    // `act` runs once the window of that name is up, active and has the keys.
    UserSteps& inWindow(const QString& name, std::function<void(QWidget*)> act);
    // Runs the steps, the event loop turning; false, with the step that never came in `stuck`.
    bool run(QString* stuck);

private:
    struct Step
    {
        QString what;
        std::function<bool()> ready;
        std::function<void()> act;
    };
    QList<Step> m_steps;
};
