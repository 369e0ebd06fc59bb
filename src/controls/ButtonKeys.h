#pragma once

#include "KeyRule.h"

// Enter and Return press the push or tool button that has the focus, as Space
// does, in every window of the application. Qt leaves them to a push button
// only where it may become its dialog's default button, and never to a tool
// button, so that a keyboard user who reached OK, a tool-bar command or the
// navigation bar by Tab found Enter dead. Elsewhere Enter keeps its meaning: a
// box that acts on it does so, and a dialog presses its default button.
KeyRulePtr ButtonEnterKeyRule();

// A button's access key (Alt and the letter its caption shows, or a shortcut
// given to the button; in a message box the letter alone) clicks it at once, in
// every window and dialog of the application, as the same command chosen from a
// menu runs at once. Qt clicks a tenth of a second later, to show the button
// going down; the keys typed meanwhile went into the window that the click then
// saved or closed, and a command given meanwhile ran first. A check box or radio
// button takes the focus as it is clicked, as Qt gives it. A letter that two
// controls of the window show still only moves the focus between them. (The
// repeats of a key held down reach no button: KeyPressRule.)
KeyRulePtr ButtonAccessKeysRule();
