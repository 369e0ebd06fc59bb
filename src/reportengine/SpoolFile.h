#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QTemporaryFile;

// Records of bytes appended to a file of the temp folder and read back by the place that
// append() gave them. The file is made on the first append and removed when the object
// goes; a record is on disk (flushed) before append() says so.
class SpoolFile
{
public:
    struct Place
    {
        qint64 offset = -1;
        qint64 size = 0;
    };

    SpoolFile();
    ~SpoolFile();
    SpoolFile(const SpoolFile&) = delete;
    SpoolFile& operator=(const SpoolFile&) = delete;

    // False, with error(), when the bytes cannot be written whole.
    bool append(const QByteArray& bytes, Place* place);
    // The bytes at place; an empty array, with error(), when they cannot be read.
    QByteArray read(const Place& place);
    QString error() const { return m_error; }

private:
    std::unique_ptr<QTemporaryFile> m_file;
    qint64 m_end = 0;
    QString m_error;
};
