#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

// Whether this process closed a descriptor of a file that SQLite holds locks on (a database,
// its log, its shared memory): the kernel then drops every POSIX lock of the process on that
// file, SQLite's among them. SQLite's own locks come and go with its transactions, and so
// with timing; a lock of the test's own on a byte that SQLite never locks stays until such a
// close.
namespace PosixLocks {

class Witness
{
public:
    // A read lock on the file's first byte; none where the file is missing.
    explicit Witness(const QString& path) : m_path(path)
    {
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        const struct flock lock = firstByte(F_RDLCK);
        if (m_fd >= 0 && ::fcntl(m_fd, F_SETLK, &lock) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    // The close drops the process's locks on the file, SQLite's too, as every close does: a
    // test ends its witness when it no longer counts on them.
    ~Witness()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Witness(const Witness&) = delete;
    Witness& operator=(const Witness&) = delete;

    bool taken() const { return m_fd >= 0; }
    // The lock is still there: no descriptor of the file was closed since it was taken. An open
    // file description's lock conflicts with a process's lock, the same process's too, so the
    // question needs no further descriptor (whose close would drop the lock).
    bool held() const
    {
        struct flock probe = firstByte(F_WRLCK);
        return taken() && ::fcntl(m_fd, F_OFD_GETLK, &probe) == 0 && probe.l_type == F_RDLCK;
    }
    const QString& path() const { return m_path; }

private:
    static struct flock firstByte(short type)
    {
        struct flock range
        {
        };
        range.l_type = type;
        range.l_whence = SEEK_SET;
        range.l_start = 0;
        range.l_len = 1;
        return range;
    }

    QString m_path;
    int m_fd = -1;
};

// Witnesses on the files that are there of those given.
class Witnesses
{
public:
    explicit Witnesses(const QStringList& paths)
    {
        for (const QString& path : paths) {
            auto witness = std::make_unique<Witness>(path);
            if (witness->taken())
                m_witnesses.push_back(std::move(witness));
        }
    }
    // The files a lock was taken on.
    QStringList watched() const
    {
        QStringList paths;
        for (const auto& witness : m_witnesses)
            paths << witness->path();
        return paths;
    }
    // The files whose locks a close dropped.
    QStringList dropped() const
    {
        QStringList paths;
        for (const auto& witness : m_witnesses) {
            if (!witness->held())
                paths << witness->path();
        }
        return paths;
    }

private:
    std::vector<std::unique_ptr<Witness>> m_witnesses;
};

// Databases with the files SQLite keeps beside each.
inline QStringList withJournals(const QStringList& databases)
{
    QStringList files;
    for (const QString& database : databases)
        files << database << database + QStringLiteral("-wal") << database + QStringLiteral("-shm");
    return files;
}

} // namespace PosixLocks
