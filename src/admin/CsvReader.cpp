#include "CsvReader.h"

#include "FileFailure.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <type_traits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Read from the file at a time; the first part also decides whether the file is text.
constexpr qsizetype kChunkBytes = 64 * 1024;

// Where the scanner stands in a record, which decides whether a line end ends it.
enum class Scan
{
    ValueStart,
    Unquoted,
    Quoted,
    // A quote inside a quoted value: it closes the value, or is the first of a doubled one.
    QuoteInQuoted
};

// Where `unit` first stands in data[from, to), or `to`.
qsizetype find(const char* data, qsizetype from, qsizetype to, char16_t unit)
{
    const void* found = std::memchr(data + from, unit, size_t(to - from));
    return found ? static_cast<const char*>(found) - data : to;
}

qsizetype find(const QChar* data, qsizetype from, qsizetype to, char16_t unit)
{
    const qsizetype found = QStringView(data + from, to - from).indexOf(QChar(unit));
    return found < 0 ? to : from + found;
}

char16_t unitOf(char c)
{
    return uchar(c);
}

char16_t unitOf(QChar c)
{
    return c.unicode();
}

// Whether the beginning of a file is binary data rather than text: it holds a NUL, and most
// of its lines hold a control character. A text file with a stray control character on a
// few lines is read, and those lines are refused one by one. In an 8-bit file the bytes 0x80
// to 0x9F are letters of the code page or parts of UTF-8 sequences, not controls.
template <typename Unit> bool looksBinary(const Unit* data, qsizetype size)
{
    bool nul = false;
    int lines = 0;
    int controlLines = 0;
    bool inLine = false;
    bool control = false;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = unitOf(data[i]);
        if (c == u'\r' || c == u'\n') {
            lines += inLine;
            controlLines += control;
            inLine = control = false;
            continue;
        }
        inLine = true;
        nul = nul || c == 0;
        control = control || (CsvReader::isControl(c) && (!std::is_same_v<Unit, char> || c < 0x80));
    }
    lines += inLine;
    controlLines += control;
    return nul && 2 * controlLines > lines;
}

QString decode(const char* data, qsizetype size)
{
    if (QUtf8StringView(data, size).isValidUtf8())
        return QString::fromUtf8(data, size);
    QStringDecoder windows1252("windows-1252");
    if (windows1252.isValid())
        return windows1252(QByteArrayView(data, size));
    return QString::fromLatin1(data, size);
}

QString decode(const QChar* data, qsizetype size)
{
    return QString(data, size);
}

// The kept beginning of a record too long to read.
QString beginning(const char* data, qsizetype size)
{
    // Enough bytes for the kept characters; the cut may part a UTF-8 sequence.
    size = std::min(size, 3 * CsvReader::kLongRecordKept);
    QString text;
    for (qsizetype cut = 0; cut < 4 && text.isNull(); ++cut) {
        if (QUtf8StringView(data, size - cut).isValidUtf8())
            text = QString::fromUtf8(data, size - cut);
    }
    if (text.isNull())
        text = decode(data, size);
    if (text.size() > CsvReader::kLongRecordKept)
        text.truncate(CsvReader::kLongRecordKept -
                      text.at(CsvReader::kLongRecordKept - 1).isHighSurrogate());
    return text;
}

QString beginning(const QChar* data, qsizetype size)
{
    size = std::min(size, CsvReader::kLongRecordKept);
    return QString(data, size - (size > 0 && data[size - 1].isHighSurrogate()));
}

// Why a record is refused for a control character in its values; "" when it holds none.
QString controlError(const QString& text, const QStringList& values)
{
    const auto isControl = [](QChar c) { return CsvReader::isControl(c.unicode()); };
    if (std::none_of(text.cbegin(), text.cend(), isControl))
        return {};
    for (qsizetype v = 0; v < values.size(); ++v) {
        const QString& value = values.at(v);
        const auto found = std::find_if(value.cbegin(), value.cend(), isControl);
        if (found == value.cend())
            continue;
        if (*found == u'\r' || *found == u'\n')
            return QStringLiteral("Value %1 holds a line break.").arg(v + 1);
        return QStringLiteral("Value %1 holds a control character (code %2).")
            .arg(v + 1)
            .arg(found->unicode());
    }
    return {};
}

} // namespace

CsvReader::CsvReader(const QString& path) : m_file(path) {}

bool CsvReader::open()
{
    m_error.clear();
    m_isText = true;
    m_atEnd = false;
    m_bytes.clear();
    m_chars.clear();
    m_decoder.reset();
    m_pos = 0;
    m_skipLf = false;
    m_lines = 0;
    // Opened without waiting and looked at before it is read: opening a named pipe waits until
    // another program opens its other end, and reading one or a device need never end.
    const int fd = ::open(QFile::encodeName(m_file.fileName()).constData(),
                          O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        m_error = FileFailure::systemWords(errno);
        return false;
    }
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0) {
        m_error = FileFailure::systemWords(errno);
        ::close(fd);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        m_error = QStringLiteral("it is %1, not a file").arg(FileFailure::kindOf(info.st_mode));
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!m_file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered,
                     QFileDevice::AutoCloseHandle)) {
        m_error = m_file.errorString();
        return false;
    }
    m_size = m_file.size();
    if (!fill(m_bytes))
        return m_error.isEmpty();

    if (const auto encoding = QStringConverter::encodingForData(m_bytes)) {
        if (*encoding == QStringConverter::Utf8) {
            m_pos = 3;
        } else {
            // The decoder drops the byte-order mark.
            m_decoder.emplace(*encoding);
            m_chars = (*m_decoder)(m_bytes);
            m_bytes = QByteArray();
        }
    }
    m_isText = m_decoder ? !looksBinary(m_chars.constData(), m_chars.size())
                         : !looksBinary(m_bytes.constData() + m_pos, m_bytes.size() - m_pos);
    if (!m_isText)
        m_error = QStringLiteral("the file holds binary data, not text");
    return m_isText;
}

bool CsvReader::readLine(CsvLine& line)
{
    return m_decoder ? readRecord(m_chars, line) : readRecord(m_bytes, line);
}

template <typename Buffer> bool CsvReader::readRecord(Buffer& buffer, CsvLine& line)
{
    using Unit = std::remove_cvref_t<decltype(*buffer.constData())>;
    constexpr qsizetype limit = kMaxRecordBytes / qsizetype(sizeof(Unit));

    if (m_pos == buffer.size() && !fill(buffer))
        return false;
    if (m_skipLf) {
        m_skipLf = false;
        if (unitOf(buffer.at(m_pos)) == u'\n' && ++m_pos == buffer.size() && !fill(buffer))
            return false;
    }

    line.number = m_lines + 1;
    Scan state = Scan::ValueStart;
    // Line ends inside quoted values, and where the first of them stands.
    int breaks = 0;
    qsizetype firstBreak = 0;
    // The units of the record scanned, from m_pos on.
    qsizetype n = 0;
    bool lineEnd = false;
    // Most records hold no quote and end at the first line end, which a search finds far
    // faster than a look at every character; a record with a quote is scanned from its start.
    bool quoted = false;
    while (true) {
        const Unit* data = buffer.constData() + m_pos;
        const qsizetype available = std::min(buffer.size() - m_pos, limit + 1);
        if (!quoted) {
            const qsizetype end = find(data, n, find(data, n, available, u'\n'), u'\r');
            quoted = find(data, n, end, u'"') < end;
            if (!quoted) {
                n = end;
                lineEnd = end < available;
            } else {
                n = 0;
            }
        }
        for (; quoted && n < available; ++n) {
            const char16_t c = unitOf(data[n]);
            if (state == Scan::Quoted) {
                if (c == u'"') {
                    state = Scan::QuoteInQuoted;
                } else if (c == u'\r' || (c == u'\n' && unitOf(data[n - 1]) != u'\r')) {
                    if (breaks++ == 0)
                        firstBreak = n;
                }
                continue;
            }
            if (c == u'"' && (state == Scan::ValueStart || state == Scan::QuoteInQuoted)) {
                state = Scan::Quoted;
                continue;
            }
            if (c == u'\r' || c == u'\n') {
                lineEnd = true;
                break;
            }
            if (c == u',')
                state = Scan::ValueStart;
            else if (c != u' ' || state != Scan::ValueStart)
                state = Scan::Unquoted;
        }
        if (lineEnd || n > limit || !fill(buffer))
            break;
    }
    const Unit* data = buffer.constData() + m_pos;

    // Filled in place, so that the storage of the values is reused from record to record.
    bool splits = n <= limit;
    if (splits) {
        line.text = decode(data, n);
        splits = split(line.text, &line.values, &line.error, true);
    }
    // A quote that runs over line ends and does not close as a value's end within the limit
    // is taken for a stray one: its line alone is refused, and reading goes on with the
    // next line, so that one stray quote does not take the lines after it along.
    if (!splits && breaks > 0) {
        n = firstBreak;
        lineEnd = true;
        breaks = 0;
        line.text = decode(data, n);
        splits = split(line.text, &line.values, &line.error, true);
    }
    m_lines += 1 + breaks;

    if (n > limit) {
        line.text = beginning(data, n);
        line.values.clear();
        line.error = QStringLiteral("The line is longer than %1 KB; only its first %2 characters "
                                    "are listed above.")
                         .arg(kMaxRecordBytes / 1024)
                         .arg(kLongRecordKept);
        // The rest of the line is passed over up to its end, never held.
        m_pos += n;
        while (true) {
            const auto end = std::find_if(buffer.cbegin() + m_pos, buffer.cend(), [](Unit u) {
                return unitOf(u) == u'\r' || unitOf(u) == u'\n';
            });
            if (end != buffer.cend()) {
                m_skipLf = unitOf(*end) == u'\r';
                m_pos = end - buffer.cbegin() + 1;
                return true;
            }
            m_pos = buffer.size();
            if (!fill(buffer))
                return true;
        }
    }

    m_pos += n;
    if (lineEnd) {
        m_skipLf = unitOf(buffer.at(m_pos)) == u'\r';
        ++m_pos;
    }
    if (splits)
        line.error = controlError(line.text, line.values);
    return true;
}

qint64 CsvReader::readInto(char* to)
{
    const qint64 got = m_atEnd ? 0 : m_file.read(to, kChunkBytes);
    if (got <= 0) {
        m_atEnd = true;
        if (got < 0)
            m_error = m_file.errorString();
    }
    return std::max<qint64>(got, 0);
}

template <typename Buffer> void CsvReader::dropTaken(Buffer& buffer)
{
    // Moved within the buffer, which keeps its allocation from part to part.
    const qsizetype left = buffer.size() - m_pos;
    if (m_pos > 0 && left > 0)
        std::memmove(buffer.data(), buffer.constData() + m_pos,
                     size_t(left) * sizeof(*buffer.constData()));
    buffer.resize(left);
    m_pos = 0;
}

bool CsvReader::fill(QByteArray& bytes)
{
    dropTaken(bytes);
    const qsizetype left = bytes.size();
    bytes.resize(left + kChunkBytes);
    bytes.resize(left + readInto(bytes.data() + left));
    return bytes.size() > left;
}

bool CsvReader::fill(QString& chars)
{
    dropTaken(chars);
    while (true) {
        m_chunk.resize(kChunkBytes);
        m_chunk.resize(readInto(m_chunk.data()));
        if (m_chunk.isEmpty())
            return false;
        // A part may end inside a character, which the decoder then keeps for the next.
        const qsizetype before = chars.size();
        chars += (*m_decoder)(m_chunk);
        if (chars.size() > before)
            return true;
    }
}

bool CsvReader::split(const QString& text, QStringList* values, QString* error)
{
    return split(text, values, error, false);
}

bool CsvReader::split(const QString& text, QStringList* values, QString* error, bool shareText)
{
    values->clear();
    error->clear();
    if (text.isEmpty())
        return true;

    const qsizetype size = text.size();
    qsizetype i = 0;
    while (true) {
        // Blanks before an opening quote do not make the value unquoted.
        qsizetype start = i;
        while (start < size && text.at(start) == QLatin1Char(' '))
            ++start;
        QString value;
        if (start < size && text.at(start) == QLatin1Char('"')) {
            i = start + 1;
            bool closed = false;
            while (i < size) {
                const QChar c = text.at(i);
                if (c == QLatin1Char('"')) {
                    if (i + 1 < size && text.at(i + 1) == QLatin1Char('"')) {
                        value += c;
                        i += 2;
                        continue;
                    }
                    closed = true;
                    ++i;
                    break;
                }
                value += c;
                ++i;
            }
            if (!closed) {
                *error = QStringLiteral("Value %1 opens a quote that is not closed.")
                             .arg(values->size() + 1);
                values->clear();
                return false;
            }
            while (i < size && text.at(i) == QLatin1Char(' '))
                ++i;
            if (i < size && text.at(i) != QLatin1Char(',')) {
                *error = QStringLiteral("Value %1 has text after its closing quote.")
                             .arg(values->size() + 1);
                values->clear();
                return false;
            }
        } else {
            const qsizetype comma = text.indexOf(QLatin1Char(','), i);
            const qsizetype end = comma < 0 ? size : comma;
            value = shareText ? QString::fromRawData(text.constData() + i, end - i)
                              : text.mid(i, end - i);
            i = end;
        }
        values->append(value);
        if (i >= size)
            return true;
        ++i; // the comma
        if (i == size) {
            values->append(QString());
            return true;
        }
    }
}
