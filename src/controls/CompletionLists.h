#pragma once

class QCompleter;

// Enter in a completion's open list, on an entry, puts the entry in the box and closes the
// list, as a click on the entry does, and does nothing else. Qt hands Enter to the box first,
// which takes it on what was typed so far: a file dialog's name box went to that folder or
// chose that file, the user's choice in the list not yet in the box. The entry the user went to
// stays current while the list refills for the same text (a folder read late). Enter with no
// entry current closes the list and does what it does with no list shown: a file or print
// dialog takes the name typed. Only where the entry the user was on has gone from the list
// does Enter just close it.
void EnterChoosesCompletion(QCompleter* completer);
