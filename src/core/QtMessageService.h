#pragma once

#include "MessageService.h"
#include "ProgramFileDialog.h"

#include <QUrl>

#include <memory>

class QMessageBox;

// The program's boxes and dialogs: QMessageBox, QInputDialog, QFileDialog and
// QDesktopServices. Every box is modal and stands over the window it is asked for, the active
// window unless a file request names one, without belonging to it (ModalBoxes).
class QtMessageService final : public MessageService
{
public:
    bool askYesNo(const QString& title, const QString& text, Icon icon, bool yesIsDefault,
                  NoDrops noDrops) override;
    Answer askYesNoCancel(const QString& title, const QString& text, Icon icon,
                          QWidget* window) override;
    QString inputBox(const QString& prompt, const QString& title) override;
    QString fileDialog(const FileRequest& request) override;
    bool openWithShell(const QString& target, const QString& failureText,
                       std::function<void()> answered) override;

    // The boxes as they are shown, built but not yet executed (tests look at them).
    static std::unique_ptr<QMessageBox> makeMessageBox(const QString& title, const QString& text,
                                                       Icon icon);
    static std::unique_ptr<QMessageBox> makeYesNoBox(const QString& title, const QString& text,
                                                     Icon icon, bool yesIsDefault, NoDrops noDrops);
    static std::unique_ptr<QMessageBox> makeYesNoCancelBox(const QString& title,
                                                           const QString& text, Icon icon);
    // The file dialog of a request, built but not yet executed. A save dialog offers a name
    // without an ending of its own with the chosen filter's (FileNameEnding).
    static std::unique_ptr<ProgramFileDialog> makeFileDialog(const FileRequest& request);
    // The address a shell target stands for: a web or mail address as it is, a
    // file path as a local file URL; invalid for an empty target.
    static QUrl shellUrl(const QString& target);

protected:
    void showMessageBoxNow(const QString& title, const QString& text, Icon icon) override;

private:
    // Opens a file or web address with the desktop's opener and tells failureText when
    // the opener answers that it could not.
    void openWithOpener(const QString& opener, const QString& target, const QString& failureText,
                        std::function<void()> answered);
};
