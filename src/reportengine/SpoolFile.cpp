/*
 * Keeps records in one temporary file that only grows at its end. append writes each record at
 * m_end, flushes it, and returns its offset and size as a Place; read seeks to a Place and returns
 * exactly that many bytes. m_end moves only after a whole record is written and flushed, so a
 * failed append cuts the file back to it.
 */
#include "SpoolFile.h"

#include <QDir>
#include <QTemporaryFile>

SpoolFile::SpoolFile() = default;

SpoolFile::~SpoolFile() = default;

bool SpoolFile::append(const QByteArray& bytes, Place* place)
{
    // The file is made on first use; if making it fails, m_file stays null and the next append
    // tries again.
    if (!m_file) {
        auto file = std::make_unique<QTemporaryFile>(QDir::tempPath() +
                                                     QStringLiteral("/report-spool-XXXXXX"));
        if (!file->open()) {
            m_error = QStringLiteral("cannot make a file in the temp folder %1: %2")
                          .arg(QDir::toNativeSeparators(QDir::tempPath()), file->errorString());
            return false;
        }
        m_file = std::move(file);
    }
    if (!m_file->seek(m_end) || m_file->write(bytes) != bytes.size() || !m_file->flush()) {
        m_error = QStringLiteral("cannot write to %1: %2")
                      .arg(QDir::toNativeSeparators(m_file->fileName()), m_file->errorString());
        m_file->resize(m_end); // the next record starts where the last whole one ended
        return false;
    }
    *place = {m_end, bytes.size()};
    m_end += bytes.size();
    return true;
}

QByteArray SpoolFile::read(const Place& place)
{
    QByteArray bytes;
    // A negative offset is the default Place, which no append gave out.
    if (m_file && place.offset >= 0 && m_file->seek(place.offset))
        bytes = m_file->read(place.size);
    // A short read counts as a failure, so an empty array without an error comes only from an
    // empty record.
    if (bytes.size() != place.size) {
        m_error = QStringLiteral("cannot read back %1: %2")
                      .arg(m_file ? QDir::toNativeSeparators(m_file->fileName()) : QString(),
                           m_file ? m_file->errorString() : QString());
        return QByteArray();
    }
    return bytes;
}
