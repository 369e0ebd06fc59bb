#pragma once

#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include <optional>

// One record of a CSV file as read, with the values it splits into.
// The values of a record that readLine() gave use the characters of its text in place: they
// are valid until the text changes (the next readLine() into the same record).
struct CsvLine
{
    // The line of the file on which the record begins, 1 for the first.
    int number = 0;
    // The record without its line end; the line ends inside a quoted value stay in it. Of a
    // record too long to read, only its beginning.
    QString text;
    QStringList values;
    // Why the record is refused as it stands: it does not split into values, a value holds
    // a control character, or it is too long; "" when none of these.
    QString error;
};

// Reads a CSV file one record at a time through a buffer of bounded size, so that neither a
// file of any size nor a line of any length is ever held whole. Lines end in CR LF, LF or a
// bare CR (older spreadsheet exports). A file that begins with a UTF-16 or UTF-32 byte-order
// mark is read in that encoding; a UTF-8 byte-order mark is skipped; in any other file, a
// line that is not valid UTF-8 is read as Windows-1252, the code page that spreadsheets on
// Windows write. Values follow the common CSV quoting: a value in double quotes may hold
// commas, doubled quotes ("") and line ends, and a quote inside an unquoted value is kept as
// it stands. A file whose beginning is binary data (a picture, a workbook, UTF-16 without its
// byte-order mark) is not read at all.
class CsvReader
{
public:
    // The longest record read, in bytes of the file; a longer one is refused.
    static constexpr qsizetype kMaxRecordBytes = 64 * 1024;
    // How much of a record refused for its length is kept, in characters.
    static constexpr qsizetype kLongRecordKept = 1024;

    explicit CsvReader(const QString& path);

    // False when the file cannot be opened or read, or is not text; errorString() says why,
    // and isText() tells the last case. A folder, a named pipe or a device is refused without
    // waiting for it.
    bool open();
    bool isText() const { return m_isText; }
    // The next record; false at the end of the file or when reading fails
    // (then errorString() is not empty).
    bool readLine(CsvLine& line);
    QString errorString() const { return m_error; }
    // How far reading has come, of the file's size in bytes (taken when it opened).
    qint64 bytesRead() const { return m_file.pos(); }
    qint64 fileSize() const { return m_size; }

    // Splits one record into its values. An empty record has no values. False,
    // with the reason in `error`, for a record that does not split.
    static bool split(const QString& text, QStringList* values, QString* error);

    // A character that no value may hold: the C0 controls but tab, DEL and the C1 controls.
    static bool isControl(char16_t c)
    {
        return (c < 0x20 && c != u'\t') || (c >= 0x7F && c <= 0x9F);
    }

private:
    // As split(); with `shareText` the unquoted values use the characters of `text` in
    // place and are valid only while `text` lives unchanged.
    static bool split(const QString& text, QStringList* values, QString* error, bool shareText);
    // The next record from the bytes of an 8-bit file or the characters of a decoded one.
    template <typename Buffer> bool readRecord(Buffer& buffer, CsvLine& line);
    // Appends the next part of the file to the buffer, after dropping what comes before
    // m_pos; false at the end of the file or when reading fails.
    bool fill(QByteArray& bytes);
    bool fill(QString& chars);
    template <typename Buffer> void dropTaken(Buffer& buffer);
    // Reads the next part of the file; its size, 0 at the end of the file or on a failure.
    qint64 readInto(char* to);

    QFile m_file;
    qint64 m_size = 0;
    QString m_error;
    bool m_isText = true;
    bool m_atEnd = false;
    // An 8-bit file's bytes, or a UTF-16 or UTF-32 file's characters, read and not yet taken
    // from m_pos on.
    QByteArray m_bytes;
    QString m_chars;
    std::optional<QStringDecoder> m_decoder;
    // A UTF-16 or UTF-32 file's bytes on their way to the decoder.
    QByteArray m_chunk;
    qsizetype m_pos = 0;
    // The last record ended in CR: an LF right after it belongs to that line end.
    bool m_skipLf = false;
    // Lines of the file taken so far.
    int m_lines = 0;
};
