/*
 * Asks the program's questions and shows its messages through MessageService::instance(), taking
 * texts from MessageTable, so a test that installs another service answers them all. A setting in
 * OptionsRecord equal to "save immediately" or "delete immediately", in any case, answers the
 * question without a box. OpenWithShell chooses its failure text before it opens anything, shows a
 * wait note over the window, and removes that note once the opener answers or fails at once.
 */
#include "Messages.h"

#include "AppGlobals.h"
#include "MessageService.h"
#include "MessageTable.h"
#include "OptionsRecord.h"
#include "QtMessageService.h"
#include "WaitNote.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcMessages, "zap.messages")

namespace {

bool answeredBySetting(const QString& setting, const char* answer)
{
    // Only the setting is lowered, so the answer must be given in lowercase; "Save Immediately"
    // then matches "save immediately".
    return setting.toLower() == QLatin1String(answer);
}

QString NoProgramOpensText(const QString& path)
{
    return QStringLiteral("No program on this computer is set up to open %1.\n\nInstall a "
                          "program that opens this kind of file, then try again.")
        .arg(QDir::toNativeSeparators(path));
}

} // namespace

bool ShowMessage(const QString& messageNumber, bool showCode)
{
    bool ok = false;
    // The trimmed text is parsed, so " 135 " reads as 135; a non-number or an id that is not in
    // the table logs a warning and shows nothing.
    const int id = messageNumber.trimmed().toInt(&ok);
    if (!ok || !MessageTable::contains(id)) {
        qCWarning(lcMessages).noquote() << "no message numbered" << messageNumber;
        return false;
    }
    // The code title keeps messageNumber as it was passed, spaces included.
    const QString title = showCode ? QStringLiteral("Message Code : ") + messageNumber
                                   : AppGlobals::applicationTitle();
    MessageService::instance().showMessageBox(title, MessageTable::text(id),
                                              MessageService::Icon::None);
    return true;
}

bool ShowMessage(int messageNumber, bool showCode)
{
    return ShowMessage(QString::number(messageNumber), showCode);
}

bool ConfirmSaveChanges()
{
    if (answeredBySetting(OptionsRecord.DefaultActionBeforeClosing, "save immediately"))
        return true;
    // Yes is the default, and NoDrops::Work keeps Esc or a close from answering No, since No drops
    // the user's changes.
    return MessageService::instance().askYesNo(
        QStringLiteral("Save changes"), MessageTable::text(135), MessageService::Icon::Exclamation,
        true, MessageService::NoDrops::Work);
}

MessageService::Answer ConfirmSaveChangesBeforeExit(QWidget* window)
{
    if (answeredBySetting(OptionsRecord.DefaultActionBeforeClosing, "save immediately"))
        return MessageService::Answer::Yes;
    // The user sees, and a screen reader names, the window that the question is about.
    window->raise();
    window->activateWindow();
    return MessageService::instance().askYesNoCancel(QStringLiteral("Save changes"),
                                                     MessageTable::text(135),
                                                     MessageService::Icon::Exclamation, window);
}

bool ConfirmSaveBeforePrinting(SaveBeforeOutput purpose)
{
    if (answeredBySetting(OptionsRecord.DefaultActionBeforePrintingPreviewingExporting,
                          "save immediately"))
        return true;
    QString title = MessageTable::text(137);
    QString question = MessageTable::text(136);
    // Invoice output keeps the table's texts; both quotation purposes get their own title and
    // question.
    if (purpose != SaveBeforeOutput::InvoiceOutput) {
        title = QStringLiteral("Quotation Saving");
        question = purpose == SaveBeforeOutput::QuotationOutput
                       ? QStringLiteral("The quotation should be saved before being printed, "
                                        "previewed or exported.  Proceed to save?")
                       : QStringLiteral("The quotation should be saved before being converted "
                                        "to an invoice.  Proceed to save?");
    }
    // No is the default here, and Esc or closing the box answers No.
    return MessageService::instance().askYesNo(title, question, MessageService::Icon::Exclamation,
                                               false, MessageService::NoDrops::Nothing);
}

bool ConfirmRecordDeletion()
{
    if (answeredBySetting(OptionsRecord.DefaultActionForRecordDeletion, "delete immediately"))
        return true;
    return MessageService::instance().askYesNo(MessageTable::text(139), MessageTable::text(138),
                                               MessageService::Icon::Exclamation, false,
                                               MessageService::NoDrops::Nothing);
}

void ShowOverflowMessage(bool isOverflow)
{
    if (isOverflow)
        ShowMessage(902, false);
}

QString ShowInputBox(const QString& prompt, const QString& title)
{
    // A typed answer of only spaces comes back as "", the same as a cancel.
    return MessageService::instance().inputBox(prompt, title).trimmed();
}

bool OpenWithShell(QWidget* window, const QString& target, int failureMessage, const QString& what)
{
    // A file that is there fails for want of a program that opens it, not as missing; a web
    // page or a missing file with the command's own message.
    const QUrl url = QtMessageService::shellUrl(target);
    const QString failure = url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile()
                                ? NoProgramOpensText(url.toLocalFile())
                                : MessageTable::text(failureMessage);
    // The opener takes seconds; the note tells meanwhile what is coming, also to a user
    // whose pointer is not over the program. It goes with the window.
    QPointer<WaitNote> note;
    // Without a window no note is made, and removeNote then does nothing.
    if (window)
        note = new WaitNote(window->window(), QStringLiteral("Opening %1...").arg(what));
    // The QPointer is captured by copy, so a note already deleted along with its window reads as
    // null and is left alone.
    const auto removeNote = [note] {
        if (note) {
            note->hide();
            note->deleteLater();
        }
    };
    if (MessageService::instance().openWithShell(target, failure, removeNote))
        return true;
    // The service runs answered only after a start, so on an immediate failure the note is removed
    // here before the failure is told.
    removeNote();
    MessageService::instance().showMessageBox(AppGlobals::applicationTitle(), failure,
                                              MessageService::Icon::None);
    return false;
}
