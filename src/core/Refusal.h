#pragma once

// The refusal that brings the user to a field: when a save's check refuses a value, the box
// that holds it is shown (on whatever tab) and focused with its text selected, and the
// numbered message that says why follows.

#include <QString>

#include <initializer_list>
#include <utility>

class QWidget;

// A value refused by a save's check: brings the user to the box that holds it, on whatever
// tab it stands, its text selected (BringToField), and shows the message (902 for a number
// too big) as ShowMessage does. Without a box, the message alone.
void ShowRefusal(int messageNumber, QWidget* box);

// The same for a value that a check of a record's fields refused: brings the user to the
// box that `boxes` give for `field`.
template <typename Record>
void ShowRefusal(int messageNumber, QString Record::*field,
                 std::initializer_list<std::pair<QString Record::*, QWidget*>> boxes)
{
    QWidget* refused = nullptr;
    for (const auto& [shown, box] : boxes) {
        if (shown == field)
            refused = box;
    }
    ShowRefusal(messageNumber, refused);
}
