#pragma once

#include <QString>

class QLabel;
class QWidget;

// The text as the user sees it: without its access-key marks ("&&" shows one "&").
QString withoutAccessKey(const QString& text);

// Names every control of the window that shows a caption in words by that
// caption, as the user sees it, so that a screen reader says what is on the
// screen and voice control answers to it: a button by its text, an input by
// its buddy label's caption. A combo box keeps its name, the text it shows:
// its label is its caption (see InstallAccessibleInterfaces). A name that
// already holds the caption as words of its own (in any case) keeps its other
// words, the caption's letters as shown; a control with several captions is
// named with each. A tool tip stays the control's description; a button that
// shows only a symbol ("+", "...") keeps the name it was given. A label that
// marks its control as required with "(*)" says "required" instead, and the
// control is described as required. Then names the controls' parts
// (NameControlParts). Call once the captions are final, and again whenever
// they change.
void NameControlsByCaptions(QWidget* window);

// Names the parts Qt adds inside controls, which a screen reader finds as
// controls of their own: a tool bar's overflow button is "More commands". An
// editable combo box's edit field stays unnamed, as in Qt's and GTK's boxes:
// a screen reader says the field's name as the box's value while it is empty.
// Call once the window's controls are built and named.
void NameControlParts(QWidget* window);

// Marks a control the user must fill where the "(*)" beside it is a label of
// its own: the mark reads "required" and the control is described as required.
void MarkRequired(QWidget* control, QLabel* mark);
