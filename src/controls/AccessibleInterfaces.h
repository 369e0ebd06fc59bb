#pragma once

#include <QString>

#include <functional>

class QWidget;

// What screen readers find of the program's controls where Qt's own view of
// them falls short: a combo box is named as Qt and GTK name one on Linux (by
// the text it shows, its caption coming through its label) and also gives
// that text as a text, announced when it changes, so that its value is heard;
// a control that says its state in words (a StateButton, or any widget with a
// QString property "stateWords") gives its words so; a text box gives its
// whole text as one run, which a screen reader reads to its last character;
// a record grid offers only the columns the user sees; every grid, table,
// list and tree answers a question about a row, column or cell outside it
// (past its end, as rows go) as about no cell; a WaitNote is a
// notification, said when it shows; a scroll area answers only for the parts
// it has now, whatever index a screen reader asks for. Install once the
// application object exists and before the first window is built; installing
// again does nothing.
void InstallAccessibleInterfaces();

// Tells a screen reader that the text a control gives changed, from before
// to now. The new text goes in before the old one goes out: the inserted text
// is then the control's selected text, which a screen reader says, and the
// removed text is not, whose removal it would call "Selection deleted". (A
// change of a name is not said: Qt tells it without the new name.) The same
// text before and now says it again, the answer to a key or a press that
// left the control as it was: only its insertion is told, since the removal
// of the very text that is selected would be heard as "Selection deleted".
void AnnounceTextChange(QWidget* control, const QString& before, const QString& now);

// Runs `edit`, which replaces the text of a control, and tells a screen reader of the
// change as AnnounceTextChange does, not as Qt tells it: Qt removes the text selected
// (heard as "Selection deleted", before the new text) and then inserts the new one.
void ReplaceTextAsOneChange(QWidget* control, const std::function<void()>& edit);
