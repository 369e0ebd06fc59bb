#pragma once

#include <QDateEdit>

class QKeyEvent;

// A date box with its calendar. Alt+Down, Alt+Up and F4 open the calendar, as
// they open a choice box's list; they never step the date, which Qt's date box
// does with them while only a click on its arrow opens the calendar. Tab and
// Shift+Tab leave the box as they leave every other box; the arrow keys and the
// separators typed move between its day, month and year.
class DateBox : public QDateEdit
{
    Q_OBJECT
public:
    // A box showing today.
    explicit DateBox(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Opens the calendar, as a click on the box's arrow does.
    void showCalendar();
};
