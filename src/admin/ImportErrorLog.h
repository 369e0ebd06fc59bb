#pragma once

#include "CsvImport.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// The error log of an import run, errorlog.txt: a heading with the counts,
// the rejected lines as read between two rules (ready to be fixed and
// imported again; a control character shows as its picture, NUL as U+2400),
// then the reason for each rejected line.
class ImportErrorLog
{
public:
    // The log's lines, without line ends. `tableName` is the data list's
    // table (tblCustomer gives "Customer" in the first line).
    static QStringList lines(const QString& tableName, const QString& logPath,
                             const CsvImport::Result& result, const QDateTime& when);

    // Replaces the file at `path` with the lines, each ended by CR LF, in
    // UTF-8. The old file stays as it was when the new one cannot be written.
    static bool write(const QString& path, const QStringList& lines, QString* error);

    // "* * * ... *": 28 asterisks.
    static QString rule();
};
