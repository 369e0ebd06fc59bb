#pragma once

#include <QHash>
#include <QString>

#include <functional>

class QWidget;

// A record window that holds the user's work until it is saved. Before the program ends, and
// when the session asks the program to save, each one settles what is unsaved by the user's
// answer. When the program ends it then drops whatever is left the way its own "No" to the
// save question would: a never-saved document is removed, edited lines are put back from
// their snapshot. So nothing typed is lost without a question, and nothing unsaved is left
// behind as if it had been saved.
class UnsavedChangesOwner
{
public:
    // What becomes of a window once its question has been answered.
    enum class Settling
    {
        // The program ends: Yes saves, No drops the changes as the window's closing does,
        // and the window closes.
        Closing,
        // The session saves and may go on: Yes saves as the window's Save does, No leaves the
        // changes as they are, and the window stays open on its record either way.
        StayingOpen,
    };

    virtual ~UnsavedChangesOwner() = default;

    // A window with unsaved changes (a value still being typed counts) asks its closing
    // question with Cancel besides (ConfirmSaveChangesBeforeExit) and acts on the answer as
    // `settling` says. False when the program must go on as it was: Cancel, a typed value
    // refused, or a save that failed (the reason has been shown). A window without changes
    // stays as it is.
    virtual bool settleUnsavedWork(Settling settling) = 0;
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
    // What a window does on each answer.
    struct AnswerActions
    {
        // Yes while the window stays open: saves as its Save does, the window going on
        // with the saved record.
        std::function<bool()> save;
        // Yes and No when the window closes: saves, or drops the changes as the window's
        // closing does, and closes it.
        std::function<bool()> saveAndClose;
        std::function<bool()> dropAndClose;
    };
    // Asks the question of `window` (ConfirmSaveChangesBeforeExit) and acts on the answer as
    // `settling` says. False when the window stays as it was: Cancel, or the save or the drop
    // failed.
    static bool settleByAnswer(QWidget* window, Settling settling, const AnswerActions& actions);
};
