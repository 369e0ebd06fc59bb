#pragma once

#include <QByteArray>
#include <QString>

#include <cstring>

// Bytes that only this process reads back (temporary spool files): values in native byte
// order, appended and read without QDataStream's device call per value.
namespace NativeBytes {

template <typename T> void put(QByteArray& out, const T& value)
{
    out.append(reinterpret_cast<const char*>(&value), qsizetype(sizeof value));
}

// A length (-1 for null), then the bytes.
inline void putBytes(QByteArray& out, const char* data, qint64 size)
{
    put(out, size);
    if (size > 0)
        out.append(data, qsizetype(size));
}

inline void putText(QByteArray& out, const QString& text)
{
    putBytes(out, reinterpret_cast<const char*>(text.constData()),
             text.isNull() ? -1 : qint64(text.size()) * qint64(sizeof(QChar)));
}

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
