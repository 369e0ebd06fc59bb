#pragma once

#include <QFile>
#include <QFileInfo>
#include <QString>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

// Makes a file or folder read-only for as long as it lives: by its mode, and for root, whom
// the mode does not stop, by the file system's immutable flag, which a read-only mount
// gives the same answers.
class ReadOnlyFile
{
public:
    explicit ReadOnlyFile(const QString& path) : m_path(path), m_folder(QFileInfo(path).isDir())
    {
        const QFileDevice::Permissions read = QFileDevice::ReadOwner | QFileDevice::ReadGroup;
        QFile::setPermissions(path, m_folder ? read | QFileDevice::ExeOwner | QFileDevice::ExeGroup
                                             : read);
        if (!isReadOnly())
            m_immutable = setImmutable(true);
    }
    ~ReadOnlyFile()
    {
        if (m_immutable)
            setImmutable(false);
        const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        QFile::setPermissions(m_path, m_folder ? owner | QFileDevice::ExeOwner : owner);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool isReadOnly() const
    {
        return m_folder ? ::access(QFile::encodeName(m_path).constData(), W_OK) != 0
                        : !QFile(m_path).open(QIODevice::ReadWrite);
    }

private:
    bool setImmutable(bool on) const
    {
        const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY);
        int flags = 0;
        bool done = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        if (fd >= 0)
            ::close(fd);
        return done;
    }

    QString m_path;
    bool m_folder = false;
    bool m_immutable = false;
};
