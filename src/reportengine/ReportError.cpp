#include "ReportError.h"

#include "FileFailure.h"

QString ReportError::fileInUseText()
{
    return QStringLiteral("The file is in use by another application.");
}

ReportError ReportError::fileNotWritable(const FileFailure& failure)
{
    if (failure.cause() == FileFailure::Cause::InUse)
        return ReportError(FileInUse, fileInUseText(), failure.path());
    // A cause of its own names the place already; the system's words add nothing to it.
    const bool told = failure.cause() != FileFailure::Cause::Other;
    return ReportError(FileNotWritable, failure.description(),
                       told ? QString() : failure.systemReason());
}

ReportError ReportError::incompleteWrite(const QString& path, const QString& reason)
{
    return ReportError(Export,
                       QStringLiteral("The file could not be written completely; the "
                                      "file that was there before is kept."),
                       path.isEmpty() ? reason : QStringLiteral("%1: %2").arg(path, reason));
}
