#pragma once

class QWidget;

// Text boxes are QLineEdit (single line) and QPlainTextEdit / QTextEdit
// (multi-line); the line edits inside combo boxes, spin boxes and date pickers
// are parts of those controls, not text boxes.

// Selects the whole text of a box (start 0, length of its text), so that the
// next key typed replaces it. An editable combo box selects its edit text.
void SelectAllText(QWidget* textBox);

// Sets the maximum text length of a box (0: no limit). A multi-line box cuts what is typed
// or pasted beyond it, as a single-line box refuses it.
void SetTextBoxMaxLength(QWidget* textBox, int maxLength);

// Sets the maximum text length of every text box among the window's controls;
// other controls are not touched.
void SetFormTextBoxMaxLength(QWidget* window, int maxLength);
