#include "KeyHandling.h"

#include "AccessLetters.h"
#include "ButtonKeys.h"
#include "ComposedLetters.h"
#include "TypeAhead.h"

void InstallKeyHandling()
{
    // Qt shows an event to the filter installed last first. Keys typed for a window that has
    // closed are taken before anything acts on them in that window; a box's access key, and Alt
    // with a letter meant for no box, are seen before type-ahead hands a key on.
    InstallButtonEnterKey();
    InstallButtonAccessKeys();
    InstallTypeAhead();
    InstallBoxAccessKeys();
    // Takes only the compose input method's letters, which no other filter takes, and turns them
    // into keys that the filters above then see as any other: its place does not matter.
    InstallComposedLetters();
}
