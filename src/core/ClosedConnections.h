#pragma once

// A write into a pipe or a socket whose reader has gone (the session manager that died with a
// request unread, a print service, any peer) raises SIGPIPE, whose default ends the program at
// once: the unsaved work of every window lost, the lock file left behind. Once this is
// installed, such a write fails with EPIPE instead, as any failed write, and the code that made
// it handles the failure there: the ICE library gives the session manager's connection up
// (SessionManagerLoss), and the program goes on.
//
// Installed first thing at start-up (RunStartUp). A program started with SIGPIPE ignored keeps
// it ignored.
void SurviveClosedConnections();
