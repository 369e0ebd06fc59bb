#pragma once

#include <QString>

#include <functional>

// What start-up needs from the subsystems above the core, supplied by main():
// the currency list of the output layer and the list windows.
struct StartUpHooks
{
    // Loads the currency list; false (with a reason) stops start-up.
    std::function<bool(QString* error)> loadCurrencyList;
    // Shows the list window of one kind ("invoice", "quotation", ...).
    std::function<void(const QString& listName)> showList;
};

// The program folder: the executable's folder, which holds Db, image, manual and
// the lock file. Tests point it at a temporary folder.
void setProgramFolder(const QString& folder);
QString GetApplicationFolder();
// ApplicationFolder from GetApplicationFolder, DatabaseFolder beside it.
void SetApplicationFolders();

// Returns once `seconds` have passed on a monotonic clock, handling events meanwhile.
void Delay(double seconds);

// The list window position for a screen of the given size in twips: centred
// for a 10575 x 7575 window, halves rounded to even, not clamped.
int centredListPosition(int screenExtentTwips, int windowExtentTwips);

// Runs start-up in order. Returns false when the program must end: a second
// instance (message 904, nothing opened or written), a lock file that cannot be
// made (why, where and what to do) or a step that failed (reported to the user).
bool RunStartUp(const StartUpHooks& hooks, double splashSeconds = 0.4);

// Releases the single-instance lock; for tests that start up more than once.
void releaseInstanceLock();

// The start list for a DefaultScreenAfterSplash text, in any case. A text that
// names no list gives the invoice list, so the program never ends up with the
// splash window as its only window.
QString startListName(const QString& setting);

// The end of the program that the user asks for (File > Exit, closing the list window, or
// the end of the session where it lets the program ask): each open record window with unsaved
// changes asks its closing question with Cancel besides, in the order the windows were opened
// (UnsavedChangesOwner::settleBeforeExit); the windows answered close. False as soon as one
// stays open: the program goes on, the windows not yet asked as they were. Also false, with
// nothing asked, while a modal window is up (a message box, a dialog, the layout editor, the
// questions of another end) or a command runs under its progress window: the code waiting
// for that window would go on in windows the end has closed. That window comes to the front;
// once it has closed, the user can end the program.
bool SettleUnsavedWork();
// SettleUnsavedWork, then ExitApplication; false when the program goes on.
bool RequestExit();

// The session manager announces the end of the session (a log-out, a shutdown). `mayAsk`
// tells whether the session lets the program ask the user now. Where it does, the program
// settles its unsaved work as for File > Exit. Where it does not, nothing is asked and
// nothing saved: the session then orders the end (EndAsTheSessionOrders). False when the
// session's end must be cancelled: a Cancel, a save that failed, or a modal window or a
// running command that the end waits for (as SettleUnsavedWork).
bool SessionMayEnd(const std::function<bool()>& mayAsk);

// The end that the session orders: its session manager's order to end (also one that came
// without announcing the end, as a shutdown at once does), which Qt delivers as the
// application's quit, as it does once the last window has closed. No question may be asked
// then, and no work is saved that the user has not said to save: the program ends in order
// (ExitApplication), dropping the unsaved work as the answer No drops it. While a modal
// window, a popup menu, the questions of another end or a command's progress window is up,
// the program ends as soon as that has closed, so that the code waiting for it does not go
// on over closed databases.
void EndAsTheSessionOrders();

// The session's announcement of its end and its order to end reach the program as above: set
// up once, by main(), after start-up.
void WatchEndRequests();

// Orderly shutdown: open record windows drop their unsaved work, every
// document is left as last saved with the line buffers empty (as start-up
// leaves them), both connections close and the event loop ends. Open
// windows get no close handling, so no save question is asked.
void ExitApplication();
