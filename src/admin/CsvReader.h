#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

// One line of a CSV file as read, with the values it splits into.
// The values of a line that readLine() gave use the characters of its text in place: they
// are valid until the text changes (the next readLine() into the same line).
struct CsvLine
{
    // 1 for the first line of the file.
    int number = 0;
    // The line without its line end.
    QString text;
    QStringList values;
    // Why the line cannot be split into values; "" when it can.
    QString error;
};

// Reads a CSV file one line at a time, so that a file of any size is never
// held whole. Lines end in LF or CR LF; a UTF-8 byte-order mark is skipped.
// A line that is not valid UTF-8 is read as Windows-1252, the code page that
// spreadsheets on Windows write. Values follow the common CSV quoting: a
// value in double quotes may hold commas and doubled quotes (""), and a
// quote inside an unquoted value is kept as it stands. A quoted value must
// close on its own line.
class CsvReader
{
public:
    explicit CsvReader(const QString& path);

    // False when the file cannot be opened; errorString() says why.
    bool open();
    // The next line; false at the end of the file or when reading fails
    // (then errorString() is not empty).
    bool readLine(CsvLine& line);
    QString errorString() const { return m_error; }
    // How far reading has come, of the file's size in bytes (taken when it opened).
    qint64 bytesRead() const { return m_file.pos(); }
    qint64 fileSize() const { return m_size; }

    // Splits one line into its values. An empty line has no values. False,
    // with the reason in `error`, for a line that does not split.
    static bool split(const QString& text, QStringList* values, QString* error);

private:
    // As split(); with `shareText` the unquoted values use the characters of `text` in
    // place and are valid only while `text` lives unchanged.
    static bool split(const QString& text, QStringList* values, QString* error, bool shareText);
    static QString decode(const QByteArray& bytes);

    QFile m_file;
    int m_number = 0;
    qint64 m_size = 0;
    QString m_error;
};
