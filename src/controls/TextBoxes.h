#pragma once

class QWidget;

// Text boxes are QLineEdit (single line, a date box among them) and
// QPlainTextEdit / QTextEdit (multi-line); the line edits inside combo boxes
// and spin boxes are parts of those controls, not text boxes.

// Whether a control takes typed text now: a text box, a number or date box or a
// choice box that can be typed in, not read-only.
bool TakesTyping(const QWidget* control);

// Selects the whole text of a box (start 0, length of its text), so that the
// next key typed replaces it. An editable combo box selects its edit text, a
// number box its number.
void SelectAllText(QWidget* textBox);

// Sets the maximum text length of what the user types into a box (0: no limit).
// A single-line box refuses typing beyond it; a multi-line box takes back what is
// typed or pasted beyond it. A longer text already in the box, or loaded into a
// multi-line box later, is kept whole: a limit never cuts stored data.
void SetTextBoxMaxLength(QWidget* textBox, int maxLength);

// Sets the maximum text length of every text box among the window's controls;
// other controls are not touched.
void SetFormTextBoxMaxLength(QWidget* window, int maxLength);

// Shows every line edit among the window's controls (combo boxes' included) from the
// start of its text, as a value the program loaded is read; the texts are unchanged.
void ShowTextsFromStart(QWidget* window);
