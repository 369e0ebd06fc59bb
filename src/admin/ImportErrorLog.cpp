/*
 * Builds the import error log as a list of lines and writes it to disk. lines() puts in the
 * heading and the counts, then the rejected lines between two rules, passed through appendShown,
 * then one reason per rejected line. write() ends each line with the program's line end, encodes
 * it as UTF-8 and hands the bytes to SafeFileWrite, but only after the link check on the path
 * passes.
 */
#include "ImportErrorLog.h"

#include "AppGlobals.h"
#include "CsvReader.h"
#include "Messages.h"
#include "ProgramFiles.h"
#include "SafeFileWrite.h"

#include <QLocale>

#include <algorithm>

namespace {

// A rejected line as the log lists it. The line ends inside a quoted value end lines of the
// log (in CR LF, as all its lines), and other control characters show as their pictures (NUL
// as U+2400), so that the log stays text that any editor shows whole.
void appendShown(QStringList* out, const QString& text)
{
    // A text with no control character goes into the log unchanged, as one line.
    if (std::none_of(text.cbegin(), text.cend(),
                     [](QChar c) { return CsvReader::isControl(c.unicode()); })) {
        *out << text;
        return;
    }
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        // The LF of a CR LF pair is skipped, so the pair ends one log line and not two. A lone CR
        // or a lone LF also ends a line.
        if (c == u'\n' && i > 0 && text.at(i - 1) == u'\r')
            continue;
        if (c == u'\r' || c == u'\n') {
            *out << line;
            line.clear();
        } else if (!CsvReader::isControl(c)) {
            line += QChar(c);
        } else if (c < 0x20) {
            line += QChar(0x2400 + c);
        } else if (c == 0x7F) {
            line += QChar(0x2421);
        } else {
            // Any other character that CsvReader::isControl flags shows as U+FFFD.
            line += QChar::ReplacementCharacter;
        }
    }
    *out << line;
}

} // namespace

QString ImportErrorLog::rule()
{
    return QStringList(28, QStringLiteral("*")).join(QLatin1Char(' '));
}

QStringList ImportErrorLog::lines(const QString& tableName, const QString& logPath,
                                  const CsvImport::Result& result, const QDateTime& when)
{
    const QLocale locale = QLocale::system();
    QStringList out;
    // mid(3) drops the first three characters of the table name, so "tblSupplier" gives
    // "Supplier".
    out << QStringLiteral("Data Import Error Log for importing ") + tableName.mid(3)
        << QStringLiteral("Data Import Date : ") +
               locale.toString(when.date(), QLocale::ShortFormat)
        << QStringLiteral("Data Import Time : ") + locale.toString(when.time(), QLocale::LongFormat)
        << QStringLiteral("This error log is located at ") + logPath << QString() << QString()
        << QStringLiteral("Number of succesful entr(ies) imported : %1").arg(result.imported)
        << QStringLiteral("Number of failed entr(ies) : %1").arg(result.failed) << MessageText(914)
        << QString() << QString() << rule();
    for (const CsvImport::FailedLine& line : result.failedLines)
        appendShown(&out, line.text);
    out << rule() << QString() << QStringLiteral("Why each line failed:");
    for (const CsvImport::FailedLine& line : result.failedLines)
        out << QStringLiteral("Line %1 of the file: %2").arg(line.number).arg(line.reason);
    return out;
}

bool ImportErrorLog::write(const QString& path, const QStringList& lines, QString* error)
{
    // A non-empty refusal stops the write before any bytes are built and becomes the error text.
    if (const QString refusal = ProgramFiles::linkRefusal(MainConnection(), path);
        !refusal.isEmpty()) {
        if (error)
            *error = refusal;
        return false;
    }
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += (line + AppGlobals::NewLine).toUtf8();
    return SafeFileWrite::writeAll(path, bytes, error);
}
