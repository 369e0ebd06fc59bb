#pragma once

// The rest of the desktop, as tests on Qt's xcb platform meet it (tests/support/x-session):
// the mouse, the window that has the keyboard, another application's window, the bell, and the
// window manager.

#include <QPoint>
#include <QString>

#include <memory>

class QWidget;

// The mouse of the X server that the test's windows are shown on, moved and clicked as a user
// does (the X test extension): the server sends the click to the window under the pointer, and
// the window manager and Qt's xcb platform give focus and activation as they do for a user's.
// For tests run by tests/support/x-session.
class XMouse
{
public:
    XMouse();
    ~XMouse();
    XMouse(const XMouse&) = delete;
    XMouse& operator=(const XMouse&) = delete;

    // False when there is no X server to click on: the reason is in error().
    bool isValid() const;
    QString error() const;

    // The pointer moved to a point of the screen.
    void moveTo(const QPoint& screenPoint);
    // A click of the left button at a point of the screen.
    void click(const QPoint& screenPoint);
    // A click in the middle of a widget as it stands on the screen.
    void click(const QWidget* widget);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// Whether the X server sends the keys to that window now, as the window manager shows by
// marking it active. Qt may count a window as the active one a moment before the window
// manager has given it the keyboard (when a window over it closes), and keys typed in that
// moment reach no window of the program: a user types once the window shows it has the keys.
// Off Qt's xcb platform (offscreen), the window Qt activates has the keys: true.
bool HasKeyboard(const QWidget* window);

// A window of another application, as the user switches to one: shown by a client of the X
// server of its own, it takes the keyboard focus when activated, and the test's program no
// longer has an active window.
class OtherApplicationWindow
{
public:
    OtherApplicationWindow();
    ~OtherApplicationWindow();
    OtherApplicationWindow(const OtherApplicationWindow&) = delete;
    OtherApplicationWindow& operator=(const OtherApplicationWindow&) = delete;

    bool isValid() const;
    // Shows the window if it is not shown yet, and gives it the keyboard focus.
    void activate();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// The desktop's bell, as a client of the X server hears it ring (the keyboard extension's bell
// notices): each ring a program asks of the server, from when the watch starts.
class XBell
{
public:
    XBell();
    ~XBell();
    XBell(const XBell&) = delete;
    XBell& operator=(const XBell&) = delete;

    bool isValid() const;
    // The rings heard so far.
    int rings();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// The window manager (tests/support/x-session --wm), as it closes the program's windows: a close
// it sends a window, one that a task bar asks of it, and the wait until it, and then the
// program, have dealt with all that came before.
class XWindowManager
{
public:
    XWindowManager();
    ~XWindowManager();
    XWindowManager(const XWindowManager&) = delete;
    XWindowManager& operator=(const XWindowManager&) = delete;

    bool isValid() const;
    // The request to close that a window manager sends the window (WM_DELETE_WINDOW), as for
    // its close button or Alt+F4.
    void sendClose(const QWidget* window);
    // A task bar's request that the window manager close the window (_NET_CLOSE_WINDOW): the
    // window manager decides.
    void askToClose(const QWidget* window);
    // Waits until the window manager has handled all that came before, the keys typed and the
    // requests made, and the program all that the server sent it meanwhile, a close of `window`
    // among it. False when they did not come to it.
    bool caughtUp(const QWidget* window);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// Waits until the window manager, where there is one, has handled all that came before through
// `display` and the keyboard: it answers a request for a window's frame only then. False when
// it did not answer.
typedef struct _XDisplay Display;
bool WindowManagerCaughtUp(Display* display);
