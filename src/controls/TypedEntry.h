#pragma once

#include <functional>

class QLineEdit;
class QObject;

// How the user came to be done with what they typed into a box.
enum class EntryEnd
{
    // Return or Enter in the box: the check may speak at once.
    Confirmed,
    // The focus has gone to another control of the window (Tab, a click, the program), or to
    // a list or a menu opened over the box. Qt reports it from inside its moving of the focus
    // or its opening of the list: the check runs at once, but what it has to say must wait
    // until that has ended (HeldMessages), or Qt goes on with state that a wait for the user
    // changed.
    Left,
    // A key that runs a command, opens a menu or takes the focus elsewhere (any shortcut), or
    // a click on the menu bar or a tool bar button, before it acts: the check may speak at
    // once, and what it refuses stops the key or the click.
    BeforeCommand
};

// A box whose typed text takes effect once the user is done with it: `check` runs for what was
// typed since the box was last handled or set (the box's modified flag), and returns false
// when it refused it with a message. Qt reports the end of the editing also when the menu bar
// takes the keys (Alt alone) or another window becomes the active one: the focus comes back to
// the box from there, and the text waits for the user to leave the box, or for a command,
// which handles it first. A menu opened from the menu bar, by its key or with the mouse, waits
// until the check has spoken: when it refuses, the menu does not open and the focus stays in
// the box.
//
// The box of a choice box is its line edit. `check` runs while `context` lives. The shortcuts
// and clicks wait for the check once the program's key handling is installed
// (InstallKeyHandling).
void WatchTypedEntry(QLineEdit* box, QObject* context, std::function<bool(EntryEnd)> check);

// A shortcut, or a click on the menu bar or a tool bar button, waits until the entry typed into
// the box with the focus has been checked, and goes no further when the check refuses it.
void InstallEntryChecksBeforeCommands();
