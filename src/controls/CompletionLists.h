#pragma once

class QCompleter;

// Enter in a completion's open list, on an entry, puts the entry in the box and closes the
// list, as a click on the entry does, and does nothing else. Qt hands Enter to the box first,
// which takes it on what was typed so far: a file dialog's name box went to that folder or
// chose that file, the user's choice in the list not yet in the box. Enter with no entry
// chosen closes the list: Enter in an open list never reaches the box.
void EnterChoosesCompletion(QCompleter* completer);
