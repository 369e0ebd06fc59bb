#pragma once

#include <QPlainTextEdit>

class QMimeData;
class QWidget;

// Text boxes are QLineEdit (single line, a date box among them) and
// QPlainTextEdit / QTextEdit (multi-line); the line edits inside combo boxes
// and spin boxes are parts of those controls, not text boxes.

// The program's multi-line box. What is pasted (Ctrl+V, Shift+Insert, its menu's Paste,
// a middle click) or dropped into it goes in as plain text at the caret; data that holds
// no text puts nothing in. Qt 6.4's own box reads the first of the data's formats without
// asking whether there is one, and data with none is what X gives for a clipboard that
// no program holds: a paste there ended the program.
class MultiLineBox : public QPlainTextEdit
{
public:
    explicit MultiLineBox(QWidget* parent = nullptr);

protected:
    void insertFromMimeData(const QMimeData* source) override;
};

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
