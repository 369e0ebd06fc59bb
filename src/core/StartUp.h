#pragma once

#include "UnsavedChangesOwner.h"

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

// The program's unsaved work settled by the user's answers: each open record window with
// unsaved changes asks its closing question with Cancel besides, in the order the windows were
// opened, and acts on the answer as `settling` says (UnsavedChangesOwner::settleUnsavedWork).
// False as soon as one stays as it was: the program goes on, the windows not yet asked as they
// were. Also false, with nothing asked, while code of the program waits for a window (a message
// box, a dialog, a picker, the layout editor, the questions of another end or request), also
// one that has closed while a deeper loop runs, or a command runs under its progress window:
// that code would go on in windows the answers have changed or closed. A window that is up
// comes to the front; once the wait is over, the user can ask again.
bool SettleUnsavedWork(UnsavedChangesOwner::Settling settling);
// The end of the program that the user asks for (File > Exit, closing the list window): the
// unsaved work settled with the windows closing, then ExitApplication; false when the program
// goes on.
bool RequestExit();

// The session manager asks the program to save its work: a checkpoint, after which the session
// goes on, or the announcement of the session's end (a log-out, a shutdown), which its order
// to end follows (EndAsTheSessionOrders). The two cannot be told apart here, so the request
// closes no window and drops nothing: where the session lets the program ask (`mayAsk`), each
// window with unsaved work asks its question, Yes saves it, No leaves it unsaved, and every
// window stays open. What is left unsaved is dropped only when the end really comes. Where the
// session lets nothing be asked, nothing is asked and nothing saved. False when the request
// must be cancelled (a session's end stopped, a checkpoint reported as not saved): a Cancel, a
// save that failed, or a wait of the program or a running command (as SettleUnsavedWork).
bool SaveForSession(const std::function<bool()>& mayAsk);

// The end that the session orders: its session manager's order to end (also one that came
// without announcing the end, as a shutdown at once does), which Qt delivers as the
// application's quit, as it does once the last window has closed. No question may be asked
// then, and no work is saved that the user has not said to save: the program ends in order
// (ExitApplication), dropping the unsaved work as the answer No drops it, as soon as nothing
// holds the end (ExitApplication).
void EndAsTheSessionOrders();

// The session manager's requests to save and its order to end reach the program as above: set
// up once, by main(), after start-up. What the manager sends is read only while nothing of the
// program waits (ReadSessionManagerOnlyWhen): a request that comes while a window is waited
// for, or a command runs, is answered once that is over.
void WatchEndRequests();

// Orderly shutdown: open record windows drop their unsaved work, every
// document is left as last saved with the line buffers empty (as start-up
// leaves them), both connections close and the event loop ends. Open
// windows get no close handling, so no save question is asked. While code of
// the program waits for a window, however deep, a command runs under its
// progress window or a popup is open, the shutdown comes as soon as that is
// over, so that the code waiting does not go on over closed databases.
void ExitApplication();
