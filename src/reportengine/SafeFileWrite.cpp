#include "SafeFileWrite.h"

#include "PendingFile.h"
#include "ResolvedPath.h"

#include <QFile>

#include <cerrno>

namespace {

// The reason of the failure that the last call on `file` met: Qt's, unless Qt has
// none (a write that stops part-way), then the error the system left in errno.
QString failureOf(const QFileDevice& file, int systemError)
{
    static const QString noReason = QFile().errorString();
    const QString said = file.error() != QFileDevice::NoError ? file.errorString() : QString();
    if (!said.isEmpty() && said != noReason)
        return said;
    if (systemError != 0)
        return FileFailure::systemWords(systemError);
    return QStringLiteral("the system gave no reason");
}

} // namespace

SafeFileWrite::SafeFileWrite(const QString& path) : m_path(path), m_device(*this) {}

SafeFileWrite::~SafeFileWrite()
{
    cancel();
}

bool SafeFileWrite::open()
{
    m_error.clear();
    m_systemError = 0;
    m_writeFailure.clear();
    m_writeError = 0;
    m_failure = FileFailure();
    // The file the system would write at the path, found once: the checks below and the write
    // see the same file, and the new file is made beside the file itself, not beside a link.
    // A path that leads nowhere (a missing folder, also one a link leads into, or more links
    // than the system follows) is refused as the system would refuse it: a file made beside
    // the name would take the place of the link.
    const ResolvedPath resolved = ResolvedPath::of(m_path);
    if (!resolved.ok()) {
        m_failure = FileFailure::of(m_path, resolved.error());
        return fail(m_failure.description(), resolved.error());
    }
    const QString target = resolved.path();
    m_failure = FileFailure::notAFile(target);
    if (m_failure.cause() != FileFailure::Cause::None)
        return fail(m_failure.description());
    // Replacing a file that a program holds locked would pull it from under that program.
    if (FileFailure::heldByAnotherProgram(target)) {
        m_failure = FileFailure::inUse(target);
        return fail(QStringLiteral("the file is in use by another program"));
    }
    m_pending = std::make_unique<PendingFile>(target);
    if (!m_pending->isValid())
        return fail(m_pending->failure());
    errno = 0;
    if (!m_file.open(m_pending->handle(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
        const int systemError = errno;
        return fail(failureOf(m_file, systemError), systemError);
    }
    m_device.open(QIODevice::WriteOnly);
    return true;
}

qint64 SafeFileWrite::Device::writeData(const char* data, qint64 length)
{
    // The file is lost after the first failure: what follows is not even tried.
    if (m_owner.writeFailed())
        return -1;
    QFile& target = m_owner.m_file;
    errno = 0;
    if (target.write(data, length) == length)
        return length;
    m_owner.m_writeError = errno;
    m_owner.m_writeFailure = failureOf(target, m_owner.m_writeError);
    setErrorString(m_owner.m_writeFailure);
    return -1;
}

bool SafeFileWrite::commit()
{
    if (!m_pending)
        return fail(m_error.isEmpty() ? QStringLiteral("the file is not open") : m_error,
                    m_systemError);
    if (!m_writeFailure.isEmpty())
        return fail(m_writeFailure, m_writeError);
    errno = 0;
    if (!m_file.flush() || m_file.error() != QFileDevice::NoError) {
        const int systemError = errno;
        return fail(failureOf(m_file, systemError), systemError);
    }
    // After the flush the file on disk must be as long as what was written.
    if (m_file.size() != m_file.pos())
        return fail(QStringLiteral("only %1 of %2 bytes were written")
                        .arg(m_file.size())
                        .arg(m_file.pos()));
    m_device.close();
    m_file.close();
    if (FileFailure placed; !m_pending->moveInto(&placed)) {
        // The new file is in place: the failure must not be told as a file that was not written.
        if (placed.isInPlace())
            m_failure = placed;
        return fail(placed);
    }
    m_pending.reset();
    return true;
}

void SafeFileWrite::cancel()
{
    m_device.close();
    m_file.close();
    m_pending.reset();
}

FileFailure SafeFileWrite::failure() const
{
    if (m_failure.cause() != FileFailure::Cause::None)
        return m_failure;
    return FileFailure::of(m_path, m_systemError, m_error);
}

bool SafeFileWrite::fail(const QString& reason, int systemError)
{
    m_error = reason;
    m_systemError = systemError;
    cancel();
    return false;
}

bool SafeFileWrite::fail(const FileFailure& failure)
{
    return fail(failure.systemReason(), failure.systemError());
}

bool SafeFileWrite::writeAll(const QString& path, const QByteArray& bytes, QString* error)
{
    SafeFileWrite file(path);
    const bool written = file.open() && file.device().write(bytes) == bytes.size() && file.commit();
    if (!written && error)
        *error = file.failure().isInPlace()     ? file.failure().description()
                 : file.errorString().isEmpty() ? file.device().errorString()
                                                : file.errorString();
    return written;
}
