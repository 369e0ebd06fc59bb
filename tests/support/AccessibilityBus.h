#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>
#include <QStringList>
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

// The bus's registry, where a screen reader says which of the programs' events it listens to.
inline const QString kAtSpiRegistry = QStringLiteral("org.a11y.atspi.Registry");
inline const QString kAtSpiRegistryPath = QStringLiteral("/org/a11y/atspi/registry");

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
    const QDBusMessage answer = QDBusConnection(bus).call(message);
    return answer.type() == QDBusMessage::ErrorMessage ? answer.errorMessage() : QString();
}
