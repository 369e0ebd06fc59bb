#include "SafeFileWrite.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

SafeFileWrite::SafeFileWrite(const QString& path) : m_file(path) {}

SafeFileWrite::~SafeFileWrite()
{
    cancel();
}

bool SafeFileWrite::open()
{
    m_error.clear();
    if (!m_file.open(QIODevice::WriteOnly))
        return fail(m_file.errorString());
    return true;
}

bool SafeFileWrite::commit()
{
    if (!m_file.isOpen())
        return fail(m_error.isEmpty() ? QStringLiteral("the file is not open") : m_error);
    if (!m_file.flush() || m_file.error() != QFileDevice::NoError)
        return fail(m_file.errorString());
    // After the flush the file on disk must be as long as what was written.
    if (m_file.size() != m_file.pos())
        return fail(QStringLiteral("only %1 of %2 bytes were written")
                        .arg(m_file.size())
                        .arg(m_file.pos()));
    if (::fsync(m_file.handle()) != 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    if (!m_file.commit()) {
        m_error = m_file.errorString();
        return false;
    }
    return true;
}

void SafeFileWrite::cancel()
{
    if (m_file.isOpen()) {
        m_file.cancelWriting();
        m_file.commit();
    }
}

bool SafeFileWrite::fail(const QString& reason)
{
    m_error = reason;
    cancel();
    return false;
}

bool SafeFileWrite::writeAll(const QString& path, const QByteArray& bytes, QString* error)
{
    SafeFileWrite file(path);
    const bool written = file.open() && file.device().write(bytes) == bytes.size() && file.commit();
    if (!written && error)
        *error = file.errorString().isEmpty() ? file.device().errorString() : file.errorString();
    return written;
}
