#pragma once

#include "KeyRule.h"

// Keys typed for a window that has closed meanwhile go where the focus is once
// the window has gone, as type-ahead does. A program busy with a command keeps
// the keys typed meanwhile, each addressed to the window that had the focus when
// it was typed; when the command closes that window, Qt hands them to the box
// that had the focus in it, where they are lost. They go instead to the window
// that takes the focus next (the window manager's choice), once it has it; keys
// that no window takes within two seconds are dropped.
//
KeyRulePtr TypeAheadRule();
