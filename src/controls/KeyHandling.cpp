#include "KeyHandling.h"

#include "AccessLetters.h"
#include "ButtonKeys.h"
#include "KeyPresses.h"
#include "TypeAhead.h"

void InstallKeyHandling()
{
    // Qt shows an event to the filter installed last first. The rules of key presses see every
    // key first: a repeat, or a key that its popup closed on, is gone before anything acts on
    // it, and a release is seen, to tell the next press, before type-ahead takes it. Keys typed
    // for a window that has closed are taken before anything acts on them in that window; a
    // box's access key, and Alt with a letter meant for no box, are seen before type-ahead
    // hands a key on.
    InstallButtonEnterKey();
    InstallButtonAccessKeys();
    InstallTypeAhead();
    InstallBoxAccessKeys();
    InstallKeyPressRules();
}
