#include "AnswerKeys.h"

#include "KeyPresses.h"
#include "KeyboardHistory.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QGraphicsOpacityEffect>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

const char* const kWatchName = "zapAnswerKeys";

// How long no key may be pressed or released, from when the box shows, before a key answers it:
// shorter than anyone takes to read a question, longer than the pause between two keys of a
// word.
constexpr qint64 kQuiet = 500;
// How often a box whose keys wait for a key held down asks the server whether it still is.
constexpr int kHeldPoll = 100;
// How much of a waiting button shows through.
constexpr qreal kWaitingOpacity = 0.45;

// Milliseconds from when it is started: now, and when a key was typed.
class TypingClock
{
public:
    void start()
    {
        m_server = ServerTimeNow();
        // Started after the server's answer, so that the server's time never runs behind it.
        m_elapsed.start();
    }
    qint64 now() const { return m_elapsed.elapsed(); }
    // A time the X server stamped, on this clock; elsewhere, now.
    qint64 at(quint32 serverTime) const
    {
        if (m_server)
            return qint32(serverTime - *m_server);
        return now();
    }

private:
    std::optional<quint32> m_server;
    QElapsedTimer m_elapsed;
};

// A key's press or release, as the box judged it.
struct Judged
{
    bool taken = false;
    bool repeat = false;
};

class AnswerKeys;
QList<AnswerKeys*> g_shown;

class AnswerKeys : public QObject
{
public:
    explicit AnswerKeys(QDialog& box) : QObject(&box), m_box(box)
    {
        setObjectName(QLatin1String(kWatchName));
        m_readyTimer.setSingleShot(true);
        connect(&m_readyTimer, &QTimer::timeout, this, [this] { lookAtReadiness(true); });
        box.installEventFilter(this);
    }
    ~AnswerKeys() override { g_shown.removeOne(this); }

    static AnswerKeys* of(const QWidget& box)
    {
        return box.findChild<AnswerKeys*>(QLatin1String(kWatchName), Qt::FindDirectChildrenOnly);
    }

    static AnswerKeys* ofWindow(const QObject* window)
    {
        const auto box = std::find_if(g_shown.cbegin(), g_shown.cend(), [window](auto* keys) {
            return keys->m_window.data() == window;
        });
        return box == g_shown.cend() ? nullptr : *box;
    }

    bool takesKeys() const { return m_takesKeys; }

    // Whether the box takes a key that reaches its window.
    bool takes(const QKeyEvent& key)
    {
        // The program's or a test's.
        if (key.timestamp() == 0)
            return true;
        const bool press = key.type() != QEvent::KeyRelease;
        const Stroke stroke{key.nativeScanCode(), quint32(key.timestamp()), press};
        auto judged = m_judged.constFind(stroke);
        // Off X, or a key the server did not send (the program's own, with a time): judged as
        // it comes.
        if (judged == m_judged.cend()) {
            judge(KeyStroke{stroke.code, stroke.time, press});
            judged = m_judged.constFind(stroke);
        }
        if (!judged->taken && key.type() == QEvent::KeyPress && !judged->repeat)
            QApplication::beep();
        return judged->taken;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_box) {
            if (event->type() == QEvent::Show)
                shown();
            else if (event->type() == QEvent::Hide)
                g_shown.removeOne(this);
            return false;
        }
        if (event->type() == QEvent::Expose && !m_shownAt && m_window->isExposed()) {
            m_shownAt = m_clock.now();
            lookAtReadiness(false);
        }
        return false;
    }

private:
    struct Stroke
    {
        quint32 code = 0;
        quint32 time = 0;
        bool press = false;
        bool operator==(const Stroke&) const = default;
        friend size_t qHash(const Stroke& stroke, size_t seed = 0)
        {
            return qHashMulti(seed, stroke.code, stroke.time, stroke.press);
        }
    };

    // The last press of a key, and whether it is down.
    struct KeyState
    {
        bool taken = false;
        bool down = false;
    };

    void shown()
    {
        if (QWindow* window = m_box.windowHandle(); window && window != m_window) {
            m_window = window;
            m_window->installEventFilter(this);
        }
        if (!g_shown.contains(this))
            g_shown.append(this);
        m_clock.start();
        m_shownAt.reset();
        m_quietUntil = std::numeric_limits<qint64>::min();
        m_keys.clear();
        m_repeats = KeyRepeats();
        m_judged.clear();
        // Keys held down from before: the box takes none of their repeats, nor any key while
        // they are down.
        for (const quint32 code : KeysDown())
            m_keys.insert(code, KeyState{false, true});
        if (!m_watching) {
            m_watching = true;
            WatchKeyStrokes(this, [this](const KeyStroke& stroke) {
                if (g_shown.contains(this))
                    judge(stroke);
            });
        }
        m_takesKeys = true;
        setTakesKeys(false);
        lookAtReadiness(false);
    }

    qint64 readyAt() const
    {
        return m_shownAt ? std::max(*m_shownAt + kQuiet, m_quietUntil)
                         : std::numeric_limits<qint64>::max();
    }

    // A key down that the box did not take, other than `code`.
    bool heldBesides(quint32 code) const
    {
        for (auto key = m_keys.cbegin(); key != m_keys.cend(); ++key) {
            if (key.key() != code && key->down && !key->taken)
                return true;
        }
        return false;
    }

    // Every key the server sends while the box is up, in the order typed, also one that never
    // reaches the box: the window of a key typed before it showed is blocked now, where Qt drops
    // it, and a rule may stop a key on its way.
    void judge(const KeyStroke& stroke)
    {
        const qint64 typed = m_clock.at(stroke.time);
        KeyState& key = m_keys[stroke.code];
        Judged judged;
        if (stroke.press) {
            // The server repeats a key held down as a release and a press at the same time, or
            // as a press alone.
            judged.repeat = key.down || m_repeats.isRepeat(stroke.code, stroke.time);
            judged.taken =
                judged.repeat ? key.taken : typed >= readyAt() && !heldBesides(stroke.code);
            key = KeyState{judged.taken, true};
        } else {
            judged.taken = key.taken;
            key.down = false;
            m_repeats.noteRelease(stroke.code, stroke.time);
        }
        if (!judged.taken)
            m_quietUntil = std::max(m_quietUntil, typed + kQuiet);
        m_judged.insert(Stroke{stroke.code, stroke.time, stroke.press}, judged);
        lookAtReadiness(false);
    }

    // `askServer`: whether the keys held down from before are asked of the server.
    void lookAtReadiness(bool askServer)
    {
        bool held = heldBesides(0);
        if (held && askServer) {
            // A key released while another application had the keyboard never came up here.
            // Where the window system cannot be asked (off X), a key whose release never came
            // counts as up, the box waiting the quiet time from then: it must never wait for
            // good. A key still held goes on repeating, and each repeat is a key refused anew.
            for (auto key = m_keys.begin(); key != m_keys.end(); ++key) {
                if (key->down && !key->taken && !KeyHeldNow(key.key()).value_or(false)) {
                    key->down = false;
                    m_quietUntil = std::max(m_quietUntil, m_clock.now() + kQuiet);
                }
            }
            held = heldBesides(0);
        }
        const qint64 wait = readyAt() - m_clock.now();
        const bool ready = m_shownAt && wait <= 0 && !held;
        if (!ready && m_shownAt)
            m_readyTimer.start(held ? kHeldPoll : int(std::min<qint64>(wait, kQuiet)));
        else
            m_readyTimer.stop();
        setTakesKeys(ready);
    }

    // The buttons look, and are told to a screen reader, as available only while keys answer.
    // They are faded while they wait: a palette of their own would be a new one for each
    // question, and the style keeps the pictures it draws a button with for each palette.
    void setTakesKeys(bool takes)
    {
        if (takes == m_takesKeys)
            return;
        m_takesKeys = takes;
        const QList<QAbstractButton*> buttons = m_box.findChildren<QAbstractButton*>();
        for (QAbstractButton* button : buttons) {
            if (takes) {
                button->setGraphicsEffect(nullptr);
            } else {
                auto* faded = new QGraphicsOpacityEffect;
                faded->setOpacity(kWaitingOpacity);
                button->setGraphicsEffect(faded);
            }
            if (QAccessible::isActive()) {
                QAccessible::State changed;
                changed.disabled = true;
                QAccessibleStateChangeEvent event(button, changed);
                QAccessible::updateAccessibility(&event);
            }
        }
    }

    QDialog& m_box;
    QPointer<QWindow> m_window;
    TypingClock m_clock;
    std::optional<qint64> m_shownAt;
    qint64 m_quietUntil = std::numeric_limits<qint64>::min();
    QHash<quint32, KeyState> m_keys;
    KeyRepeats m_repeats;
    QHash<Stroke, Judged> m_judged;
    QTimer m_readyTimer;
    // From when it is made until it has been read.
    bool m_takesKeys = false;
    bool m_watching = false;
};

class QuestionKeys : public KeyRule
{
public:
    bool take(QObject* receiver, QEvent* event) override
    {
        if (!IsKeyEvent(*event))
            return false;
        // Every key reaches the box's window first, before any of its buttons or shortcuts.
        AnswerKeys* keys = AnswerKeys::ofWindow(receiver);
        if (!keys || keys->takes(*static_cast<const QKeyEvent*>(event)))
            return false;
        event->accept();
        return true;
    }
};

} // namespace

void TakeKeysOnceRead(QDialog& box)
{
    if (!AnswerKeys::of(box))
        new AnswerKeys(box);
}

bool TakesKeysOnceRead(const QWidget& box)
{
    return AnswerKeys::of(box);
}

bool TakesKeys(const QWidget& box)
{
    const AnswerKeys* keys = AnswerKeys::of(box);
    return keys && keys->takesKeys();
}

bool AwaitsKeys(const QWidget& button)
{
    const AnswerKeys* keys = AnswerKeys::of(*button.window());
    return keys && !keys->takesKeys();
}

KeyRulePtr QuestionKeysRule()
{
    return std::make_unique<QuestionKeys>();
}
