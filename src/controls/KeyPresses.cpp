#include "KeyPresses.h"

#include "ReaderKeys.h"
#include "TextBoxes.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QWindow>

#include <optional>

KeyAction ActionOfKey(const QKeyEvent& key, const QWidget* control)
{
    const Qt::KeyboardModifiers modifiers =
        key.modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    if (modifiers & (Qt::AltModifier | Qt::MetaModifier))
        return KeyAction::Commands;
    switch (key.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return KeyAction::Moves;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        // Elsewhere Delete deletes a row.
        return TakesTyping(control) ? KeyAction::Types : KeyAction::Commands;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A new line in a box of several lines; elsewhere Enter runs or opens something.
        return !(modifiers & Qt::ControlModifier) && TakesTyping(control) &&
                       (qobject_cast<const QPlainTextEdit*>(control) ||
                        qobject_cast<const QTextEdit*>(control))
                   ? KeyAction::Types
                   : KeyAction::Commands;
    case Qt::Key_Space:
        // Elsewhere Space presses a button or opens a list.
        return !(modifiers & Qt::ControlModifier) && TakesTyping(control) ? KeyAction::Types
                                                                          : KeyAction::Commands;
    default:
        break;
    }
    const QString text = key.text();
    if ((modifiers & Qt::ControlModifier) || text.isEmpty() || !text.at(0).isPrint())
        return KeyAction::Commands;
    // A list, or a choice box without typing, chooses the entry that begins with the letters
    // typed; a letter alone elsewhere is a button's in a question.
    return TakesTyping(control) || qobject_cast<const QAbstractItemView*>(control) ||
                   qobject_cast<const QComboBox*>(control)
               ? KeyAction::Types
               : KeyAction::Commands;
}

QWidget* KeyReceiver(QWindow* window)
{
    if (QWidget* grabber = QWidget::keyboardGrabber())
        return grabber;
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    return window ? qobject_cast<QWidget*>(window->focusObject()) : nullptr;
}

quint32 KeyId(const QKeyEvent& key)
{
    return key.nativeScanCode() != 0 ? key.nativeScanCode()
                                     : 0x80000000u | quint32(key.key() & 0x7fffffff);
}

void KeyRepeats::noteRelease(const QKeyEvent& release)
{
    if (release.nativeScanCode() != 0)
        noteRelease(release.nativeScanCode(), release.timestamp());
}

void KeyRepeats::noteRelease(quint32 code, quint64 time)
{
    m_released.insert(code, time);
}

bool KeyRepeats::isRepeat(const QKeyEvent& press) const
{
    return press.isAutoRepeat() ||
           (press.nativeScanCode() != 0 && isRepeat(press.nativeScanCode(), press.timestamp()));
}

bool KeyRepeats::isRepeat(quint32 code, quint64 time) const
{
    const auto released = m_released.constFind(code);
    return released != m_released.cend() && *released == time;
}

namespace {

// A window shown and not closed since.
bool isOpen(const QWidget* window)
{
    return window && window->isVisible();
}

// Qt sends a typed key to the window first as a shortcut override, synchronously, then (unless
// a shortcut took it) as the press itself, which the window hands to the widget with the focus.
// A key that a screen reader has seen first comes without the override: the window gets the
// press, and the widget its override and then its press. The press is judged at its first event
// in the window, and its later events go the same way.
class KeyPressRules : public KeyRule
{
public:
    bool take(QObject* receiver, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (!IsKeyEvent(*event) || !TypedByUser(*event))
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        auto* window = qobject_cast<QWindow*>(receiver);
        if (!window) {
            // The widget's part of a typed key that its window let through.
            if (type != QEvent::KeyPress || key->timestamp() == 0 || !m_press || !m_press->is(*key))
                return false;
            return stop(event, m_press->wasOpen && !isOpen(m_press->window));
        }
        if (type == QEvent::KeyRelease) {
            m_repeats.noteRelease(*key);
            return false;
        }
        if (type == QEvent::ShortcutOverride || !m_press || !m_press->is(*key))
            m_press = judge(*key, window);
        // The popup the key was meant for took it as its shortcut override and closed on it.
        return stop(event, m_press->stopped || (type == QEvent::KeyPress && m_press->wasOpen &&
                                                !isOpen(m_press->window)));
    }

private:
    struct Press
    {
        quint64 timestamp = 0;
        int key = 0;
        Qt::KeyboardModifiers modifiers;
        // The window or popup it acts in, as its first event found it.
        QPointer<QWidget> window;
        bool wasOpen = false;
        bool stopped = false;

        // The widget's override of a key a screen reader saw first has no key code of its own.
        bool is(const QKeyEvent& other) const
        {
            return other.timestamp() == timestamp && other.key() == key &&
                   other.modifiers() == modifiers;
        }
    };

    static bool stop(QEvent* event, bool stopped)
    {
        if (stopped)
            event->accept();
        return stopped;
    }

    Press judge(const QKeyEvent& key, QWindow* target)
    {
        QWidget* receiver = KeyReceiver(target);
        Press press;
        press.timestamp = key.timestamp();
        press.key = key.key();
        press.modifiers = key.modifiers();
        press.window = receiver ? receiver->window() : nullptr;
        press.wasOpen = isOpen(press.window);
        const quint32 id = KeyId(key);
        if (m_repeats.isRepeat(key))
            press.stopped = !repeatActs(key, receiver, press.window, m_downIn.value(id));
        else
            m_downIn.insert(id, press.window);
        return press;
    }

    // A repeat acts as its key does in the window it went down in, and in a popup opened over
    // that window, as long as it moves or types there.
    static bool repeatActs(const QKeyEvent& key, const QWidget* receiver, const QWidget* window,
                           const QWidget* wentDownIn)
    {
        if (!isOpen(window) || !isOpen(wentDownIn) ||
            (window != wentDownIn && window->windowType() != Qt::Popup))
            return false;
        return ActionOfKey(key, receiver) != KeyAction::Commands;
    }

    KeyRepeats m_repeats;
    // The window each held key went down in, by key.
    QHash<quint32, QPointer<QWidget>> m_downIn;
    std::optional<Press> m_press;
};

} // namespace

KeyRulePtr KeyPressRule()
{
    return std::make_unique<KeyPressRules>();
}
