/*
 * Drives and watches the X server from outside the program, each helper through its own Xlib
 * connection. XMouse fakes pointer moves and clicks with XTest, and OtherApplicationWindow makes
 * and focuses a separate window. XBell counts XKB bell notifications, and HasKeyboard reads the
 * server's input focus. XWindowManager sends close requests and checks that the window manager and
 * the program have handled earlier traffic. Each object closes the display it opened in its
 * destructor, while HasKeyboard keeps one static display. Most methods do nothing when no display
 * could be opened.
 */
#include "XDesktop.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QRect>
#include <QTest>
#include <QWidget>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <xcb/xcb.h>

#include <thread>

namespace {

// A display of the test's own, apart from the program's connection to the server.
Display* openDisplay(QString* error)
{
    // A null name opens the display named by the DISPLAY environment variable.
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        *error = QStringLiteral("no X server: run the test under tests/support/x-session");
    return display;
}

// A user's button stays down a moment; a press and release in the same millisecond would not
// come from a hand.
void holdAMoment()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

} // namespace

struct XMouse::Private
{
    Display* display = nullptr;
    QString error;
};

XMouse::XMouse() : d(std::make_unique<Private>())
{
    d->display = openDisplay(&d->error);
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    // Without XTest the display stays open and isValid() is false, yet the methods still send
    // requests to it.
    if (d->display && !XTestQueryExtension(d->display, &event, &error, &major, &minor))
        d->error = QStringLiteral("the X server has no test extension");
}

XMouse::~XMouse()
{
    if (d->display)
        XCloseDisplay(d->display);
}

bool XMouse::isValid() const
{
    return d->error.isEmpty();
}

QString XMouse::error() const
{
    return d->error;
}

void XMouse::moveTo(const QPoint& screenPoint)
{
    if (!d->display)
        return;
    // Screen -1 means the pointer's current screen. XSync returns once the server has handled the
    // move, so the next step sees it.
    XTestFakeMotionEvent(d->display, -1, screenPoint.x(), screenPoint.y(), CurrentTime);
    XSync(d->display, False);
}

void XMouse::click(const QPoint& screenPoint)
{
    if (!d->display)
        return;
    // The pointer is moved first so that the press lands on the point, and the button is held a
    // moment on each side.
    moveTo(screenPoint);
    holdAMoment();
    XTestFakeButtonEvent(d->display, Button1, True, CurrentTime);
    XSync(d->display, False);
    holdAMoment();
    XTestFakeButtonEvent(d->display, Button1, False, CurrentTime);
    XSync(d->display, False);
}

void XMouse::click(const QWidget* widget)
{
    click(widget->mapToGlobal(widget->rect().center()));
}

bool HasKeyboard(const QWidget* window)
{
    // Without a window system the window Qt activates is the one that gets the keys.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return true;
    static QString error;
    // Opened once on the first call under xcb and kept for the life of the process.
    static Display* const display = openDisplay(&error);
    if (!display)
        return false;
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    // True only when the server's focus window is exactly this widget's native window.
    return focus == Window(window->winId());
}

struct OtherApplicationWindow::Private
{
    Display* display = nullptr;
    Window window = 0;
    bool shown = false;
};

OtherApplicationWindow::OtherApplicationWindow() : d(std::make_unique<Private>())
{
    QString error;
    d->display = openDisplay(&error);
    if (!d->display)
        return;
    const int screen = DefaultScreen(d->display);
    // A 160×120 top-level window with a black border and a white background. It stays unmapped
    // until activate().
    d->window = XCreateSimpleWindow(d->display, RootWindow(d->display, screen), 0, 0, 160, 120, 0,
                                    BlackPixel(d->display, screen), WhitePixel(d->display, screen));
    // Selecting StructureNotify lets activate() wait for the MapNotify.
    XSelectInput(d->display, d->window, StructureNotifyMask);
}

OtherApplicationWindow::~OtherApplicationWindow()
{
    if (!d->display)
        return;
    XDestroyWindow(d->display, d->window);
    XCloseDisplay(d->display);
}

bool OtherApplicationWindow::isValid() const
{
    return d->display && d->window;
}

void OtherApplicationWindow::activate()
{
    if (!isValid())
        return;
    if (!d->shown) {
        XMapRaised(d->display, d->window);
        // The focus goes only to a window the server shows.
        XEvent event;
        // XWindowEvent blocks until a matching event arrives; other structure events are skipped
        // until MapNotify.
        do
            XWindowEvent(d->display, d->window, StructureNotifyMask, &event);
        while (event.type != MapNotify);
        d->shown = true;
    }
    XRaiseWindow(d->display, d->window);
    // With RevertToParent, the focus falls to the parent if this window goes away.
    XSetInputFocus(d->display, d->window, RevertToParent, CurrentTime);
    XSync(d->display, False);
}

struct XBell::Private
{
    Display* display = nullptr;
    int xkbEvents = 0;
    int rings = 0;
};

XBell::XBell() : d(std::make_unique<Private>())
{
    QString error;
    d->display = openDisplay(&error);
    int opcode = 0;
    int errors = 0;
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    // xkbEvents receives XKB's event base. When XKB is missing or bell events cannot be selected,
    // the display is closed and isValid() is false.
    if (d->display &&
        (!XkbQueryExtension(d->display, &opcode, &d->xkbEvents, &errors, &major, &minor) ||
         !XkbSelectEvents(d->display, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask))) {
        XCloseDisplay(d->display);
        d->display = nullptr;
    }
    if (d->display)
        XSync(d->display, False);
}

XBell::~XBell()
{
    if (d->display)
        XCloseDisplay(d->display);
}

bool XBell::isValid() const
{
    return d->display;
}

int XBell::rings()
{
    if (!d->display)
        return 0;
    // XSync brings in the events for everything the server has done so far. Counts accumulate, so
    // the result is the total since construction.
    XSync(d->display, False);
    while (XPending(d->display)) {
        XEvent event;
        XNextEvent(d->display, &event);
        // All XKB events share one core type, and xkb_type tells a bell apart from the others.
        if (event.type == d->xkbEvents &&
            reinterpret_cast<const XkbAnyEvent&>(event).xkb_type == XkbBellNotify)
            ++d->rings;
    }
    return d->rings;
}

bool WindowManagerCaughtUp(Display* display)
{
    const Window root = DefaultRootWindow(display);
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    // A window manager counts as present only when the root's check property holds exactly one
    // window. Without one there is nothing to wait for, so the result is true.
    const bool managed = XGetWindowProperty(display, root, check, 0, 1, False, XA_WINDOW, &type,
                                            &format, &count, &left, &data) == Success &&
                         count == 1;
    if (data)
        XFree(data);
    if (!managed)
        return true;
    // The unmapped 1×1 probe asks for frame extents. The window manager answers by setting
    // _NET_FRAME_EXTENTS on it, which shows the manager is serving requests.
    const Window probe = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display, probe, PropertyChangeMask);
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = probe;
    request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    // Sent to the root with the redirect mask so that the window manager, which selects it there,
    // receives it.
    XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
    XFlush(display);
    const QDeadlineTimer deadline(5000);
    bool answered = false;
    // Polls every 2 ms for up to 5 s, skipping other property changes on the probe. The result is
    // false when no answer came.
    while (!answered && !deadline.hasExpired()) {
        XEvent event;
        while (!answered && XCheckTypedWindowEvent(display, probe, PropertyNotify, &event))
            answered = event.xproperty.atom == extents;
        if (!answered)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    XDestroyWindow(display, probe);
    XSync(display, False);
    return answered;
}

namespace {

// Watches the program's events from the server for a message of the test's own to a window.
class MessageWatch : public QAbstractNativeEventFilter
{
public:
    // The filter is live from construction to destruction, so its lifetime bounds the watch.
    MessageWatch(Window window, Atom type) : m_window(window), m_type(type)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~MessageWatch() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool came = false;

    bool nativeEventFilter(const QByteArray& kind, void* message, qintptr*) override
    {
        if (kind != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // Masking with 0x7f clears the bit that marks an event sent with XSendEvent, which every
        // message from the test carries.
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* client = static_cast<const xcb_client_message_event_t*>(message);
        if (client->window != m_window || client->type != m_type)
            return false;
        came = true;
        // It is the test's, not Qt's.
        return true;
    }

private:
    Window m_window;
    Atom m_type;
};

// A client message of `type` to `window`, sent to `to` with `mask`.
void sendMessage(Display* display, Window to, long mask, Window window, Atom type,
                 std::initializer_list<long> data)
{
    // Zero-initialising leaves any data words not given as zero.
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = type;
    message.xclient.format = 32;
    int i = 0;
    for (const long value : data)
        message.xclient.data.l[i++] = value;
    XSendEvent(display, to, False, mask, &message);
    XSync(display, False);
}

} // namespace

struct XWindowManager::Private
{
    Display* display = nullptr;
};

XWindowManager::XWindowManager() : d(std::make_unique<Private>())
{
    QString error;
    d->display = openDisplay(&error);
}

XWindowManager::~XWindowManager()
{
    if (d->display)
        XCloseDisplay(d->display);
}

bool XWindowManager::isValid() const
{
    return d->display;
}

void XWindowManager::sendClose(const QWidget* window)
{
    if (!d->display)
        return;
    const Window client = window->window()->winId();
    // NoEventMask delivers the event to the client that created the window, as a window manager's
    // WM_DELETE_WINDOW is delivered.
    sendMessage(d->display, client, NoEventMask, client,
                XInternAtom(d->display, "WM_PROTOCOLS", False),
                {long(XInternAtom(d->display, "WM_DELETE_WINDOW", False)), CurrentTime});
}

void XWindowManager::askToClose(const QWidget* window)
{
    if (!d->display)
        return;
    // 2: asked by a pager or a task bar, which speak for the user.
    sendMessage(d->display, DefaultRootWindow(d->display),
                SubstructureRedirectMask | SubstructureNotifyMask, window->window()->winId(),
                XInternAtom(d->display, "_NET_CLOSE_WINDOW", False), {CurrentTime, 2});
}

bool XWindowManager::caughtUp(const QWidget* window)
{
    // False when there is no display or the window manager never answered.
    if (!d->display || !WindowManagerCaughtUp(d->display))
        return false;
    // A message of the test's own to the window reaches the program after all that the server
    // sent it before; what the program queued as it read them is handled in the same turn of
    // its loop.
    const Window client = window->window()->winId();
    const Atom mark = XInternAtom(d->display, "ZAP_TEST_CAUGHT_UP", False);
    // The watch is installed before the marker is sent, so the marker cannot arrive unseen. The
    // test waits up to 10 s for it, then processEvents() handles what the program queued in that
    // turn.
    const MessageWatch watch(client, mark);
    sendMessage(d->display, client, NoEventMask, client, mark, {});
    const bool came = QTest::qWaitFor([&watch] { return watch.came; }, 10000);
    QCoreApplication::processEvents();
    return came;
}
