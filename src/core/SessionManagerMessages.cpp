#include "SessionManagerMessages.h"

#include "ModalBoxes.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSocketNotifier>

#include <X11/ICE/ICElib.h>

#include <algorithm>
#include <utility>

namespace {

// Holds back the notices of connections that may not be read now. A notifier held is turned
// off, so that what waits on its connection does not wake the program again and again, and is
// turned on once its connection may be read (whenReady): what waits there is then told at once.
//
// It sees every event of the application, and takes only the read notices of the connections
// watched: no other filter takes those, so where it stands among the filters does not matter.
class HeldReading : public QObject
{
public:
    static HeldReading& instance()
    {
        static QPointer<HeldReading> held;
        if (!held) {
            held = new HeldReading(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(held);
        }
        return *held;
    }

    void watch(qintptr descriptor, std::function<bool()> mayRead)
    {
        if (mayRead)
            m_watched.insert(descriptor, std::move(mayRead));
        else
            m_watched.remove(descriptor);
        releaseWhatMayBeRead();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::SockAct)
            return false;
        auto* notifier = qobject_cast<QSocketNotifier*>(watched);
        if (!notifier || notifier->type() != QSocketNotifier::Read || mayRead(notifier))
            return false;
        notifier->setEnabled(false);
        m_held << notifier;
        releaseOnceReadable();
        return true;
    }

private:
    using QObject::QObject;

    void releaseOnceReadable()
    {
        if (m_release)
            return;
        m_release = whenReady(
            this,
            [this] {
                return std::any_of(m_held.cbegin(), m_held.cend(),
                                   [this](const auto& held) { return !held || mayRead(held); });
            },
            [this] {
                m_release.clear();
                releaseWhatMayBeRead();
            });
    }

    bool mayRead(const QSocketNotifier* notifier) const
    {
        const auto found = m_watched.constFind(notifier->socket());
        return found == m_watched.constEnd() || (*found)();
    }

    void releaseWhatMayBeRead()
    {
        QList<QPointer<QSocketNotifier>> stillHeld;
        for (const QPointer<QSocketNotifier>& notifier : std::exchange(m_held, {})) {
            if (!notifier)
                continue;
            if (mayRead(notifier))
                notifier->setEnabled(true);
            else
                stillHeld << notifier;
        }
        m_held = stillHeld;
        if (!m_held.isEmpty())
            releaseOnceReadable();
    }

    QHash<qintptr, std::function<bool()>> m_watched;
    QList<QPointer<QSocketNotifier>> m_held;
    QPointer<QObject> m_release;
};

std::function<bool()>& sessionManagerMayRead()
{
    static std::function<bool()> mayRead;
    return mayRead;
}

void iceConnectionWatched(IceConn connection, IcePointer, Bool opening, IcePointer*)
{
    std::function<bool()> mayRead;
    if (opening)
        mayRead = [] { return sessionManagerMayRead()(); };
    ReadOnlyWhen(IceConnectionNumber(connection), std::move(mayRead));
}

} // namespace

void ReadSessionManagerOnlyWhen(std::function<bool()> mayRead)
{
    const bool first = !sessionManagerMayRead();
    sessionManagerMayRead() = std::move(mayRead);
    // The watch is told of the connections open already (the session manager's, which Qt
    // opened as the application started) and of each one opened or closed later.
    if (first)
        IceAddConnectionWatch(iceConnectionWatched, nullptr);
}

void ReadOnlyWhen(qintptr descriptor, std::function<bool()> mayRead)
{
    HeldReading::instance().watch(descriptor, std::move(mayRead));
}
