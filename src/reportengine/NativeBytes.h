#pragma once

#include <QByteArray>
#include <QString>

#include <cstring>
#include <string>

// Bytes that only this process reads back (temporary spool files): values in native byte
// order, appended and read without QDataStream's device call per value.
namespace NativeBytes {

// Appends values; the bytes grow in a plain buffer, without QByteArray's insert per value.
class Writer
{
public:
    explicit Writer(qsizetype expected = 0) { m_bytes.reserve(size_t(expected)); }

    template <typename T> void put(const T& value)
    {
        m_bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    }

    // A length (-1 for null), then the bytes.
    void putBytes(const char* data, qint64 size)
    {
        put(size);
        if (size > 0)
            m_bytes.append(data, size_t(size));
    }

    void putText(const QString& text)
    {
        putBytes(reinterpret_cast<const char*>(text.constData()),
                 text.isNull() ? -1 : qint64(text.size()) * qint64(sizeof(QChar)));
    }

    QByteArray bytes() const { return QByteArray(m_bytes.data(), qsizetype(m_bytes.size())); }

private:
    std::string m_bytes;
};

// Reads what put* wrote; each call is false once the bytes end early.
class Reader
{
public:
    explicit Reader(const QByteArray& bytes)
        : m_at(bytes.constData()), m_end(bytes.constData() + bytes.size())
    {
    }

    template <typename T> bool get(T* value)
    {
        if (m_end - m_at < qsizetype(sizeof(T)))
            return false;
        std::memcpy(value, m_at, sizeof(T));
        m_at += sizeof(T);
        return true;
    }

    bool getBytes(qint64* size, const char** data)
    {
        if (!get(size) || *size > m_end - m_at)
            return false;
        *data = m_at;
        if (*size > 0)
            m_at += *size;
        return true;
    }

    bool getText(QString* text)
    {
        qint64 size;
        const char* data;
        if (!getBytes(&size, &data))
            return false;
        *text = size < 0 ? QString()
                         : QString(reinterpret_cast<const QChar*>(data),
                                   qsizetype(size / qint64(sizeof(QChar))));
        return true;
    }

private:
    const char* m_at;
    const char* m_end;
};

} // namespace NativeBytes
