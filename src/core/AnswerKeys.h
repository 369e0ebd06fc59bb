#pragma once

class QDialog;
class QWidget;

// A message box takes keys only from when its user could have read it: once it has shown and
// a short quiet time has passed, which every key pressed meanwhile starts again. Keys typed
// before it came reach it all the same, as Qt hands a key to the window that has the focus
// when the program reads it: the rest of a word, the next search typed ahead while a window
// closed, a key held down. They answered the question, by a button's letter, Enter, Esc or
// Space, before the user had seen it: "Nina" typed on after closing a changed record took its
// "N" as No and dropped the change.
//
// When a key was typed is read from the key itself where the window system stamps it (X): a
// key read late, with the program busy, is judged by when it was typed. Keys the box refuses
// are dropped, with their releases and repeats: they were typed for what the user expected to
// happen, and the question changed that. Keys without a time of their own are the program's or
// a test's, not typed, and the mouse answers at once, as ever; but a key that a screen reader's
// accessibility bridge hands on without its time goes as the box judged it when it was typed.
void TakeKeysOnceRead(QDialog& box);

// Whether keys typed now answer `box`; false for a box not so made.
bool TakesKeys(const QWidget& box);
