#pragma once

#include <QtGlobal>

#include <functional>

// Qt reads what the session manager sends as it comes, and answers a request to save at once:
// where it must first wait for the manager's leave to ask, or to refuse the session's end, it
// waits in a loop of its own. A request read while code of the program waits for a window
// (a box, a dialog, a picker, the layout editor) or runs under its progress window would put
// that loop above the program's: the window finished meanwhile would leave its caller waiting
// with no window up, for as long as the manager takes, and for ever once it has gone.
//
// So what the session manager sends is read only while `mayRead` holds. A message that comes
// meanwhile is left unread, and the manager waits for the program's answer, until `mayRead`
// holds again: it is asked again as whatever held the program ends (whenReady), the last wait
// of the program first of all. Install once, when the program's end is watched
// (WatchEndRequests).
void ReadSessionManagerOnlyWhen(std::function<bool()> mayRead);

// The same for the connection of `descriptor`, which Qt reads when a QSocketNotifier tells it
// that there is something to read: each ICE connection of the program (the session manager's)
// is watched so. An empty `mayRead` reads the connection as it comes again.
void ReadOnlyWhen(qintptr descriptor, std::function<bool()> mayRead);
