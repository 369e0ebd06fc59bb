#pragma once

#include "StartUp.h"

// Registers every window and report command of the program, in the order the
// windows need one another.
void RegisterProgramWindows();

// What start-up needs from the layers above the core: the currency list and
// the list windows.
StartUpHooks programStartUpHooks();
