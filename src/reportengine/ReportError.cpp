/*
 * Builds ReportError values for export and database failures. The kind is chosen from what a
 * FileFailure or DbFailure reports. The text shown to the user goes in the message, and the remedy
 * or path goes in the detail.
 */
#include "ReportError.h"

#include "FileFailure.h"

QString ReportError::fileInUseText()
{
    return QStringLiteral("The file is in use by another application.");
}

ReportError ReportError::fileNotWritable(const FileFailure& failure, bool replacing)
{
    // The in-use check comes first, so a held file is FileInUse even when it is also in place, and
    // its detail is the path rather than a remedy.
    if (failure.cause() == FileFailure::Cause::InUse)
        return ReportError(FileInUse, fileInUseText(), failure.path());
    if (failure.isInPlace())
        return ReportError(FolderNotSynced, failure.description(), failure.remedy());
    // The description names the place and the cause, or gives the system's words.
    QString message = failure.description();
    if (replacing)
        message += QStringLiteral(" The file that was there before is kept.");
    return ReportError(FileNotWritable, message, failure.remedy());
}

ReportError ReportError::incompleteWrite(const QString& reason)
{
    return ReportError(Export, QStringLiteral("The file could not be written completely."), reason);
}

ReportError ReportError::ofDatabase(const DbFailure& failure)
{
    // The failure's reason becomes the message, and the whole failure is also kept so that callers
    // can read the database's own report through databaseFailure().
    ReportError error(Query, failure.reason());
    error.setDatabaseFailure(failure);
    return error;
}
