#pragma once

// Makes the six advanced search windows known to the window registry by
// name, so that the lists and pickers can open them. Safe to call more than once.
void RegisterSearchWindows();
