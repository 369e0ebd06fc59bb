#pragma once

#include "KeyRule.h"

class QEvent;
class QKeyEvent;
class QWindow;

// Keys typed while a screen reader listens to the keyboard through the accessibility bus (Qt's
// AT-SPI bridge on, a reader such as Orca registered) go to the reader first, as the desktop's
// other toolkits send them: the reader may take a key for itself (its own commands), and every
// other key reaches the program once the reader has let it through, in the order typed, with
// the time it was typed, as a key the window system delivered, its shortcut tried first. A reader
// that does not answer within a quarter of a second lets the key through.
//
// Qt's bridge took each key itself and handed it on later without its time, after the program
// had already tried it as a shortcut, and paired the reader's answers with its keys by their
// order only, out of step once an answer came late: Alt with a letter sent at once left the menu
// bar holding the keys, so that the next letters opened its menus, a key held down could not be
// told from keys pressed, and a key could be dropped on another's answer.
KeyRulePtr ReaderKeysRule();

// Whether `event` is a key the user typed: one the window system delivered, or one handed on
// once the screen reader let it through.
bool TypedByUser(const QEvent& event);

// Hands a key the user typed to `window` as the window system gives a window its keys: a press is
// tried as a shortcut first, and goes on only when no shortcut took it. The rules see it as typed
// (TypedByUser).
void HandOnTyped(QWindow* window, QKeyEvent& key);
