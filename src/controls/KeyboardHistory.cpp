#include "KeyboardHistory.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QScreen>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace {

bool onX()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

xcb_connection_t* xConnection()
{
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    return native && onX() ? static_cast<xcb_connection_t*>(native->nativeResourceForIntegration(
                                 QByteArrayLiteral("connection")))
                           : nullptr;
}

class History : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const uint8_t kind = event->response_type & 0x7f;
        if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE)
            return false;
        const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
        const KeyStroke stroke{key->detail, key->time, kind == XCB_KEY_PRESS, key->state,
                               key->event};
        if (stroke.press)
            m_down.insert(stroke.code, stroke.time);
        else
            m_down.remove(stroke.code);
        std::erase_if(m_watchers, [](const Watcher& watcher) { return !watcher.owner; });
        // A watcher may be added or go while one is told.
        const std::vector<Watcher> watchers = m_watchers;
        for (const Watcher& watcher : watchers) {
            if (watcher.owner)
                watcher.seen(stroke);
        }
        return false;
    }

    struct Watcher
    {
        QPointer<QObject> owner;
        std::function<void(const KeyStroke&)> seen;
    };
    std::vector<Watcher> m_watchers;
    // Each key down, with the time it went down.
    QHash<quint32, quint32> m_down;
};

History* g_history = nullptr;

} // namespace

void StartKeyboardHistory()
{
    if (g_history || !onX())
        return;
    // Lives as long as the process: the event dispatcher may outlive the application object.
    g_history = new History;
    QCoreApplication::instance()->installNativeEventFilter(g_history);
}

void WatchKeyStrokes(QObject* owner, std::function<void(const KeyStroke&)> seen)
{
    if (g_history)
        g_history->m_watchers.push_back({owner, std::move(seen)});
}

namespace {

// The keys the keyboard holds down now, asked of the server; none when it does not answer.
std::optional<std::array<uint8_t, 32>> keymapNow()
{
    xcb_connection_t* connection = xConnection();
    if (!connection)
        return std::nullopt;
    const std::unique_ptr<xcb_query_keymap_reply_t, decltype(&free)> reply(
        xcb_query_keymap_reply(connection, xcb_query_keymap(connection), nullptr), &free);
    if (!reply)
        return std::nullopt;
    std::array<uint8_t, 32> keys{};
    std::copy(std::begin(reply->keys), std::end(reply->keys), keys.begin());
    return keys;
}

bool heldIn(const std::optional<std::array<uint8_t, 32>>& keymap, quint32 code)
{
    return !keymap || code >= 256 || ((*keymap)[code / 8] & (1u << (code % 8)));
}

} // namespace

QList<quint32> KeysDown()
{
    if (!g_history || g_history->m_down.isEmpty())
        return {};
    // A key released while another application had the keyboard was never seen to go up.
    const auto keymap = keymapNow();
    erase_if(g_history->m_down, [&keymap](auto key) { return !heldIn(keymap, key.key()); });
    return g_history->m_down.keys();
}

std::optional<bool> KeyHeldNow(quint32 code)
{
    const auto keymap = keymapNow();
    if (!keymap)
        return std::nullopt;
    return heldIn(keymap, code);
}

std::optional<quint32> ServerTimeNow()
{
    if (!onX())
        return std::nullopt;
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!native || !screen)
        return std::nullopt;
    const auto time = quint32(
        reinterpret_cast<quintptr>(native->nativeResourceForScreen("gettimestamp", screen)));
    // The server never gives 0, which stands for "now" in its requests.
    if (time == 0)
        return std::nullopt;
    return time;
}

void GiveKeyboardTo(QWindow* window)
{
    xcb_connection_t* connection = xConnection();
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    QScreen* screen = window ? window->screen() : nullptr;
    if (!connection || !native || !screen || !window->handle())
        return;
    // The time of the last event the program read, as Qt itself gives the focus to a window.
    const auto time =
        quint32(reinterpret_cast<quintptr>(native->nativeResourceForScreen("apptime", screen)));
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, xcb_window_t(window->winId()), time);
    xcb_flush(connection);
}
