#include "AnswerKeys.h"

#include "KeyPresses.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

const char* const kWatchName = "zapAnswerKeys";

// How long no key may be pressed, from when the box shows, before a key answers it: shorter
// than anyone takes to read a question, longer than the pause between two keys of a word.
constexpr qint64 kQuiet = 500;

// The X server's time now: the clock a key's timestamp is on there. None on another window
// system, or when the server does not answer.
std::optional<quint32> xServerTime()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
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

// Milliseconds from when it is started: now, and when a key was typed.
class TypingClock
{
public:
    void start()
    {
        m_server = xServerTime();
        // Started after the server's answer, so that the server's time never runs behind it.
        m_elapsed.start();
    }
    qint64 now() const { return m_elapsed.elapsed(); }
    // A key the X server stamped, by its stamp; elsewhere, when it comes.
    qint64 typedAt(const QKeyEvent& key) const
    {
        if (m_server)
            return qint32(quint32(key.timestamp()) - *m_server);
        return now();
    }

private:
    std::optional<quint32> m_server;
    QElapsedTimer m_elapsed;
};

struct Stroke
{
    quint32 key = 0;
    quint64 time = 0;
    bool operator==(const Stroke&) const = default;
};

class AnswerKeys : public QObject
{
public:
    explicit AnswerKeys(QDialog& box) : QObject(&box), m_box(box)
    {
        setObjectName(QLatin1String(kWatchName));
        m_readyTimer.setSingleShot(true);
        connect(&m_readyTimer, &QTimer::timeout, this, &AnswerKeys::lookAtReadiness);
        box.installEventFilter(this);
    }

    static AnswerKeys* of(const QWidget& box)
    {
        return box.findChild<AnswerKeys*>(QLatin1String(kWatchName), Qt::FindDirectChildrenOnly);
    }

    bool takesKeys() const { return m_takesKeys; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_box) {
            if (event->type() == QEvent::Show)
                shown();
            return false;
        }
        switch (event->type()) {
        case QEvent::Expose:
            if (!m_shownAt && m_window->isExposed()) {
                m_shownAt = m_clock.now();
                lookAtReadiness();
            }
            return false;
        // Every key reaches the box's window first, before any of its buttons or shortcuts:
        // the shortcut's question first, then the key.
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
            if (takesPress(*static_cast<QKeyEvent*>(event)))
                return false;
            event->accept();
            return true;
        case QEvent::KeyRelease:
            return !takesRelease(*static_cast<QKeyEvent*>(event));
        default:
            return false;
        }
    }

private:
    void shown()
    {
        if (QWindow* window = m_box.windowHandle(); window && window != m_window) {
            m_window = window;
            m_window->installEventFilter(this);
        }
        m_clock.start();
        m_shownAt.reset();
        m_quietUntil = std::numeric_limits<qint64>::min();
        m_taken.clear();
        m_lastPress.reset();
        m_judged.clear();
        m_repeats = {};
        lookAtReadiness();
    }

    qint64 readyAt() const { return std::max(*m_shownAt + kQuiet, m_quietUntil); }

    bool takesPress(const QKeyEvent& key)
    {
        if (key.timestamp() == 0)
            return !handedOn(key) || m_judged.value(KeyId(key));
        const Stroke stroke{KeyId(key), key.timestamp()};
        // The same key again, the KeyPress after its ShortcutOverride.
        if (m_lastPress && m_lastPress->first == stroke)
            return m_lastPress->second;
        const bool repeat = m_repeats.isRepeat(key);
        const qint64 typed = m_clock.typedAt(key);
        const bool takes = repeat ? m_taken.contains(stroke.key) : m_shownAt && typed >= readyAt();
        if (takes) {
            m_taken.insert(stroke.key);
        } else {
            m_quietUntil = std::max(m_quietUntil, typed + kQuiet);
            lookAtReadiness();
        }
        m_lastPress = {stroke, takes};
        m_judged.insert(stroke.key, takes);
        return takes;
    }

    // A key without a time of its own is the program's or a test's, not typed, or one typed that
    // a screen reader's accessibility bridge hands on later without its time: a key of the
    // keyboard that the box has judged by its shortcut question, which has the time.
    bool handedOn(const QKeyEvent& key) const
    {
        return key.nativeScanCode() != 0 && m_judged.contains(KeyId(key));
    }

    // The release of a key whose press the box took.
    bool takesRelease(const QKeyEvent& key)
    {
        if (key.timestamp() == 0)
            return !handedOn(key) || m_taken.contains(KeyId(key));
        m_repeats.noteRelease(key);
        return m_taken.contains(KeyId(key));
    }

    void lookAtReadiness()
    {
        if (!m_shownAt) {
            m_takesKeys = false;
            return;
        }
        const qint64 wait = readyAt() - m_clock.now();
        m_takesKeys = wait <= 0;
        if (m_takesKeys)
            m_readyTimer.stop();
        else
            m_readyTimer.start(int(wait));
    }

    QDialog& m_box;
    QPointer<QWindow> m_window;
    TypingClock m_clock;
    std::optional<qint64> m_shownAt;
    qint64 m_quietUntil = std::numeric_limits<qint64>::min();
    QSet<quint32> m_taken;
    std::optional<std::pair<Stroke, bool>> m_lastPress;
    // Whether the box took the last press of each key, by key.
    QHash<quint32, bool> m_judged;
    KeyRepeats m_repeats;
    QTimer m_readyTimer;
    bool m_takesKeys = false;
};

} // namespace

void TakeKeysOnceRead(QDialog& box)
{
    if (!AnswerKeys::of(box))
        new AnswerKeys(box);
}

bool TakesKeys(const QWidget& box)
{
    const AnswerKeys* keys = AnswerKeys::of(box);
    return keys && keys->takesKeys();
}
