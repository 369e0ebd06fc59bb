#pragma once

// The session manager can go away while the program runs: it crashed, or it was ended on its
// own. The ICE library answers the lost connection to it by ending the process with exit(),
// the unsaved work of every window lost without a word. The program goes on without a session
// manager instead, and ends when the user ends it.
//
// Install once, when the program's end is watched (WatchEndRequests).
void KeepRunningWithoutSessionManager();

// Makes `descriptor` one that never has anything to read: Qt's session manager client keeps
// watching the connection's descriptor, which would wake it for ever once the manager has
// gone. False when the system refused.
bool SilenceDescriptor(int descriptor);
