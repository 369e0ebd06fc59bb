#include "TypeAhead.h"

#include "AnswerKeys.h"
#include "KeyboardHistory.h"
#include "ReaderKeys.h"
#include "WindowClosed.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qwindowsysteminterface_p.h>

#include <deque>
#include <memory>
#include <optional>

namespace {

// How long keys wait for a window to take the keyboard.
constexpr int kLongestWait = 2000;

QWidget* widgetOf(const QWindow* window)
{
    return window && window->handle() ? QWidget::find(window->winId()) : nullptr;
}

bool isQuestion(const QWidget* window)
{
    return window && TakesKeysOnceRead(*window);
}

// A window that the window manager gives the keyboard when it shows.
bool takesTheKeyboardWhenShown(const QWidget& window)
{
    switch (window.windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Tool:
        break;
    default:
        return false;
    }
    return !window.testAttribute(Qt::WA_ShowWithoutActivating) &&
           !window.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus) &&
           !window.windowFlags().testFlag(Qt::X11BypassWindowManagerHint);
}

// The keys of a typed key's press and release, its shortcut override among them.
struct Signature
{
    quint64 timestamp = 0;
    int key = 0;
    bool operator==(const Signature&) const = default;

    static Signature of(const QKeyEvent& key) { return {key.timestamp(), key.key()}; }
};

class TypeAhead;
TypeAhead* g_typeAhead = nullptr;

class TypeAhead : public QObject, public KeyRule, public QWindowSystemEventHandler
{
public:
    TypeAhead()
    {
        g_typeAhead = this;
        m_expiry.setSingleShot(true);
        m_expiry.setInterval(kLongestWait);
        connect(&m_expiry, &QTimer::timeout, this, [this] {
            m_opening.clear();
            m_expired = true;
            deliverHeld();
            m_expired = false;
        });
        // Once the activation of the window has settled: the window puts its focus where
        // the user left it.
        connect(qApp, &QApplication::focusChanged, this, &TypeAhead::deliverHeld,
                Qt::QueuedConnection);
        connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
            if (!window)
                return;
            m_lastFocused.removeIf(
                [window](const QPointer<QWindow>& had) { return !had || had == window; });
            m_lastFocused.prepend(window);
        });
        QWindowSystemInterfacePrivate::installWindowSystemEventHandler(this);
    }
    ~TypeAhead() override
    {
        QWindowSystemInterfacePrivate::removeWindowSystemEventhandler(this);
        g_typeAhead = nullptr;
    }

    // A typed key for a window that has gone.
    void holdForTheNext(const QKeyEvent& key) { hold(key, nullptr); }

    bool take(QObject* receiver, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
            if (auto* window = qobject_cast<QWidget*>(receiver); window && window->isWindow())
                shownOrHidden(window, event->type() == QEvent::Show);
            return false;
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            break;
        default:
            return false;
        }
        // Keys typed; those handed on here come again, and go on.
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (!TypedByUser(*event) || (m_delivering && *m_delivering == Signature::of(*key)))
            return false;
        QWindow* addressed = qobject_cast<QWindow*>(receiver);
        if (!addressed) {
            // The box of a closed window that Qt, or a test, hands a key to.
            auto* widget = qobject_cast<QWidget*>(receiver);
            if (!widget || widget->window()->windowType() == Qt::Popup ||
                !HasClosed(widget->window()))
                return false;
            addressed = widget->window()->windowHandle();
        } else if (m_held.empty() && !misaddressed(addressed, *key)) {
            return false;
        }
        event->accept();
        // The shortcut is tried when the press is handed on.
        if (event->type() != QEvent::ShortcutOverride)
            hold(*key, addressed);
        return true;
    }

    // Qt drops a key typed for a window that a modal window blocks before any rule sees it: one
    // typed as the modal window opened goes to that window instead.
    bool sendEvent(QWindowSystemInterfacePrivate::WindowSystemEvent* event) override
    {
        if (event->type == QWindowSystemInterfacePrivate::Key && m_opening &&
            QGuiApplication::modalWindow()) {
            auto* key = static_cast<QWindowSystemInterfacePrivate::KeyEvent*>(event);
            QWindow* blocking = nullptr;
            if (key->window &&
                QGuiApplicationPrivate::instance()->isWindowBlocked(key->window, &blocking) &&
                blocking && widgetOf(blocking) == m_opening)
                key->window = blocking;
        }
        return QWindowSystemEventHandler::sendEvent(event);
    }

private:
    struct Held
    {
        std::unique_ptr<QKeyEvent> key;
        QPointer<QWindow> addressed;
    };

    void shownOrHidden(QWidget* window, bool shown)
    {
        if (!shown) {
            if (window == m_opening) {
                m_opening.clear();
                QMetaObject::invokeMethod(this, &TypeAhead::deliverHeld, Qt::QueuedConnection);
            }
            return;
        }
        if (!takesTheKeyboardWhenShown(*window))
            return;
        handOverWhenGoing(window->windowHandle());
        if (!isQuestion(window) && !window->isActiveWindow()) {
            m_opening = window;
            m_expiry.start();
        }
    }

    // The window manager gives the keyboard to another window only once the window that has it
    // has gone: the keys typed meanwhile go to no window, and are lost. So the window that is
    // to take the keyboard next gets it as the window that has it goes, before it is gone.
    void handOverWhenGoing(QWindow* window)
    {
        if (!window || window->property(kHandsOver).toBool())
            return;
        window->setProperty(kHandsOver, true);
        connect(window, &QWindow::visibleChanged, this, [this, window](bool visible) {
            if (visible || window != QGuiApplication::focusWindow())
                return;
            if (QWindow* next = nextWith(window))
                GiveKeyboardTo(next);
        });
    }

    // The window that takes the keyboard when `going` goes, as a window manager chooses it: the
    // window it stands over, else the one that had the keyboard last.
    QWindow* nextWith(QWindow* going) const
    {
        QList<QPointer<QWindow>> candidates{going->transientParent()};
        candidates += m_lastFocused;
        for (QWindow* window : std::as_const(candidates)) {
            if (!window || window == going || !window->isVisible() || !window->isTopLevel() ||
                window->type() == Qt::Popup)
                continue;
            QWindow* blocking = nullptr;
            if (QGuiApplicationPrivate::instance()->isWindowBlocked(window, &blocking) &&
                blocking != going)
                return blocking && blocking->isVisible() ? blocking : nullptr;
            return window;
        }
        return nullptr;
    }

    bool opening() const
    {
        return m_opening && m_opening->isVisible() && !m_opening->isActiveWindow();
    }

    // Whether `key`, addressed to `window`, is meant for another: a window opens, the window has
    // closed, or a modal window blocks it. A popup takes the keys of the window under it while
    // it is open; the key it closed on stays with it (KeyPressRule), and the keys after it are
    // the window's under it.
    bool misaddressed(QWindow* window, const QKeyEvent& key)
    {
        const QWidget* widget = widgetOf(window);
        if (widget && widget->windowType() == Qt::Popup) {
            if (widget->isVisible())
                m_popupKey = Signature::of(key);
            return HasClosed(widget) && m_popupKey != Signature::of(key);
        }
        if (QApplication::activePopupWidget())
            return false;
        if (opening())
            return true;
        if (widget && HasClosed(widget))
            return true;
        QWindow* blocking = nullptr;
        return QGuiApplicationPrivate::instance()->isWindowBlocked(window, &blocking) && blocking &&
               !isQuestion(widgetOf(blocking));
    }

    // The window that keys typed now go to: none while one is opening, or none has the keyboard.
    QWindow* takingKeys() const
    {
        if (opening())
            return nullptr;
        QWidget* active = QApplication::activeWindow();
        return active && !HasClosed(active) ? active->windowHandle() : nullptr;
    }

    void hold(const QKeyEvent& key, QWindow* addressed)
    {
        m_held.push_back(
            Held{std::unique_ptr<QKeyEvent>(static_cast<QKeyEvent*>(key.clone())), addressed});
        if (!m_expiry.isActive())
            m_expiry.start();
        deliverHeld();
    }

    // Each held key, oldest first, to the window that takes keys; a key may move the keyboard
    // (Tab, Enter opening a window), so the window is asked anew for every key.
    void deliverHeld()
    {
        if (m_opening && !opening())
            m_opening.clear();
        while (!m_held.empty()) {
            QWindow* window = takingKeys();
            if (!window) {
                if (m_expired)
                    m_held.clear();
                return;
            }
            const Held held = std::move(m_held.front());
            m_held.pop_front();
            if (isQuestion(widgetOf(window)) && held.addressed != window)
                continue;
            const std::optional<Signature> outer =
                std::exchange(m_delivering, Signature::of(*held.key));
            HandOnTyped(window, *held.key);
            m_delivering = outer;
        }
        if (!m_opening)
            m_expiry.stop();
    }

    static constexpr const char* kHandsOver = "zapHandsOverTheKeyboard";

    // The window that the program showed last and that the window manager has not yet given
    // the keyboard.
    QPointer<QWidget> m_opening;
    // The windows that had the keyboard, the last first.
    QList<QPointer<QWindow>> m_lastFocused;
    std::deque<Held> m_held;
    std::optional<Signature> m_delivering;
    // The last key typed into an open popup.
    Signature m_popupKey;
    QTimer m_expiry;
    bool m_expired = false;
};

} // namespace

KeyRulePtr TypeAheadRule()
{
    return std::make_unique<TypeAhead>();
}

void HoldForTheNextWindow(const QKeyEvent& key)
{
    if (g_typeAhead)
        g_typeAhead->holdForTheNext(key);
}
