#pragma once

class QComboBox;
class QWidget;

// A choice box whose text can also be typed: the user picks an entry of its
// list or types any text, and what is typed is the box's value. Nothing
// completes the typing (a typed 6 stays 6 beside an entry 60, Mr stays Mr
// beside Mr.), and a typed text never joins the list. Leaving the box on a
// text equal to an entry, in its case, chooses that entry.
QComboBox* NewEditableChoiceBox(QWidget* parent = nullptr);
