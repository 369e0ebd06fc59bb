#include "QtMessageService.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QUrl>

namespace {

QWidget* dialogParent(QWidget* preferred = nullptr)
{
    if (preferred)
        return preferred;
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

QMessageBox::Icon boxIcon(MessageService::Icon icon)
{
    return icon == MessageService::Icon::Exclamation ? QMessageBox::Warning : QMessageBox::NoIcon;
}

} // namespace

std::unique_ptr<QMessageBox> QtMessageService::makeMessageBox(const QString& title,
                                                              const QString& text, Icon icon)
{
    auto box =
        std::make_unique<QMessageBox>(boxIcon(icon), title, text, QMessageBox::Ok, dialogParent());
    box->setDefaultButton(QMessageBox::Ok);
    box->setEscapeButton(QMessageBox::Ok);
    return box;
}

std::unique_ptr<QMessageBox> QtMessageService::makeYesNoBox(const QString& title,
                                                            const QString& text, Icon icon,
                                                            bool yesIsDefault)
{
    auto box = std::make_unique<QMessageBox>(boxIcon(icon), title, text,
                                             QMessageBox::Yes | QMessageBox::No, dialogParent());
    box->setDefaultButton(yesIsDefault ? QMessageBox::Yes : QMessageBox::No);
    // Closing the box or pressing Esc answers No, never Yes.
    box->setEscapeButton(QMessageBox::No);
    return box;
}

void QtMessageService::showMessageBox(const QString& title, const QString& text, Icon icon)
{
    makeMessageBox(title, text, icon)->exec();
}

bool QtMessageService::askYesNo(const QString& title, const QString& text, Icon icon,
                                bool yesIsDefault)
{
    return makeYesNoBox(title, text, icon, yesIsDefault)->exec() == QMessageBox::Yes;
}

QString QtMessageService::inputBox(const QString& prompt, const QString& title)
{
    bool ok = false;
    const QString text =
        QInputDialog::getText(dialogParent(), title, prompt, QLineEdit::Normal, QString(), &ok);
    return ok ? text : QString();
}

QString QtMessageService::fileDialog(const FileRequest& request)
{
    QFileDialog dialog(dialogParent(request.parent), request.title);
    dialog.setNameFilter(request.filter);
    // As the original dialogs: a typed name need not exist (the caller checks it).
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(request.mode == FileMode::Save ? QFileDialog::AcceptSave
                                                        : QFileDialog::AcceptOpen);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    if (!request.defaultName.isEmpty()) {
        const QFileInfo preset(request.defaultName);
        if (preset.isAbsolute())
            dialog.setDirectory(preset.absolutePath());
        dialog.selectFile(preset.isAbsolute() ? preset.fileName() : request.defaultName);
    }
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : QDir::toNativeSeparators(files.first());
}

QUrl QtMessageService::shellUrl(const QString& target)
{
    if (target.trimmed().isEmpty())
        return {};
    const QUrl url(target, QUrl::StrictMode);
    // A scheme of one letter is a drive ("c:"), not an address.
    if (url.isValid() && url.scheme().size() > 1)
        return url;
    return QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
}

bool QtMessageService::openWithShell(const QString& target)
{
    const QUrl url = shellUrl(target);
    if (!url.isValid())
        return false;
    // The desktop's opener reports no missing file; the original shell did.
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))
        return false;
    return QDesktopServices::openUrl(url);
}
