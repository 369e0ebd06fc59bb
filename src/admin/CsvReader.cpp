#include "CsvReader.h"

#include <QStringDecoder>

CsvReader::CsvReader(const QString& path) : m_file(path) {}

bool CsvReader::open()
{
    m_number = 0;
    m_error.clear();
    if (!m_file.open(QIODevice::ReadOnly)) {
        m_error = m_file.errorString();
        return false;
    }
    m_size = m_file.size();
    return true;
}

bool CsvReader::readLine(CsvLine& line)
{
    if (m_file.atEnd())
        return false;
    QByteArray bytes = m_file.readLine();
    if (bytes.isEmpty() && m_file.error() != QFileDevice::NoError) {
        m_error = m_file.errorString();
        return false;
    }
    if (m_number == 0 && bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    if (bytes.endsWith('\n'))
        bytes.chop(1);
    if (bytes.endsWith('\r'))
        bytes.chop(1);

    // Filled in place, so that the storage of the values is reused from line to line.
    line.number = ++m_number;
    line.text = decode(bytes);
    split(line.text, &line.values, &line.error, true);
    return true;
}

QString CsvReader::decode(const QByteArray& bytes)
{
    if (QUtf8StringView(bytes).isValidUtf8())
        return QString::fromUtf8(bytes);
    QStringDecoder windows1252("windows-1252");
    if (windows1252.isValid())
        return windows1252(bytes);
    return QString::fromLatin1(bytes);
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
                *error = QStringLiteral("value %1 opens a quote that is not closed on this line")
                             .arg(values->size() + 1);
                values->clear();
                return false;
            }
            while (i < size && text.at(i) == QLatin1Char(' '))
                ++i;
            if (i < size && text.at(i) != QLatin1Char(',')) {
                *error = QStringLiteral("value %1 has text after its closing quote")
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
