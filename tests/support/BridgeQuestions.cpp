/*
 * Asks Qt's AT-SPI bridge in this same process questions over the accessibility bus, from a
 * private connection named kConnection. The constructor finds the bus through the session bus and
 * connects to it. It then wakes the bridge and waits until the bridge answers GetRole about the
 * application. ask() sends each question to the bridge's unique bus name, at the path pathOf()
 * derives, and property() and states() build on ask(). listenToStateChanges() connects a listener
 * and registers the event with the registry, then probes until a change is heard; the destructor
 * deregisters only when a listener was kept.
 */
#include "BridgeQuestions.h"

#include "AccessibilityBus.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QHash>
#include <QtTest>

namespace {

// The name under which m_bus is opened; the destructor disconnects by this same name.
const QString kConnection = QStringLiteral("bridge questions");
// The connection Qt's bridge makes to the accessibility bus.
const QString kBridgeConnection = QStringLiteral("a11y");
// Every path but the application's is this prefix and the interface's unique id, which named()
// reads back.
const QString kPathPrefix = QStringLiteral("/org/a11y/atspi/accessible/");
const QString kNullPath = QStringLiteral("/org/a11y/atspi/null");
// The bridge answers at once unless the program hangs, or is gone.
constexpr int kAnswerTimeout = 20000;
// The events a reader listens to for changes of state, and the signal that tells one.
const QString kStateChangedEvent = QStringLiteral("object:state-changed");
const QString kObjectEvents = QStringLiteral("org.a11y.atspi.Event.Object");

// The bridge's path of an interface.
QString pathOf(QAccessibleInterface* iface)
{
    // For example, an interface with id 42 gets "/org/a11y/atspi/accessible/42"; the application
    // always gets ".../root".
    return iface->role() == QAccessible::Application
               ? kPathPrefix + QStringLiteral("root")
               : kPathPrefix + QString::number(QAccessible::uniqueId(iface));
}

// The object path of a reference "(so)"; "" for an answer that is none.
QString referencedPath(const QDBusMessage& answer)
{
    if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty())
        return QString();
    const auto reference = answer.arguments().constFirst().value<QDBusArgument>();
    // Anything but a struct of a service name and an object path gives "", so named() returns null
    // and namesNothing() false for it.
    if (reference.currentSignature() != QLatin1String("(so)"))
        return QString();
    QString service;
    QDBusObjectPath path;
    reference.beginStructure();
    reference >> service >> path;
    reference.endStructure();
    return path.path();
}

// Hears the changes of state the bridge tells, by the path of the object they are about.
class StateChangeListener : public QObject
{
    Q_OBJECT

public:
    explicit StateChangeListener(QHash<QString, QStringList>& told) : m_told(told) {}

public slots:
    void take(const QDBusMessage& signal)
    {
        const QVariantList arguments = signal.arguments();
        // The signal's first argument is the state's name and its second the new value, so
        // "focused" and 1 are stored as "focused 1" under the sender's path.
        if (arguments.size() >= 2)
            m_told[signal.path()] << arguments.at(0).toString() + QLatin1Char(' ') +
                                         QString::number(arguments.at(1).toInt());
    }

private:
    // Refers to BridgeQuestions::m_stateChanges; m_listener is declared after it, so the listener
    // is destroyed first.
    QHash<QString, QStringList>& m_told;
};

} // namespace

// m_bus starts as a handle to a connection not yet made, so every call on it fails until
// connectToBus replaces it.
BridgeQuestions::BridgeQuestions() : m_bus(kConnection)
{
    const QString address = accessibilityBusAddress();
    if (address.isEmpty()) {
        m_error = QStringLiteral("no accessibility bus (run under x-session --a11y)");
        return;
    }
    m_bus = QDBusConnection::connectToBus(address, kConnection);
    // Qt's platform starts its bridge when first asked whether it is on, and the bridge
    // connects once it found the bus; it answers from then on.
    QAccessible::isActive();
    const bool up = QTest::qWaitFor(
        [this] {
            const QDBusConnection bridge(kBridgeConnection);
            if (!bridge.isConnected())
                return false;
            // The bridge's unique name is taken on each try; ask() refuses to send anything while
            // it is empty.
            m_program = bridge.baseService();
            return ask(QAccessible::queryAccessibleInterface(qApp),
                       QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("GetRole"))
                       .type() == QDBusMessage::ReplyMessage;
        },
        kAnswerTimeout);
    // A failed connection is reported ahead of a silent bridge, since a silent bridge follows from
    // it.
    if (!m_bus.isConnected())
        m_error = QStringLiteral("the accessibility bus took no connection");
    else if (!up)
        m_error = QStringLiteral("Qt's accessibility bridge does not answer on the bus");
}

BridgeQuestions::~BridgeQuestions()
{
    // m_listener is kept before RegisterEvent is sent, so a refused registration is still
    // deregistered here.
    if (m_listener)
        listenToEvents(m_bus, kStateChangedEvent, false);
    QDBusConnection::disconnectFromBus(kConnection);
}

QDBusMessage BridgeQuestions::ask(QAccessibleInterface* iface, const QString& interface,
                                  const QString& method, const QVariantList& arguments)
{
    if (m_program.isEmpty() || !iface)
        return QDBusMessage::createError(QStringLiteral("NoBridge"), m_error);
    QDBusMessage question =
        QDBusMessage::createMethodCall(m_program, pathOf(iface), interface, method);
    question.setArguments(arguments);
    const QDBusMessage answer = answerTo(m_bus, question, kAnswerTimeout);
    // The generic "no answer came" is replaced with a message that names the program.
    if (answer.errorName() == QLatin1String("NoAnswer"))
        return QDBusMessage::createError(answer.errorName(),
                                         QStringLiteral("the program did not answer"));
    return answer;
}

QVariant BridgeQuestions::property(QAccessibleInterface* iface, const QString& interface,
                                   const QString& name)
{
    const QDBusMessage answer = ask(iface, QStringLiteral("org.freedesktop.DBus.Properties"),
                                    QStringLiteral("Get"), {interface, name});
    // Properties.Get wraps the value in a D-Bus variant, which is unwrapped here.
    return answer.type() == QDBusMessage::ReplyMessage && !answer.arguments().isEmpty()
               ? answer.arguments().constFirst().value<QDBusVariant>().variant()
               : QVariant();
}

QAccessibleInterface* BridgeQuestions::named(const QDBusMessage& answer)
{
    const QString path = referencedPath(answer);
    // The null path does not start with the prefix, so it yields null here.
    if (!path.startsWith(kPathPrefix))
        return nullptr;
    return QAccessible::accessibleInterface(path.mid(kPathPrefix.size()).toUInt());
}

bool BridgeQuestions::namesNothing(const QDBusMessage& answer)
{
    return referencedPath(answer) == kNullPath;
}

std::optional<QSet<int>> BridgeQuestions::states(QAccessibleInterface* iface)
{
    const QDBusMessage answer =
        ask(iface, QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("GetState"));
    if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty())
        return std::nullopt;
    QList<uint> words;
    answer.arguments().constFirst().value<QDBusArgument>() >> words;
    QSet<int> states;
    // Each word is a 32-bit set: bit b of word w is state w*32+b. For example, bit 8 of word 0 is
    // 8 (enabled), and bit 3 of word 1 is 35.
    for (int word = 0; word < words.size(); ++word) {
        for (int bit = 0; bit < 32; ++bit) {
            if (words.at(word) & (1u << bit))
                states.insert(word * 32 + bit);
        }
    }
    return states;
}

bool BridgeQuestions::listenToStateChanges()
{
    if (!isValid())
        return false;
    // If the bus refuses the connection, the unique_ptr destroys the listener on return.
    auto listener = std::make_unique<StateChangeListener>(m_stateChanges);
    if (!m_bus.connect(m_program, QString(), kObjectEvents, QStringLiteral("StateChanged"),
                       listener.get(), SLOT(take(QDBusMessage)))) {
        m_error = QStringLiteral("the bus took no listener to the bridge's changes of state");
        return false;
    }
    m_listener = std::move(listener);
    if (const QString refused = listenToEvents(m_bus, kStateChangedEvent, true);
        !refused.isEmpty()) {
        m_error = QStringLiteral("RegisterEvent: ") + refused;
        return false;
    }
    // The bridge tells them once it has heard of the listener: a change of the application's
    // state is told until one comes.
    QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
    const QString applicationPath = pathOf(application);
    // Each round sends a fresh probe, a change of the application's disabled state, and waits up
    // to 500 ms for the bridge to tell of it.
    const bool heard = QTest::qWaitFor(
        [&] {
            QAccessible::State changed;
            changed.disabled = true;
            QAccessibleStateChangeEvent probe(qApp, changed);
            QAccessible::updateAccessibility(&probe);
            return QTest::qWaitFor([&] { return m_stateChanges.contains(applicationPath); }, 500);
        },
        kAnswerTimeout);
    // The probes' changes are dropped, so that stateChangesOf() shows only what came afterwards.
    m_stateChanges.clear();
    if (!heard)
        m_error = QStringLiteral("the bridge told no change of state");
    return heard;
}

QStringList BridgeQuestions::stateChangesOf(QAccessibleInterface* iface) const
{
    // A null interface gives an empty list, as does one with no changes heard.
    return iface ? m_stateChanges.value(pathOf(iface)) : QStringList();
}

#include "BridgeQuestions.moc"
