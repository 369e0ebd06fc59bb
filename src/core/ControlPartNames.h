#pragma once

#include <QString>

class QWidget;

// The text as the user sees it: without its access-key marks ("&&" shows one "&").
QString withoutAccessKey(const QString& text);

// Names every control of the window that shows a caption in words by that
// caption, as the user sees it, so that a screen reader says what is on the
// screen and voice control answers to it: a button by its text, an input by
// its buddy label's caption. A name that already holds the caption as words
// of its own (in any case) keeps its other words, the caption's letters as
// shown; a control with several captions is named with each. A tool tip
// stays the control's description; a button that shows only a symbol ("+",
// "...") keeps the name it was given. Then names the controls' parts
// (NameControlParts). Call once the captions are final, and again whenever
// they change.
void NameControlsByCaptions(QWidget* window);

// Names the parts Qt adds inside controls, which a screen reader finds as
// controls of their own: the edit field of an editable combo box takes the
// combo box's name (its own or its label's), and a tool bar's overflow button
// is "More commands". Call once the window's controls are built and named.
void NameControlParts(QWidget* window);
