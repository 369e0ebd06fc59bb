#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QEventLoop>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariantList>

// The address of the accessibility bus, as a screen reader finds it: from the session bus's
// org.a11y.Bus. "" when there is none (a test not run under tests/support/x-session --a11y).
inline QString accessibilityBusAddress()
{
    QDBusMessage ask = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
        QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
    const QDBusMessage answer = QDBusConnection::sessionBus().call(ask);
    return answer.type() == QDBusMessage::ReplyMessage && !answer.arguments().isEmpty()
               ? answer.arguments().first().toString()
               : QString();
}

// The answer to `message`, sent on `bus`, or an error "NoAnswer" when none came within `timeout`
// ms. The event loop turns meanwhile, so that the test's own process answers what it is asked in
// the meantime: the program's bridge the questions put to it, a screen reader's listener the
// registry's question about a key, which the registry waits for before it answers anything else.
// It ends as the answer comes (QTest::qWaitFor would sleep 10 ms between its looks).
inline QDBusMessage answerTo(const QDBusConnection& bus, const QDBusMessage& message, int timeout)
{
    QDBusPendingCallWatcher pending(QDBusConnection(bus).asyncCall(message, timeout));
    if (!pending.isFinished()) {
        QEventLoop loop;
        QObject::connect(&pending, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(timeout + 1000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (!pending.isFinished())
        return QDBusMessage::createError(QStringLiteral("NoAnswer"),
                                         QStringLiteral("no answer came"));
    return pending.reply();
}

// The bus's registry, where a screen reader says which of the programs' events it listens to.
inline const QString kAtSpiRegistry = QStringLiteral("org.a11y.atspi.Registry");
inline const QString kAtSpiRegistryPath = QStringLiteral("/org/a11y/atspi/registry");
// D-Bus's own time limit for an answer.
inline constexpr int kRegistryTimeout = 25000;

// Tells the registry that `bus` listens to the programs' events of a kind
// ("object:state-changed:focused"), or with `listens` false no longer does: the programs'
// bridges send those events once they have heard of it. The registry's error, "" when it took it.
inline QString listenToEvents(const QDBusConnection& bus, const QString& event, bool listens)
{
    QDBusMessage message = QDBusMessage::createMethodCall(
        kAtSpiRegistry, kAtSpiRegistryPath, kAtSpiRegistry,
        listens ? QStringLiteral("RegisterEvent") : QStringLiteral("DeregisterEvent"));
    message.setArguments(listens ? QVariantList{event, QStringList(), QString()}
                                 : QVariantList{event});
    const QDBusMessage answer = answerTo(bus, message, kRegistryTimeout);
    return answer.type() == QDBusMessage::ErrorMessage ? answer.errorMessage() : QString();
}
