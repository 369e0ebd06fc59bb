#include "ReportError.h"

QString ReportError::fileInUseText()
{
    return QStringLiteral("The file is in use by another application.");
}
