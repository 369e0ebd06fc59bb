#include "KeyHandling.h"

#include "AccessLetters.h"
#include "ButtonKeys.h"
#include "ComposedLetters.h"
#include "KeyPresses.h"
#include "TypeAhead.h"
#include "TypedEntry.h"

void InstallKeyHandling()
{
    // Qt shows an event to the filter installed last first, so the order below is the order
    // back to front in which they see an event, whatever is built later. The rules of key
    // presses see every key first: a repeat, or a key that its popup closed on, is gone before
    // anything acts on it, and a release is seen, to tell the next press, before type-ahead takes
    // it. A shortcut or a click that runs a command waits for the check of what was typed into
    // the box with the focus before anything acts on it (a button's access key clicks at once).
    // Keys typed for a window that has closed are taken before anything acts on them in that
    // window; a box's access key, and Alt with a letter meant for no box, are seen before
    // type-ahead hands a key on.
    //
    // The program's other filters take events of their own kinds, which none of these takes:
    // the session manager's read notices (ReadSessionManagerOnlyWhen), the session's order to
    // end (WatchEndRequests), the deletion of a window whose command runs (CommandGate, on
    // that window alone), a message box's keys before it can be read (on that box alone); the
    // database trouble box only looks at keys and clicks.
    InstallButtonEnterKey();
    InstallButtonAccessKeys();
    InstallTypeAhead();
    InstallBoxAccessKeys();
    InstallEntryChecksBeforeCommands();
    InstallKeyPressRules();
    // Takes only the compose input method's letters, which no other filter takes, and turns them
    // into keys that the filters above then see as any other: its place does not matter.
    InstallComposedLetters();
}
