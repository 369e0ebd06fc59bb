#include "XDesktop.h"

#include <QGuiApplication>
#include <QRect>
#include <QWidget>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <thread>

namespace {

// A display of the test's own, apart from the program's connection to the server.
Display* openDisplay(QString* error)
{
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

void XMouse::click(const QPoint& screenPoint)
{
    if (!d->display)
        return;
    XTestFakeMotionEvent(d->display, -1, screenPoint.x(), screenPoint.y(), CurrentTime);
    XSync(d->display, False);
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
    static Display* const display = openDisplay(&error);
    if (!display)
        return false;
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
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
    d->window = XCreateSimpleWindow(d->display, RootWindow(d->display, screen), 0, 0, 160, 120, 0,
                                    BlackPixel(d->display, screen), WhitePixel(d->display, screen));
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
        do
            XWindowEvent(d->display, d->window, StructureNotifyMask, &event);
        while (event.type != MapNotify);
        d->shown = true;
    }
    XRaiseWindow(d->display, d->window);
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
    XSync(d->display, False);
    while (XPending(d->display)) {
        XEvent event;
        XNextEvent(d->display, &event);
        if (event.type == d->xkbEvents &&
            reinterpret_cast<const XkbAnyEvent&>(event).xkb_type == XkbBellNotify)
            ++d->rings;
    }
    return d->rings;
}
