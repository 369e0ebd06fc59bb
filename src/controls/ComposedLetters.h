#pragma once

#include "KeyRule.h"

// Letters made by the window system's compose input method from a dead key and the key after
// it (a German ´ then e types "é"), on X:
//
// A key typed with Alt, Ctrl or the logo key held is a command's key, never part of a letter:
// it ends the composition that a dead key began, the dead key is dropped, and the key reaches
// the program as typed (´ then Alt+C is Alt+C). Whether Alt was held is read from the key as
// the window system gives it, not from the keyboard when the program gets to the key, so a
// key typed without Alt never runs a command however busy the program was.
//
// The accented letter reaches the program in its place among the keys typed around it: the
// input method hands it over the moment it reads the key, while the keys read before it still
// wait for the program, so that a busy program took "Andr", ´, e as "éAndr". The letter now
// waits with them, as a key typed into the window they go to.
//
// Other input methods (ibus) keep their keys in order and leave keys with Alt, Ctrl or the
// logo key uncomposed themselves: there is no rule for them (null).
KeyRulePtr ComposedLettersRule();
