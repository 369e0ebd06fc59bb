#pragma once

// Everything the program does to keys on their way from the window system to its windows, put
// on the application in one place: access keys of labels and buttons, Enter on a button, keys
// typed ahead of a window, keys held down and keys meant for a popup, commands that wait for the
// check of a typed entry, letters composed after a dead key. Install once the application object
// exists, before any window; installing again does nothing.
void InstallKeyHandling();
