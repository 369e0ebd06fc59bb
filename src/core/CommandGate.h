#pragma once

#include "WindowClosed.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <type_traits>

// One command at a time in each window. A command that waits (a question, a
// dialog, a print, a preview, a window of its own) lets the event loop run
// meanwhile, and with it a second command of the same window: a click that
// comes late, a shortcut, a timer. That command could save, close and delete
// the window under the first. So, while a command of a window runs:
//  - the window takes no second command: a gate opened meanwhile is refused,
//    and so is one opened on a window that has closed;
//  - the window is not deleted: a deletion asked for meanwhile waits until its
//    last command is over;
//  - after a wait, a command asks HasClosed() before it goes on with its window.
// Every way into a window's commands (its menu bar, tool bar, buttons, command
// keys) opens a gate first and does nothing when it is refused.
class CommandGate
{
public:
    explicit CommandGate(QWidget* window);
    ~CommandGate();
    CommandGate(const CommandGate&) = delete;
    CommandGate& operator=(const CommandGate&) = delete;

    // Another command of the window runs, or the window has closed: this one
    // must not start. (A window's closing, which a command may start, holds the
    // gate all the same, so that the closing's question takes no command either.)
    bool refused() const { return m_refused; }

    // Runs command, with what the signal carries, when signal of sender comes, as a command
    // of window.
    template <typename Sender, typename Signal, typename Command>
    static QMetaObject::Connection connect(Sender* sender, Signal signal, QWidget* window,
                                           Command command)
    {
        return QObject::connect(sender, signal, window, [window, command](const auto&... args) {
            const CommandGate gate(window);
            if (gate.refused())
                return;
            // A command may take what the signal carries, or leave it, as a slot may.
            if constexpr (std::is_invocable_v<const Command&, decltype(args)...>)
                command(args...);
            else
                command();
        });
    }

private:
    QPointer<QWidget> m_window;
    bool m_refused = false;
};
