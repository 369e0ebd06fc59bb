#pragma once

#include <QStringList>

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

    // What the boxes of `window` show (the text of every text, choice, date and number box,
    // the state of every check box and option button, the items checked in a button's
    // menu), to compare with what they showed when the record was loaded or last saved.
    // Only the window's own boxes count: a list, calendar, menu or any other popup that
    // was opened over them is no value of the window.
    static QStringList shownValues(const QWidget* window);

protected:
    // Asks the question of `window` before the end (ConfirmSaveChangesBeforeExit) and acts
    // on the answer: Yes saves and closes the window, No drops the changes and closes it.
    // False when the window stays: Cancel, or the save or the drop failed.
    static bool settleByAnswer(QWidget* window, const std::function<bool()>& saveAndClose,
                               const std::function<bool()>& dropAndClose);
};
