#pragma once

#include "KeyRule.h"

class QMenuBar;

// The menu bar that Alt alone (or a menu's key, then Esc) has given the keys to gives them back
// to the box it took them from as soon as a command is given meanwhile: by a shortcut (Ctrl+S),
// a button's access key or a click elsewhere in its window. Qt gives them back only when the
// bar leaves its keyboard mode by itself (Esc, Alt): after a command they stayed with the bar,
// where letters open its menus, or, when the window disabled the bar for a moment after the
// command, went on to the next control, the tool bar's first button, where letters went nowhere
// and a Space ran that button's command.
void KeysBackFromMenuBar(QMenuBar* bar);

// Gives the keys back now when the bar holds them; a window calls it before it disables the bar.
void GiveKeysBackFromMenuBar(QMenuBar* bar);

// The rule that gives the keys back before such a command acts.
KeyRulePtr MenuBarKeysRule();

// The menu bar takes the keys when Alt is let go alone, never when Alt is let go after another
// key went down with it (Alt+S, whatever acted on the S): Alt+S sent at once, Alt coming up
// before S, left the bar holding the keys, and the letters typed next opened its menus and ran
// their items.
KeyRulePtr AltAloneRule();
