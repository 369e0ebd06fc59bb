#pragma once

#include "KeyRule.h"

#include <QHash>

class QKeyEvent;
class QWidget;
class QWindow;

// What a key does where it lands: moves (the caret, the focus, the current row or entry),
// types (text into a box that takes typing, or the letters that choose an entry of a list), or
// gives a command (saves, adds, deletes, closes, opens: a button's key, a shortcut, Enter, Esc,
// Delete on a row, a letter that answers a question).
enum class KeyAction
{
    Moves,
    Types,
    Commands
};

// What `key` does to `control`, the widget it reaches.
KeyAction ActionOfKey(const QKeyEvent& key, const QWidget* control);

// The widget that a key the window system gives `window` reaches, as Qt hands it on: the
// keyboard's grabber, else the open popup's focus, else the focus of the window.
QWidget* KeyReceiver(QWindow* window);

// A key of the keyboard: the window system's code for it, else (a key a program made up) Qt's.
quint32 KeyId(const QKeyEvent& key);

// Tells the keyboard's repeats of a key held down from keys pressed. Qt marks a repeat only
// where it found the repeat's press already read with its release, which a busy program often
// has not; but the window system gives a repeat's release and press the same time and key
// code. Keys without a key code (those a program makes up) have only Qt's mark.
class KeyRepeats
{
public:
    // A release the window system delivered.
    void noteRelease(const QKeyEvent& release);
    // The same, by the window system's key code and time.
    void noteRelease(quint32 code, quint64 time);
    // Whether a press the window system delivered repeats a key held down.
    bool isRepeat(const QKeyEvent& press) const;
    // Whether a press, by the window system's key code and time, comes with a release.
    bool isRepeat(quint32 code, quint64 time) const;

private:
    // The time of each key's last release, by key code.
    QHash<quint32, quint64> m_released;
};

// Every key press the window system delivers reaches only what the user meant it for:
// - A key that the popup it was typed in (a choice box's list, a menu, the calendar) closes on
//   acts there and nowhere else: Qt's choice list closes on Enter or Esc before the key
//   itself comes, which then went on to the window's default or Cancel button.
// - The keyboard's repeats of a key held down move, select and type as the key does, but give
//   no command: a key held on Save and New saves once, however the key reaches the command. A
//   repeat reaches only the window its key went down in, or a popup opened over it: never a
//   window that opened or came up since, nor one whose window has closed.
KeyRulePtr KeyPressRule();
