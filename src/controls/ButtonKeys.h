#pragma once

// Enter and Return press the push or tool button that has the focus, as Space
// does, in every window of the application. Qt leaves them to a push button
// only where it may become its dialog's default button, and never to a tool
// button, so that a keyboard user who reached OK, a tool-bar command or the
// navigation bar by Tab found Enter dead. Elsewhere Enter keeps its meaning: a
// box that acts on it does so, and a dialog presses its default button.
void InstallButtonEnterKey();
