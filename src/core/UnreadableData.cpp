#include "UnreadableData.h"

#include "DataControl.h"
#include "DatabaseRefusal.h"
#include "FailureReporter.h"
#include "Messages.h"
#include "StoredDocument.h"

QString UnreadRowsText(int rowsRead, const QString& noun, const DbFailure& failure)
{
    const QString nouns = noun + (rowsRead == 1 ? QString() : QStringLiteral("s"));
    const bool damaged = DatabaseRefusal::isDamage(failure);
    if (rowsRead <= 0)
        return damaged ? QStringLiteral("No %1 could be read; the file is damaged").arg(nouns)
                       : QStringLiteral("No %1 could be read from the file").arg(nouns);
    return QStringLiteral("%1 %2 could be read; %3")
        .arg(QString::number(rowsRead), nouns,
             damaged ? QStringLiteral("the rest of the file is damaged")
                     : QStringLiteral("the rest cannot be read from the file"));
}

QString SomeRowsUnreadText(const QString& countText, const DbFailure& failure)
{
    return countText + (DatabaseRefusal::isDamage(failure)
                            ? QStringLiteral("; some of them cannot be read: the file is damaged")
                            : QStringLiteral("; some of them cannot be read from the file"));
}

QString SomeRowsMissingText(int rowsRead, const QString& noun, const DbFailure& failure)
{
    if (rowsRead <= 0)
        return UnreadRowsText(0, noun, failure);
    return QStringLiteral("%1 %2 could be read; %3")
        .arg(QString::number(rowsRead), noun + (rowsRead == 1 ? QString() : QStringLiteral("s")),
             DatabaseRefusal::isDamage(failure)
                 ? QStringLiteral("some rows cannot be read: the file is damaged")
                 : QStringLiteral("some rows cannot be read from the file"));
}

QString UnsortedRowsText(const QString& countText)
{
    return countText + QStringLiteral("; unsorted: shown in the order the file holds them");
}

QString SearchTroubleLead(const DataControl& rows, const QString& noun)
{
    const std::optional<int> found = rows.knownRecordCount();
    const int unreadable = rows.unreadableRowCount();
    if ((found && unreadable >= *found) || (rows.rowsCutShort() && rows.recordCount() == 0))
        return QStringLiteral("The search could not be completed.");
    if (rows.rowsCutShort() || rows.rowsMissing() || unreadable > 0)
        return QStringLiteral("Some %1s could not be read; the search shows those that could.")
            .arg(noun);
    return QString();
}

bool HasRowsToWorkOn(const DataControl& rows, int emptyMessage, const QString& subject)
{
    if (rows.recordCount() > 0)
        return true;
    if (const std::optional<DbFailure> failure = rows.readFailure()) {
        ReportFailure(Failure::Read, subject, *failure);
        return false;
    }
    if (emptyMessage != 0)
        ShowMessage(emptyMessage, false);
    return false;
}

bool CheckRowReadable(const DataControl& rows, int row, const QString& subject)
{
    if (!rows.isRowUnreadable(row))
        return true;
    if (const std::optional<DbFailure> failure = rows.readFailure())
        ReportFailure(Failure::Read, subject, *failure);
    else
        ReportFailure(Failure::Read, subject);
    return false;
}

QString DocumentWord(OpenDocuments::Kind kind)
{
    return kind == OpenDocuments::Kind::Invoice ? QStringLiteral("invoice")
                                                : QStringLiteral("quotation");
}

bool CheckDocumentReadable(OpenDocuments::Kind kind, const QString& key, const QString& deed)
{
    const std::optional<StoredDocument::Unreadable> unreadable =
        StoredDocument::readWhole(kind, key);
    if (!unreadable)
        return true;
    const QString document = DocumentWord(kind);
    const QString part = unreadable->part == StoredDocument::Part::Lines
                             ? QStringLiteral("its items")
                             : QStringLiteral("it");
    ReportDocumentUnreadable(document, deed, part, unreadable->failure);
    return false;
}

QString DocumentUnreadableText(const QString& document, const QString& deed, const QString& part)
{
    return QStringLiteral("The %1 cannot be %2: %3 cannot be read from the database.")
        .arg(document, deed, part);
}

void ReportDocumentUnreadable(const QString& document, const QString& deed, const QString& part,
                              const DbFailure& failure)
{
    ReportDatabaseFailure(DocumentUnreadableText(document, deed, part), failure);
}
