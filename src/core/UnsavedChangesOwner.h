#pragma once

#include <QHash>
#include <QString>

#include <functional>

class QWidget;

// A record window that holds the user's work until it is saved. When the program ends, each
// one first settles what is unsaved, as its own closing would with the user's answer, and
// then drops whatever is left the way its own "No" to the save question would: a
// never-saved document is removed, edited lines are put back from their snapshot. So
// nothing typed is lost without a question, and nothing unsaved is left behind as if it
// had been saved.
class UnsavedChangesOwner
{
public:
    virtual ~UnsavedChangesOwner() = default;

    // The program is asked to end. A window with unsaved changes (a value still being typed
    // counts) asks its closing question with Cancel besides (ConfirmSaveChangesBeforeExit):
    // Yes saves, No drops the changes as its closing does, and the window closes. False
    // when it stays open and the program must go on: Cancel, a typed value refused, or a
    // save that failed (the reason has been shown). A window without changes stays as it is.
    virtual bool settleBeforeExit() = 0;
    // Shutdown: drops the unsaved work without asking.
    virtual void discardUnsavedChanges() = 0;

    // What each control of a window holds, by control.
    using ControlValues = QHash<const QWidget*, QString>;
    // What the controls of `window` hold (the text of every text, choice, date and number
    // box, the state of every check box and option button, the items checked in a button's
    // menu, and each control's held value), to compare with what they held when the record
    // was loaded or last saved. Compared by control, so that a control shown elsewhere in
    // the window (another tab brought to the front) is no change. Only the window's own
    // controls count: a list, calendar, menu or any other popup that was opened over them
    // is no value of the window.
    static ControlValues controlValues(const QWidget* window);

    // A value that a control stands for without showing it: the key of the record chosen
    // through a picker beside the name its box shows, the file of the picture a label
    // shows. It is part of the control's value, so that choosing another record that shows
    // the same name is a change.
    static void setHeldValue(QWidget* control, const QString& value);
    static QString heldValue(const QWidget* control);

protected:
    // Asks the question of `window` before the end (ConfirmSaveChangesBeforeExit) and acts
    // on the answer: Yes saves and closes the window, No drops the changes and closes it.
    // False when the window stays: Cancel, or the save or the drop failed.
    static bool settleByAnswer(QWidget* window, const std::function<bool()>& saveAndClose,
                               const std::function<bool()>& dropAndClose);
};
