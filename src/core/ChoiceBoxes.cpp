#include "ChoiceBoxes.h"

#include <QComboBox>

QComboBox* NewEditableChoiceBox(QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    // The completer would put an entry in place of what is typed, and its
    // inline completion sets the text as if the program had, so the box no
    // longer counts as typed in.
    box->setCompleter(nullptr);
    return box;
}
