#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QSet>
#include <QString>

#include <memory>

class XKeyboard;

// A screen reader as the accessibility bus knows one (Orca): it listens to the program's events,
// and to every key through the bus's registry, which asks it about each key before the program
// gets it; it answers after `answerAfter` milliseconds, taking for itself the keys named in
// takes() (by the text the bus gives them: "Insert", "a"). For the tests that tests/support/
// x-session --a11y runs, with Qt's accessibility bridge on. For as long as it lives.
class ScreenReaderStandIn : public QObject
{
public:
    // The reader listens before the user types: Shift is typed into a window of the test's
    // since, until the reader hears it.
    ScreenReaderStandIn(XKeyboard& keys, int answerAfter);
    ~ScreenReaderStandIn() override;
    ScreenReaderStandIn(const ScreenReaderStandIn&) = delete;
    ScreenReaderStandIn& operator=(const ScreenReaderStandIn&) = delete;

    // False, with the reason in error(), when it could not listen.
    bool isValid() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }

    void takes(QSet<QString> keys) { m_takes = std::move(keys); }
    // The presses the reader was asked about, by their text, in order.
    QStringList heard() const { return m_heard; }

private:
    class Listener;
    bool call(const QString& path, const QString& interface, const QString& method,
              const QVariantList& arguments);

    QDBusConnection m_bus;
    std::unique_ptr<Listener> m_listener;
    int m_answerAfter;
    QSet<QString> m_takes;
    QStringList m_heard;
    QString m_error;
};
