#pragma once

#include <QList>
#include <QtGlobal>

#include <functional>
#include <optional>

// The keys as the X server sends them to the program's windows, read before Qt routes them:
// every press and release, also those that Qt then drops (a key for a window that a modal
// window blocks). Nothing is seen off X.

// A key going down or up, by the server's key code and time (milliseconds), with the server's
// modifier state as it was typed and the window it was sent to.
struct KeyStroke
{
    quint32 code = 0;
    quint32 time = 0;
    bool press = false;
    quint16 state = 0;
    quint32 window = 0;
};

// Starts reading the keys, on X; once.
void StartKeyboardHistory();

// Calls `seen` with each key read from now on, in the order typed, until `owner` is destroyed.
class QObject;
void WatchKeyStrokes(QObject* owner, std::function<void(const KeyStroke&)> seen);

// The keys down now, as far as the program was told: pressed in one of its windows and not
// released since.
QList<quint32> KeysDown();

// Whether the keyboard holds the key down now, asked of the server; none off X, or when the
// server does not answer.
std::optional<bool> KeyHeldNow(quint32 code);

// The X server's time now, the clock of a stroke's time; none off X.
std::optional<quint32> ServerTimeNow();

class QWindow;
// Gives `window`, a shown top-level window of the program's, the keyboard now, as the X server
// sends it keys: the keys typed from now on go to it, whatever the window manager does next.
// Nothing off X.
void GiveKeyboardTo(QWindow* window);
