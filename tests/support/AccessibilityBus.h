#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>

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
