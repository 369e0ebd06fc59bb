#pragma once

#include "KeyRule.h"

#include <functional>

class QLineEdit;
class QObject;

// How the user came to be done with what they typed into a box.
enum class EntryEnd
{
    // Return or Enter in the box: the check may speak at once.
    Confirmed,
    // The user has gone elsewhere: the focus has gone to another control of the window (Tab,
    // Shift+Tab, a click, another tab page, the program), to a list or a menu opened over the
    // box, or another window of the program has become the active one. Qt reports it from
    // inside its moving of the focus, its opening of the list or its activation of the window:
    // the check runs at once, but what it has to say must wait until that has ended
    // (HeldMessages), or Qt goes on with state that a wait for the user changed.
    Left,
    // A command is about to act: a key that runs a command, opens a menu or takes the focus
    // elsewhere (any shortcut), a click on the menu bar or a tool bar button before it acts, or
    // a command of the window that takes the typed entries first (TakeTypedEntry): the check
    // may speak at once, and what it refuses stops the command.
    BeforeCommand
};

// A box whose typed text takes effect once the user is done with it: `check` runs for what was
// typed since the box was last handled or set (the box's modified flag), and returns false
// when it refused it with a message. The menu bar taking the keys (Alt alone) does not end the
// editing, nor does another application taking the activation: back in the box's window, the
// user finds the box as they left it, and the text waits for them to leave the box, or for a
// command, which handles it first. Another window of the program becoming the active one first
// (a window opened over the box, also by a screen reader's press of a button, or one the user
// clicked) is leaving the box. A menu opened from the menu bar, by its key or with the mouse,
// waits until the check has spoken: when it refuses, the menu does not open.
//
// Whichever way the check refused a value, the user is back in the box with the value it put
// back selected, so that what is typed next replaces it: at once, or when the box was left,
// once Qt has moved the focus and before the check's message shows.
//
// The box of a choice box is its line edit. `check` runs while `context` lives. The shortcuts
// and clicks wait for the check once the program's key handling is installed
// (InstallKeyHandling).
void WatchTypedEntry(QLineEdit* box, QObject* context, std::function<bool(EntryEnd)> check);

// A shortcut, or a click on the menu bar or a tool bar button, waits until the entry typed into
// the box with the focus has been checked, and goes no further when the check refuses it.
KeyRulePtr EntryChecksBeforeCommandsRule();

// What was typed into a watched box and not yet handled is taken, as before a command: its
// check runs as for EntryEnd::BeforeCommand. False when it refused it.
bool TakeTypedEntry(QLineEdit* box);
