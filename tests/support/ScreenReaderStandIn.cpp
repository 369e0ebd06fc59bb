/*
 * Plays a screen reader on the accessibility bus so that tests can see how the program's keys pass
 * through the bus's registry. The constructor connects to the bus and registers a Listener object.
 * It then registers for focus events and for keystrokes under every modifier set, and taps Shift
 * until the listener hears a key. From then on each NotifyEvent is recorded and answered after a
 * delay, claiming the key when its text is in takes(). The destructor undoes the registrations in
 * reverse order, but only if the connection was made. A failed step leaves its reason in m_error
 * and skips the steps after it.
 */
#include "ScreenReaderStandIn.h"

#include "AccessibilityBus.h"
#include "XKeyboard.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVirtualObject>
#include <QTimer>
#include <QWidget>
#include <QtTest>

namespace standin {

// The registry's types: a key it asks about, a key a listener wants (none: all), how it listens.
struct DeviceEvent
{
    uint type = 0;
    int keysym = 0;
    uint keycode = 0;
    uint modifiers = 0;
    int timestamp = 0;
    QString text;
    bool isText = false;
};

struct KeyDefinition
{
    int keycode = 0;
    int keysym = 0;
    QString text;
    int unused = 0;
};

struct EventMode
{
    bool synchronous = true;
    bool preemptive = true;
    bool global = false;
};

// The order of the fields is the (uiuuisb) signature that introspect() declares; reading them in
// another order would misread every event the registry sends.
const QDBusArgument& operator>>(const QDBusArgument& argument, DeviceEvent& event)
{
    argument.beginStructure();
    argument >> event.type >> event.keysym >> event.keycode >> event.modifiers >> event.timestamp >>
        event.text >> event.isText;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const DeviceEvent& event)
{
    argument.beginStructure();
    argument << event.type << event.keysym << event.keycode << event.modifiers << event.timestamp
             << event.text << event.isText;
    argument.endStructure();
    return argument;
}

// Marshals as (iisi); the constructor sends only empty lists of these, which means every key.
const QDBusArgument& operator>>(const QDBusArgument& argument, KeyDefinition& key)
{
    argument.beginStructure();
    argument >> key.keycode >> key.keysym >> key.text >> key.unused;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const KeyDefinition& key)
{
    argument.beginStructure();
    argument << key.keycode << key.keysym << key.text << key.unused;
    argument.endStructure();
    return argument;
}

// Every registration sends a default EventMode, so it goes out as (true, true, false).
const QDBusArgument& operator>>(const QDBusArgument& argument, EventMode& mode)
{
    argument.beginStructure();
    argument >> mode.synchronous >> mode.preemptive >> mode.global;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const EventMode& mode)
{
    argument.beginStructure();
    argument << mode.synchronous << mode.preemptive << mode.global;
    argument.endStructure();
    return argument;
}

} // namespace standin

// These declarations let qdbus_cast and QVariant::fromValue carry the structs;
// qDBusRegisterMetaType in the constructor must run before the first message is marshalled.
Q_DECLARE_METATYPE(standin::DeviceEvent)
Q_DECLARE_METATYPE(standin::KeyDefinition)
Q_DECLARE_METATYPE(standin::EventMode)

namespace {

using standin::DeviceEvent;
using standin::EventMode;
using standin::KeyDefinition;

const QString kController = QStringLiteral("org.a11y.atspi.DeviceEventController");
const QString kControllerPath = QStringLiteral("/org/a11y/atspi/registry/deviceeventcontroller");
const QString kListenerPath = QStringLiteral("/org/a11y/atspi/listeners/standin");
// What a reader listens to: its registration makes Qt's bridge send the program's keys.
const QString kEvent = QStringLiteral("object:state-changed:focused");
// The modifiers the bus tells: Shift, Caps Lock, Ctrl, Alt, Meta. The registry asks a listener
// about the keys typed with exactly the modifiers it listens with.
constexpr uint kModifierSets = 1u << 5;
// The kinds of key events a listener hears, as bits: presses and releases.
constexpr uint kPressAndRelease = 0x3;

} // namespace

// Handles messages on kListenerPath, with the reader that owns it doing the work; it must not
// outlive that reader, which m_listener ensures.
class ScreenReaderStandIn::Listener : public QDBusVirtualObject
{
public:
    explicit Listener(ScreenReaderStandIn& reader) : m_reader(reader) {}

    QString introspect(const QString&) const override
    {
        return QStringLiteral("<interface name=\"org.a11y.atspi.DeviceEventListener\">"
                              "<method name=\"NotifyEvent\"><arg direction=\"in\" "
                              "type=\"(uiuuisb)\"/><arg direction=\"out\" type=\"b\"/></method>"
                              "</interface>");
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        // Returning false for other calls leaves them to Qt's default handling.
        if (message.member() != QLatin1String("NotifyEvent") || message.arguments().isEmpty())
            return false;
        const auto event =
            qdbus_cast<DeviceEvent>(message.arguments().first().value<QDBusArgument>());
        // Only events of type 0 go into heard(), so a press and its release are recorded once.
        if (event.type == 0)
            m_reader.m_heard << event.text;
        const bool take = m_reader.m_takes.contains(event.text);
        // The reply is deferred, so the registry waits m_answerAfter ms per key. The timer's
        // context is the reader, so a reply still pending when the reader is destroyed is never
        // sent. The message and connection are captured by value because the originals end when
        // this call returns.
        QTimer::singleShot(m_reader.m_answerAfter, &m_reader, [message, connection, take] {
            QDBusConnection(connection).send(message.createReply(take));
        });
        // True tells Qt the message is handled, so it sends no reply of its own; the timer sends
        // the real one.
        return true;
    }

private:
    ScreenReaderStandIn& m_reader;
};

// m_bus starts as an unconnected connection named "none". If the constructor returns early, the
// destructor's isConnected() check then skips all cleanup.
ScreenReaderStandIn::ScreenReaderStandIn(XKeyboard& keys, int answerAfter)
    : m_bus(QStringLiteral("none")), m_answerAfter(answerAfter)
{
    qDBusRegisterMetaType<DeviceEvent>();
    qDBusRegisterMetaType<KeyDefinition>();
    qDBusRegisterMetaType<QList<KeyDefinition>>();
    qDBusRegisterMetaType<EventMode>();
    const QString address = accessibilityBusAddress();
    if (address.isEmpty()) {
        m_error = QStringLiteral("no accessibility bus (run under x-session --a11y)");
        return;
    }
    m_bus = QDBusConnection::connectToBus(address, QStringLiteral("screen-reader-stand-in"));
    m_listener = std::make_unique<Listener>(*this);
    if (!m_bus.isConnected() || !m_bus.registerVirtualObject(kListenerPath, m_listener.get())) {
        m_error = QStringLiteral("the accessibility bus took no listener");
        return;
    }
    if (const QString refused = listenToEvents(m_bus, kEvent, true); !refused.isEmpty()) {
        m_error = QStringLiteral("RegisterEvent: ") + refused;
        return;
    }
    // That is 32 calls, one per modifier set. Any one of them failing stops the constructor, with
    // the reason already left in m_error by call().
    for (uint modifiers = 0; modifiers < kModifierSets; ++modifiers) {
        if (!call(kControllerPath, kController, QStringLiteral("RegisterKeystrokeListener"),
                  {QVariant::fromValue(QDBusObjectPath(kListenerPath)),
                   QVariant::fromValue(QList<KeyDefinition>()), modifiers, kPressAndRelease,
                   QVariant::fromValue(EventMode())}))
            return;
    }
    // Qt's bridge sends keys once it has heard of the listener.
    QWidget window;
    window.setWindowTitle(QStringLiteral("Screen reader"));
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) {
        m_error = QStringLiteral("the reader's window never became active");
        return;
    }
    // The outer wait polls for up to its default timeout. Each poll taps Shift again and gives the
    // reader 500 ms to hear it, in case earlier taps came before Qt's bridge knew of the listener.
    const bool heard = QTest::qWaitFor([&] {
        keys.tap(QStringLiteral("shift"));
        return QTest::qWaitFor([this] { return !m_heard.isEmpty(); }, 500);
    });
    if (!heard)
        m_error = QStringLiteral("the reader never heard a key");
    // The warm-up Shift is cleared so that heard() holds only what the test types.
    m_heard.clear();
}

ScreenReaderStandIn::~ScreenReaderStandIn()
{
    if (!m_bus.isConnected())
        return;
    // The reverse of the constructor: events, then the 32 keystroke registrations, then the
    // object, then the named connection. Errors here only overwrite m_error, which no caller reads
    // any more.
    listenToEvents(m_bus, kEvent, false);
    for (uint modifiers = 0; modifiers < kModifierSets; ++modifiers)
        call(kControllerPath, kController, QStringLiteral("DeregisterKeystrokeListener"),
             {QVariant::fromValue(QDBusObjectPath(kListenerPath)),
              QVariant::fromValue(QList<KeyDefinition>()), modifiers, kPressAndRelease});
    m_bus.unregisterObject(kListenerPath);
    // Disconnecting by name drops the named connection so that a later reader can connect under
    // the same name afresh.
    QDBusConnection::disconnectFromBus(m_bus.name());
}

bool ScreenReaderStandIn::call(const QString& path, const QString& interface, const QString& method,
                               const QVariantList& arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(kAtSpiRegistry, path, interface, method);
    message.setArguments(arguments);
    // The registry may be asking the reader about a key meanwhile, and waits up to 3 s for the
    // answer before it answers this call: the reader goes on answering while it waits.
    const QDBusMessage answer = answerTo(m_bus, message, kRegistryTimeout);
    // On an error reply, m_error holds the method name and the bus's message, for example
    // "RegisterKeystrokeListener: …", and false lets the caller stop.
    if (answer.type() == QDBusMessage::ErrorMessage) {
        m_error = method + QStringLiteral(": ") + answer.errorMessage();
        return false;
    }
    return true;
}
