#include "ImportErrorLog.h"

#include "AppGlobals.h"
#include "Messages.h"
#include "SafeFileWrite.h"

#include <QLocale>

QString ImportErrorLog::rule()
{
    return QStringList(28, QStringLiteral("*")).join(QLatin1Char(' '));
}

QStringList ImportErrorLog::lines(const QString& tableName, const QString& logPath,
                                  const CsvImport::Result& result, const QDateTime& when)
{
    const QLocale locale = QLocale::system();
    QStringList out;
    out << QStringLiteral("Data Import Error Log for importing ") + tableName.mid(3)
        << QStringLiteral("Data Import Date : ") +
               locale.toString(when.date(), QLocale::ShortFormat)
        << QStringLiteral("Data Import Time : ") + locale.toString(when.time(), QLocale::LongFormat)
        << QStringLiteral("This error log is located at ") + logPath << QString() << QString()
        << QStringLiteral("Number of succesful entr(ies) imported : %1").arg(result.imported)
        << QStringLiteral("Number of failed entr(ies) : %1").arg(result.failed) << MessageText(914)
        << QString() << QString() << rule();
    for (const CsvImport::FailedLine& line : result.failedLines)
        out << line.text;
    out << rule() << QString() << QStringLiteral("Why each line failed:");
    for (const CsvImport::FailedLine& line : result.failedLines)
        out << QStringLiteral("Line %1 of the file: %2").arg(line.number).arg(line.reason);
    return out;
}

bool ImportErrorLog::write(const QString& path, const QStringList& lines, QString* error)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += (line + AppGlobals::NewLine).toUtf8();
    return SafeFileWrite::writeAll(path, bytes, error);
}
