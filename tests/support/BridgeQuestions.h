#pragma once

#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <optional>

// Questions to the program's accessibility bridge (Qt's AT-SPI bridge), asked as a screen reader
// asks them: over the accessibility bus that tests/support/x-session --a11y starts, from a
// connection of its own. The program is the test's own process, whose bridge answers in its
// event loop: a question is sent without waiting, and the loop turns until the answer comes.
class BridgeQuestions
{
public:
    // Waits until the bridge answers.
    BridgeQuestions();
    ~BridgeQuestions();
    BridgeQuestions(const BridgeQuestions&) = delete;
    BridgeQuestions& operator=(const BridgeQuestions&) = delete;

    // False, with the reason in error(), when the bridge cannot be asked.
    bool isValid() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }

    // The answer, or the error, to `method` of the AT-SPI interface `interface`
    // ("org.a11y.atspi.Table", "GetRowExtentAt") asked about `iface`. An answer that does not
    // come is an error "NoAnswer".
    QDBusMessage ask(QAccessibleInterface* iface, const QString& interface, const QString& method,
                     const QVariantList& arguments = {});
    // A property of an AT-SPI interface ("org.a11y.atspi.Table", "NRows"); invalid for none.
    QVariant property(QAccessibleInterface* iface, const QString& interface, const QString& name);
    // The interface that an answer names by its reference "(so)"; null for the null reference,
    // and for an error.
    static QAccessibleInterface* named(const QDBusMessage& answer);
    // Whether an answer is a reference to no object.
    static bool namesNothing(const QDBusMessage& answer);

    // The states the bridge tells of `iface` (GetState), by their AT-SPI numbers
    // (ATSPI_STATE_ENABLED 8, ATSPI_STATE_SENSITIVE 24); none for an error.
    std::optional<QSet<int>> states(QAccessibleInterface* iface);

    // From now on hears the changes of state the bridge tells (object:state-changed), as a screen
    // reader that listens to them; false, with the reason in error(), when they never came.
    bool listenToStateChanges();
    // The changes of state told of `iface` since, in order: "enabled 0", "sensitive 1".
    QStringList stateChangesOf(QAccessibleInterface* iface) const;

private:
    QDBusConnection m_bus;
    QString m_program;
    QString m_error;
    // The changes of state heard, by the bridge's path of the object they are about.
    QHash<QString, QStringList> m_stateChanges;
    std::unique_ptr<QObject> m_listener;
};
