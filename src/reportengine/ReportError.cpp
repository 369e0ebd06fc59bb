#include "ReportError.h"

QString ReportError::fileInUseText()
{
    return QStringLiteral("The file is in use by another application.");
}

ReportError ReportError::fileNotWritable(const QString& path, const QString& reason)
{
    return ReportError(FileNotWritable, fileInUseText(),
                       QStringLiteral("%1: %2").arg(path, reason));
}

ReportError ReportError::incompleteWrite(const QString& path, const QString& reason)
{
    return ReportError(Export,
                       QStringLiteral("The file could not be written completely; the "
                                      "file that was there before is kept."),
                       path.isEmpty() ? reason : QStringLiteral("%1: %2").arg(path, reason));
}
