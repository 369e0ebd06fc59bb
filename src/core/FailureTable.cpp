// The texts of the failures that windows report, one wording per failure;
// %1 is the failure's subject.

#include "FailureReporter.h"

#include "AppGlobals.h"
#include "DatabaseTrouble.h"
#include "MessageService.h"

namespace {

// One failure's wording, held as UTF-16 text in which %1 is replaced by the subject.
struct Entry
{
    Failure failure;
    const char16_t* text;
};

constexpr Entry kTable[] = {
    {Failure::Read, u"The %1 cannot be read from the database."},
    {Failure::Delete, u"The %1 cannot be deleted from the database."},
    {Failure::Save, u"The %1 cannot be saved to the database."},
    {Failure::Check, u"The %1 cannot be checked against the database."},
    {Failure::Restore, u"The %1 cannot be restored from the database."},
    {Failure::Convert, u"The %1 cannot be converted into an invoice."},
    // A picture kept silently would show while another path is saved.
    {Failure::Picture, u"The file \"%1\" cannot be shown as a picture. The product keeps its "
                       u"picture."},
    {Failure::Gone, u"This %1 is no longer in the database; it has been deleted from its list "
                    u"or in another window. Nothing was saved."},
    {Failure::Missing, u"This %1 is no longer in the database."},
    {Failure::Unsaved, u"The %1 has not been saved. Do you want to close this window and lose "
                       u"the changes?"},
};

// An exclamation box: what failed, then the reason when there is one.
void showWithReason(const QString& what, const QString& reason)
{
    QString text = what;
    // With no reason, the box holds the failure's text alone, without trailing blank lines.
    if (!reason.isEmpty())
        text += QStringLiteral("\n\n") + reason;
    MessageService::instance().showMessageBox(AppGlobals::applicationTitle(), text,
                                              MessageService::Icon::Exclamation);
}

} // namespace

QString FailureText(Failure failure, const QString& subject)
{
    // A linear scan of the table, so its order does not matter; for example, Failure::Save with
    // "supplier" gives "The supplier cannot be saved to the database."
    for (const Entry& entry : kTable) {
        if (entry.failure == failure)
            return QString::fromUtf16(entry.text).arg(subject);
    }
    // A failure without an entry gives an empty text.
    return QString();
}

void ReportFailure(Failure failure, const QString& subject, const QString& reason)
{
    showWithReason(FailureText(failure, subject), reason);
}

void ReportFailure(Failure failure, const QString& subject, const DbFailure& dbFailure)
{
    ReportDatabaseFailure(FailureText(failure, subject), dbFailure);
}

void ReportDatabaseFailure(const QString& what, const DbFailure& dbFailure)
{
    // TellDatabaseTrouble answers true for every trouble of the file, including one already told
    // or already on screen, and then nothing more is shown here; any other refusal gets this
    // function's own box with the database's reason.
    if (!TellDatabaseTrouble(dbFailure, what))
        showWithReason(what, dbFailure.reason());
}

bool AskAfterFailure(Failure failure, const QString& subject)
{
    // The question uses the same table wording as the reports, so Unsaved reads as a Yes/No
    // question about closing the window.
    return MessageService::instance().askYesNo(
        AppGlobals::applicationTitle(), FailureText(failure, subject),
        MessageService::Icon::Exclamation, false, MessageService::NoDrops::Nothing);
}
