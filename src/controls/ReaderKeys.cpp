#include "ReaderKeys.h"

#include "TypeAhead.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDateTime>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QList>
#include <QPointer>
#include <QWindow>
#include <QtCore/private/qobject_p.h>
#include <QtGui/private/qspiaccessiblebridge_p.h>
#include <qpa/qwindowsysteminterface.h>

#include <deque>
#include <memory>
#include <optional>

namespace readerkeys {

// A key as the accessibility bus's registry passes it on to the readers that listen.
// The registry reads keys as (uiiiisb), whatever its interface's description says.
struct BusKey
{
    uint type = 0;
    int keysym = 0;
    int keycode = 0;
    int modifiers = 0;
    int timestamp = 0;
    QString text;
    bool isText = false;
};

QDBusArgument& operator<<(QDBusArgument& argument, const BusKey& key)
{
    argument.beginStructure();
    argument << key.type << key.keysym << key.keycode << key.modifiers << key.timestamp << key.text
             << key.isText;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, BusKey& key)
{
    argument.beginStructure();
    argument >> key.type >> key.keysym >> key.keycode >> key.modifiers >> key.timestamp >>
        key.text >> key.isText;
    argument.endStructure();
    return argument;
}

} // namespace readerkeys

Q_DECLARE_METATYPE(readerkeys::BusKey)

namespace {

using readerkeys::BusKey;

// How long a reader has to answer for a key before the key goes on without its answer.
constexpr int kReaderWait = 250;

// The keys the program hands on now, once the reader has let them through.
struct Signature
{
    quint64 timestamp = 0;
    int key = 0;
    bool operator==(const Signature&) const = default;
};
QList<Signature> g_handedOn;

// Whether `key` is one the program hands on now.
bool handingOn(const QEvent& key)
{
    if (g_handedOn.isEmpty() || !IsKeyEvent(key))
        return false;
    const auto& typed = static_cast<const QKeyEvent&>(key);
    return g_handedOn.contains(Signature{typed.timestamp(), typed.key()});
}

// The names the readers know the keys by that type no text.
QString busText(const QKeyEvent& key)
{
    const bool keypad = key.modifiers() & Qt::KeypadModifier;
    switch (key.key()) {
    case Qt::Key_Tab:
        return QStringLiteral("Tab");
    case Qt::Key_Backtab:
        return QStringLiteral("Backtab");
    case Qt::Key_Control:
        return QStringLiteral("Control_L");
    case Qt::Key_Left:
        return keypad ? QStringLiteral("KP_Left") : QStringLiteral("Left");
    case Qt::Key_Right:
        return keypad ? QStringLiteral("KP_Right") : QStringLiteral("Right");
    case Qt::Key_Up:
        return keypad ? QStringLiteral("KP_Up") : QStringLiteral("Up");
    case Qt::Key_Down:
        return keypad ? QStringLiteral("KP_Down") : QStringLiteral("Down");
    case Qt::Key_Enter:
    case Qt::Key_Return:
        return QStringLiteral("Return");
    case Qt::Key_Backspace:
        return QStringLiteral("BackSpace");
    case Qt::Key_Delete:
        return QStringLiteral("Delete");
    case Qt::Key_PageUp:
        return keypad ? QStringLiteral("KP_Page_Up") : QStringLiteral("Page_Up");
    case Qt::Key_PageDown:
        return keypad ? QStringLiteral("KP_Page_Down") : QStringLiteral("Page_Down");
    case Qt::Key_Home:
        return keypad ? QStringLiteral("KP_Home") : QStringLiteral("Home");
    case Qt::Key_End:
        return keypad ? QStringLiteral("KP_End") : QStringLiteral("End");
    case Qt::Key_Clear:
        return keypad ? QStringLiteral("KP_Begin") : key.text();
    case Qt::Key_Escape:
        return QStringLiteral("Escape");
    case Qt::Key_Space:
        return QStringLiteral("space");
    case Qt::Key_CapsLock:
        return QStringLiteral("Caps_Lock");
    case Qt::Key_NumLock:
        return QStringLiteral("Num_Lock");
    case Qt::Key_Insert:
        return QStringLiteral("Insert");
    default:
        return key.text();
    }
}

BusKey busKey(const QKeyEvent& key)
{
    // The bus's modifier bits: Shift, Caps Lock, Ctrl, Alt, Meta; a modifier key's own press
    // is not counted as held.
    const Qt::KeyboardModifiers held = key.modifiers();
    const int own = key.key();
    int modifiers = 0;
    if ((held & Qt::ShiftModifier) && own != Qt::Key_Shift)
        modifiers |= 1 << 0;
    // X's Lock bit.
    if (key.nativeModifiers() & 0x2)
        modifiers |= 1 << 1;
    if ((held & Qt::ControlModifier) && own != Qt::Key_Control)
        modifiers |= 1 << 2;
    if ((held & Qt::AltModifier) && own != Qt::Key_Alt)
        modifiers |= 1 << 3;
    if ((held & Qt::MetaModifier) && own != Qt::Key_Meta)
        modifiers |= 1 << 4;
    BusKey bus;
    bus.type = key.type() == QEvent::KeyPress ? 0 : 1;
    bus.keysym = int(key.nativeVirtualKey());
    bus.keycode = int(key.nativeScanCode());
    bus.modifiers = modifiers;
    bus.timestamp = int(QDateTime::currentMSecsSinceEpoch());
    bus.text = busText(key);
    bus.isText = !bus.text.isEmpty();
    return bus;
}

// Qt's bridge puts its filter on the application while a reader listens, and takes it off when
// none does.
bool readerListens()
{
    const QObjectPrivate* app = QObjectPrivate::get(QCoreApplication::instance());
    if (!app->extraData)
        return false;
    for (const QPointer<QObject>& filter : std::as_const(app->extraData->eventFilters)) {
        if (filter && filter->inherits("QSpiApplicationAdaptor"))
            return true;
    }
    return false;
}

class ReaderKeys : public QObject, public KeyRule
{
public:
    ReaderKeys() { qDBusRegisterMetaType<BusKey>(); }

    bool take(QObject* receiver, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        auto* window = qobject_cast<QWindow*>(receiver);
        if (!IsKeyEvent(*event) || !event->spontaneous() || !window || handingOn(*event))
            return false;
        // Keys typed once the reader has stopped listening wait for those it still has.
        const bool listens = readerListens();
        if (!listens && m_keys.empty())
            return false;
        event->accept();
        // The shortcut is tried when the key comes back.
        if (type == QEvent::ShortcutOverride)
            return true;
        const auto* key = static_cast<const QKeyEvent*>(event);
        m_keys.push_back(std::make_unique<Held>(*key, window));
        if (listens)
            ask(m_keys.back().get());
        else
            m_keys.back()->handOn = true;
        handOnAnswered();
        return true;
    }

private:
    struct Held
    {
        Held(const QKeyEvent& typed, QWindow* to)
            : key(typed.type(), typed.key(), typed.modifiers(), typed.nativeScanCode(),
                  typed.nativeVirtualKey(), typed.nativeModifiers(), typed.text(),
                  typed.isAutoRepeat(), typed.count()),
              window(to)
        {
            key.setTimestamp(typed.timestamp());
        }
        QKeyEvent key;
        QPointer<QWindow> window;
        // Whether the reader has answered, and with what: the key goes on, or the reader took it.
        bool answered = false;
        bool handOn = false;
    };

    void ask(Held* held)
    {
        QSpiAccessibleBridge* bridge = QSpiAccessibleBridge::instance();
        if (!bridge) {
            held->handOn = held->answered = true;
            return;
        }
        QDBusMessage question = QDBusMessage::createMethodCall(
            QStringLiteral("org.a11y.atspi.Registry"),
            QStringLiteral("/org/a11y/atspi/registry/deviceeventcontroller"),
            QStringLiteral("org.a11y.atspi.DeviceEventController"),
            QStringLiteral("NotifyListenersSync"));
        question << QVariant::fromValue(busKey(held->key));
        auto* answer = new QDBusPendingCallWatcher(
            bridge->dBusConnection().asyncCall(question, kReaderWait), this);
        connect(answer, &QDBusPendingCallWatcher::finished, this, [this, held](auto* call) {
            call->deleteLater();
            const QDBusPendingReply<bool> reply = *call;
            held->answered = true;
            // A reader that failed to answer takes nothing.
            held->handOn = reply.isError() || !reply.value();
            handOnAnswered();
        });
    }

    // In the order typed: a key waits for the reader's answer for every key typed before it.
    void handOnAnswered()
    {
        while (!m_keys.empty() && (m_keys.front()->answered || m_keys.front()->handOn)) {
            const std::unique_ptr<Held> held = std::move(m_keys.front());
            m_keys.pop_front();
            if (held->handOn)
                handOn(*held);
        }
    }

    // To the window it was typed for; a window that has gone meanwhile leaves the key to the one
    // that takes the keyboard next.
    static void handOn(Held& held)
    {
        if (held.window)
            HandOnTyped(held.window, held.key);
        else
            HoldForTheNextWindow(held.key);
    }

    // Typed and not yet handed on; a key may be handed on, and a reader answer, while one that
    // came before is still acting (a question it opened waits for its answer).
    std::deque<std::unique_ptr<Held>> m_keys;
};

} // namespace

KeyRulePtr ReaderKeysRule()
{
    return std::make_unique<ReaderKeys>();
}

bool TypedByUser(const QEvent& event)
{
    return event.spontaneous() || handingOn(event);
}

void HandOnTyped(QWindow* window, QKeyEvent& key)
{
    const Signature signature{key.timestamp(), key.key()};
    g_handedOn.append(signature);
    const bool shortcut = key.type() == QEvent::KeyPress &&
                          QWindowSystemInterface::handleShortcutEvent(
                              window, key.timestamp(), key.key(), key.modifiers(),
                              key.nativeScanCode(), key.nativeVirtualKey(), key.nativeModifiers(),
                              key.text(), key.isAutoRepeat(), ushort(key.count()));
    if (!shortcut)
        QCoreApplication::sendEvent(window, &key);
    g_handedOn.removeOne(signature);
}
