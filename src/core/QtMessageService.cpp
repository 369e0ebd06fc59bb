#include "QtMessageService.h"

#include "AnswerKeys.h"
#include "AppGlobals.h"
#include "FileNameEnding.h"
#include "Messages.h"
#include "ModalBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <utility>

namespace {

QMessageBox::Icon boxIcon(MessageService::Icon icon)
{
    return icon == MessageService::Icon::Exclamation ? QMessageBox::Warning : QMessageBox::NoIcon;
}

// A Yes/No box whose No drops the user's work: only a choice answers it. Esc rings the bell, as
// a key the box refuses does, and a close that the window system asks for (the window manager's
// Alt+F4, its close button, a task bar's close) leaves it waiting. Its title bar asks for no close
// button, which most window managers heed; openbox shows one all the same. A close that the
// program itself asks for answers No, as Qt's box does.
class ChoiceOnlyBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (!event->matches(QKeySequence::Cancel)) {
            QMessageBox::keyPressEvent(event);
            return;
        }
        if (!event->isAutoRepeat())
            QApplication::beep();
    }

    void closeEvent(QCloseEvent* event) override
    {
        if (event->spontaneous())
            event->ignore();
        else
            QMessageBox::closeEvent(event);
    }
};

// How wide a window must be for the window manager to show its whole title, which Qt follows
// with the program's name, in bold beside its buttons (it cut "Copy an invoice" to
// "Copy … nvoice", and "Print — Zap! Invoice" to "Print — Z...! Invoice").
int widthForTitle(const QWidget& window, const QString& title)
{
    QFont titleFont = window.font();
    titleFont.setBold(true);
    const QString shownTitle = title + QStringLiteral(" \u2014 ") + qApp->applicationDisplayName();
    return QFontMetrics(titleFont).horizontalAdvance(shownTitle) + 120;
}

// A message box sets its size from its text and buttons: a row as wide as its title needs
// is added below them. Keys answer it once it can have been read.
std::unique_ptr<QMessageBox> showingItsTitle(std::unique_ptr<QMessageBox> box)
{
    TakeKeysOnceRead(*box);
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(widthForTitle(*box, box->windowTitle()), 0), grid->rowCount(),
                      0, 1, grid->columnCount());
    return box;
}

// The desktop's opener takes seconds to start a program, or to find none. The user waits,
// with a busy pointer over windows that stay usable, from the command on until the opener
// answers or the program it started takes the activation; the opener may wait for that
// program until it closes, so a program that never takes the activation ends the wait
// after a while. Whoever showed the wait is told when it ends.
class OpenerWait : public QObject
{
public:
    OpenerWait(QObject* opener, std::function<void()> answered)
        : QObject(opener), m_answered(std::move(answered))
    {
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
        connect(qApp, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) {
                    if (state != Qt::ApplicationActive)
                        release();
                });
        QTimer::singleShot(kLongest, this, &OpenerWait::release);
    }
    ~OpenerWait() override { release(); }

    void release()
    {
        if (!m_waiting)
            return;
        m_waiting = false;
        QGuiApplication::restoreOverrideCursor();
        if (m_answered)
            std::exchange(m_answered, nullptr)();
    }

private:
    static constexpr std::chrono::seconds kLongest{15};
    bool m_waiting = true;
    std::function<void()> m_answered;
};

} // namespace

std::unique_ptr<QMessageBox> QtMessageService::makeMessageBox(const QString& title,
                                                              const QString& text, Icon icon)
{
    auto box = std::make_unique<QMessageBox>(boxIcon(icon), title, text, QMessageBox::Ok);
    box->setDefaultButton(QMessageBox::Ok);
    box->setEscapeButton(QMessageBox::Ok);
    return showingItsTitle(std::move(box));
}

std::unique_ptr<QMessageBox> QtMessageService::makeYesNoBox(const QString& title,
                                                            const QString& text, Icon icon,
                                                            bool yesIsDefault, NoDrops noDrops)
{
    const auto buttons = QMessageBox::Yes | QMessageBox::No;
    std::unique_ptr<QMessageBox> box;
    if (noDrops == NoDrops::Work) {
        box = std::make_unique<ChoiceOnlyBox>(boxIcon(icon), title, text, buttons);
        box->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                            Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    } else {
        box = std::make_unique<QMessageBox>(boxIcon(icon), title, text, buttons);
    }
    box->setDefaultButton(yesIsDefault ? QMessageBox::Yes : QMessageBox::No);
    // Closing the box, or Esc where it answers, gives No, never Yes.
    box->setEscapeButton(QMessageBox::No);
    return showingItsTitle(std::move(box));
}

std::unique_ptr<QMessageBox> QtMessageService::makeYesNoCancelBox(const QString& title,
                                                                  const QString& text, Icon icon)
{
    auto box = std::make_unique<QMessageBox>(
        boxIcon(icon), title, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    box->setDefaultButton(QMessageBox::Yes);
    // Closing the box or pressing Esc changes nothing.
    box->setEscapeButton(QMessageBox::Cancel);
    // Qt's Cancel has no access key, unlike its "&Yes" and "&No".
    box->button(QMessageBox::Cancel)->setText(QStringLiteral("&Cancel"));
    return showingItsTitle(std::move(box));
}

void QtMessageService::showMessageBoxNow(const QString& title, const QString& text, Icon icon)
{
    execOver(*makeMessageBox(title, text, icon));
}

bool QtMessageService::askYesNo(const QString& title, const QString& text, Icon icon,
                                bool yesIsDefault, NoDrops noDrops)
{
    return execOver(*makeYesNoBox(title, text, icon, yesIsDefault, noDrops)) == QMessageBox::Yes;
}

MessageService::Answer QtMessageService::askYesNoCancel(const QString& title, const QString& text,
                                                        Icon icon, QWidget* window)
{
    switch (execOver(*makeYesNoCancelBox(title, text, icon), window)) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

QString QtMessageService::inputBox(const QString& prompt, const QString& title)
{
    QInputDialog box;
    box.setWindowTitle(title);
    box.setLabelText(prompt);
    box.setTextEchoMode(QLineEdit::Normal);
    // The box's layout sets its size from its controls: the text box is widened for the title.
    if (auto* edit = box.findChild<QLineEdit*>())
        edit->setMinimumWidth(widthForTitle(box, title));
    return execOver(box) == QDialog::Accepted ? box.textValue() : QString();
}

std::unique_ptr<ProgramFileDialog> QtMessageService::makeFileDialog(const FileRequest& request)
{
    auto dialog = std::make_unique<ProgramFileDialog>(request.title);
    dialog->setNameFilter(request.filter);
    dialog->setAcceptMode(request.mode == FileMode::Save ? QFileDialog::AcceptSave
                                                         : QFileDialog::AcceptOpen);
    dialog->setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    dialog->setEndingNamesFormat(request.endingNamesFormat);
    if (!request.startFolder.isEmpty())
        dialog->startIn(request.startFolder);
    else if (!request.firstFolder.isEmpty())
        dialog->startFirstIn(request.firstFolder);
    if (!request.defaultName.isEmpty()) {
        QString name = request.defaultName;
        // The name offered shows the ending it would be written with, which a change of
        // filter then replaces.
        if (request.mode == FileMode::Save)
            name =
                FileNameEnding::complete(name, dialog->selectedNameFilter(), dialog->nameFilters());
        const QFileInfo preset(name);
        if (preset.isAbsolute())
            dialog->setDirectory(preset.absolutePath());
        dialog->selectFile(preset.isAbsolute() ? preset.fileName() : name);
    }
    return dialog;
}

QString QtMessageService::fileDialog(const FileRequest& request)
{
    const std::unique_ptr<ProgramFileDialog> dialog = makeFileDialog(request);
    if (execOver(*dialog, request.parent) != QDialog::Accepted)
        return {};
    return QDir::toNativeSeparators(dialog->chosenFile());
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

bool QtMessageService::openWithShell(const QString& target, const QString& failureText,
                                     std::function<void()> answered)
{
    const QUrl url = shellUrl(target);
    if (!url.isValid())
        return false;
    // The desktop's opener reports no missing file, so a missing one is caught here.
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))
        return false;
#ifdef Q_OS_LINUX
    // Qt starts the desktop's opener detached and takes its start for success; run it
    // here so that its answer (no program for this kind of file, no browser) reaches the
    // user.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!opener.isEmpty()) {
        openWithOpener(opener,
                       url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded),
                       failureText, std::move(answered));
        return true;
    }
#endif
    // Qt's answer is all there is to wait for.
    const bool opened = QDesktopServices::openUrl(url);
    if (opened && answered)
        answered();
    return opened;
}

void QtMessageService::openWithOpener(const QString& opener, const QString& target,
                                      const QString& failureText, std::function<void()> answered)
{
    // The opener may wait for the program it started until that program closes, so its
    // answer is read when it comes and nothing waits for it; it is parented to the
    // application, which outlives any window.
    auto* process = new QProcess(qApp);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    auto* wait = new OpenerWait(process, std::move(answered));
    const auto tellFailure = [this, failureText, wait] {
        wait->release();
        showMessageBox(AppGlobals::applicationTitle(), failureText, Icon::None);
    };
    QObject::connect(process, &QProcess::finished, process,
                     [process, wait, tellFailure](int exitCode, QProcess::ExitStatus status) {
                         wait->release();
                         process->deleteLater();
                         // Any other answer than 0 is a failure: 3 no program (or browser)
                         // for the target, 4 the program it chose failed.
                         if (status == QProcess::NormalExit && exitCode != 0)
                             tellFailure();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, tellFailure](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return;
                         process->deleteLater();
                         tellFailure();
                     });
    process->start(opener, {target});
}
