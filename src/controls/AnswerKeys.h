#pragma once

#include "KeyRule.h"

class QDialog;
class QWidget;

// A message box takes keys only from when its user could have read it: once it has shown, a
// short quiet time has passed in which no key was pressed or released for it, and no key held
// down from before is still down (where the window system cannot be asked, off X, a key whose
// release never came counts as up: the box never waits for good). Keys typed before it came reach
// it all the same, as Qt hands a key to the window that has the focus when the program reads it:
// the rest of a word, the next search typed ahead while a window closed, a key held down and its
// repeats. They answered the question, by a button's letter, Enter, Esc or Space, before the user
// had seen it: "Nina" typed on after closing a changed record took its "N" as No and dropped the
// change.
//
// When a key was typed is read from the key itself where the window system stamps it (X): a key
// read late, with the program busy or shown to a screen reader first, is judged by when it was
// typed. Every key the server sends counts, also one that a rule of the program or Qt itself
// stops before it reaches the box. Keys the box refuses are dropped, with their releases and
// repeats: they were typed for what the user expected to happen, and the question changed that.
// The desktop's bell rings for each key pressed that the box drops. Keys without a time of their
// own are the program's or a test's, not typed; the mouse, and a screen reader's press of a
// button, answer at once.
//
// Until it takes keys, the box's buttons are drawn as not yet available, and a screen reader is
// told they are.
void TakeKeysOnceRead(QDialog& box);

// Whether `box` was so made.
bool TakesKeysOnceRead(const QWidget& box);

// Whether keys typed now answer `box`; false for a box not so made.
bool TakesKeys(const QWidget& box);

// Whether `button` is one of a box's that does not take keys yet.
bool AwaitsKeys(const QWidget& button);

// The rule that gives each box its keys as above, before any other rule stops a key.
KeyRulePtr QuestionKeysRule();
