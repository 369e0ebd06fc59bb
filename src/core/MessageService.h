#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

// Every box, question, input box, file dialog and shell request of the
// program goes through this interface, so that tests answer them from a
// script instead of a modal window.
class MessageService
{
public:
    enum class Icon
    {
        None,
        Exclamation
    };
    enum class Answer
    {
        Yes,
        No,
        Cancel
    };
    // What the answer No of a Yes/No box drops.
    enum class NoDrops
    {
        // Nothing: Esc and closing the box answer No.
        Nothing,
        // The user's work: only a choice of Yes or No answers, by key, click or a screen reader's
        // press. Esc and a close asked of the box by the window system leave it waiting, and its
        // title bar asks for no close button.
        Work
    };
    enum class FileMode
    {
        Open,
        Save
    };

    struct FileRequest
    {
        FileMode mode = FileMode::Open;
        QString title;
        // Qt filter text, e.g. "Adobe PDF Files (*.pdf);;All Files (*)".
        QString filter;
        QString defaultName;
        bool overwritePrompt = false;
        // Save: the name's ending decides the format written (an export), so a name must
        // end in the ending of one of the filters.
        bool endingNamesFormat = false;
        // The window the dialog belongs to; the active window when null.
        QWidget* parent = nullptr;
        // Where the dialog starts while no file dialog of this run has been taken to a folder
        // (ProgramFileDialog::startFirstIn); "" leaves it where Qt starts a dialog: the folder
        // last shown in one.
        QString firstFolder;
        // Where the dialog starts, wherever the last file dialog was left
        // (ProgramFileDialog::startIn); it goes before firstFolder.
        QString startFolder;
    };

    virtual ~MessageService() = default;

    // A box with only an OK button. One asked while Qt is in the middle of something
    // (HeldMessages) is kept back until the user can read it.
    void showMessageBox(const QString& title, const QString& text, Icon icon);
    // A Yes/No box; true exactly when the user chose Yes.
    virtual bool askYesNo(const QString& title, const QString& text, Icon icon, bool yesIsDefault,
                          NoDrops noDrops) = 0;
    // A Yes/No/Cancel box standing over `window` (the active window when null), Yes the
    // default; Esc or closing the box answers Cancel.
    virtual Answer askYesNoCancel(const QString& title, const QString& text, Icon icon,
                                  QWidget* window) = 0;
    // An input box; "" when cancelled.
    virtual QString inputBox(const QString& prompt, const QString& title) = 0;
    // A file dialog; the chosen full path, "" when cancelled. A name typed is one name,
    // double quotes and all; a save dialog gives one typed without an ending of its own the
    // chosen filter's.
    virtual QString fileDialog(const FileRequest& request) = 0;
    // Opens a document or web address with its associated program; false when that fails
    // at once. A failure that the desktop's opener reports after it has started is told
    // as failureText. After a start, `answered` runs once the user waits no longer: the
    // opener has answered (before a failure is told), the program it started has taken
    // the activation, or it has taken longer than an opener takes.
    virtual bool openWithShell(const QString& target, const QString& failureText,
                               std::function<void()> answered) = 0;

    // The service in use; a QtMessageService unless a test installed another.
    static MessageService& instance();
    // Installs a service (tests); nullptr restores the Qt one.
    static void install(std::unique_ptr<MessageService> service);

protected:
    // Shows a box with only an OK button now, and returns once the user has closed it.
    virtual void showMessageBoxNow(const QString& title, const QString& text, Icon icon) = 0;
};
