#pragma once

// Everything the program does to keys on their way from the window system to its windows:
// keys first shown to a screen reader that listens, letters composed after a dead key, a
// question that takes keys only once it could be read, keys held down and keys meant for a
// popup, the menu bar giving the keys back, commands that wait for the check of a typed entry,
// access keys of labels and buttons, keys typed ahead of a window, Enter on a button. Each is
// a rule (KeyRule) of the application object (ProgramApplication), asked in the order written
// in InstallKeyHandling. Install once the application object exists, before any window;
// installing again does nothing.
void InstallKeyHandling();
