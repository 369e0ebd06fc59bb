#pragma once

class QComboBox;
class QWidget;

// A choice box whose text can also be typed: the user picks an entry of its
// list or types any text, and what is typed is the box's value. Nothing
// completes the typing (a typed 6 stays 6 beside an entry 60, Mr stays Mr
// beside Mr.), and a typed text never joins the list. Leaving the box on a
// text equal to an entry, in its case, chooses that entry. Up and Down on the
// closed box choose the entry before or after the one it shows, as they do
// in a box without typing; from a typed text that is no entry, Down chooses
// the first entry and Up the last. The list opens on the entry the box shows;
// on a typed text that is no entry it opens with none chosen, and Return or
// Esc closes it on that text.
QComboBox* NewEditableChoiceBox(QWidget* parent = nullptr);

// Chooses an entry of a box whose text can be typed as the user does: its
// text replaces what was typed, also where it is the entry the box had; the
// list closes, and the box tells of the choice (activated, textActivated).
void ChooseEntry(QComboBox* box, int row);

// Up or Down on the closed box landed on `row` (-1 for none): that entry is
// chosen unless the box shows it already, and stands selected.
void StepToEntry(QComboBox* box, int row);

// Qt reports as activated not only an entry the user chooses from a box's
// opened list, but also one stepped to with the arrow keys or the wheel on
// the closed box, and, in a box whose text can be typed, the entry equal to
// the text when the user leaves the box, presses Return in it or opens its
// list. WatchListChoices(box) keeps track; ChosenFromList(box), asked in a
// handler of activated, tells whether that entry came from the opened list
// (Return, Enter or a click there).
void WatchListChoices(QComboBox* box);
bool ChosenFromList(const QComboBox* box);
