#pragma once

#include "KeyRule.h"

class QKeyEvent;

// Keys go to the window that takes the keyboard when the program reads them, as type-ahead does,
// not to the one the window system addressed them to. The window system hands a key to the
// window that has the keyboard when it is typed; a key typed on while a command opens or closes
// a window reaches the program addressed to a window that no longer takes it:
// - typed while a window opens (a record window, a dialog, a picker), before the window manager
//   has given it the keyboard: the window it opens over got the key, which Qt dropped where the
//   new window blocks it and let run that window's command otherwise (Alt+A in the list, not in
//   the record window opened by Alt+N);
// - typed for a window that a command has closed meanwhile: Qt handed it to the box that had
//   the focus there, where it was lost.
// Such keys wait, in the order typed, for the window that takes the keyboard next, and reach it
// once it has the keyboard as keys typed there, with their shortcuts; every rule after this one
// sees them there, once. Keys that no window takes within two seconds go to the window that has
// the keyboard then, and are dropped when none has.
//
// A question that takes keys only once it could be read (TakeKeysOnceRead) is no window that
// keys typed for another go to: they are dropped, as the question wants keys typed before it
// came to be.
//
// The window that takes the keyboard next gets it as the window that has it goes, before the
// window manager gives it, which it does only once that window has gone: the keys typed
// meanwhile went to no window.
KeyRulePtr TypeAheadRule();

// Holds a key typed for a window that has gone, for the window that takes the keyboard next.
void HoldForTheNextWindow(const QKeyEvent& key);
