#pragma once

#include <QFile>
#include <QSet>
#include <QString>
#include <QStringList>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

// The POSIX locks this process holds on the given files (SQLite's locks on a database, its
// log and its shared memory), as the kernel lists them: a file the process opens and closes
// again drops them all.
namespace PosixLocks {

// One read of the kernel's list. A file is known by device and inode.
inline QStringList readLocks(const QSet<QString>& files)
{
    QFile proc(QStringLiteral("/proc/locks"));
    if (!proc.open(QIODevice::ReadOnly | QIODevice::Text))
        return {QStringLiteral("/proc/locks cannot be read")};
    QStringList held;
    const QString pid = QString::number(::getpid());
    for (const QByteArray& line : proc.readAll().split('\n')) {
        const QStringList f = QString::fromLatin1(line).simplified().split(QLatin1Char(' '));
        // "1: POSIX ADVISORY READ <pid> <major>:<minor>:<inode> <start> <end>"
        if (f.size() >= 8 && f.at(1) == QLatin1String("POSIX") && f.at(4) == pid &&
            files.contains(f.at(5)))
            held << f.mid(1).join(QLatin1Char(' '));
    }
    held.sort();
    held.removeDuplicates();
    return held;
}

// The kernel lists the machine's locks a page at a time, and other processes lock and unlock
// between the pages, so one read can show a line twice or miss one: two reads in a row that
// agree are taken as the list.
inline QStringList heldOn(const QStringList& paths)
{
    QSet<QString> files;
    for (const QString& path : paths) {
        struct stat info
        {
        };
        if (::stat(QFile::encodeName(path).constData(), &info) == 0)
            files.insert(QStringLiteral("%1:%2:%3")
                             .arg(major(info.st_dev), 2, 16, QLatin1Char('0'))
                             .arg(minor(info.st_dev), 2, 16, QLatin1Char('0'))
                             .arg(quint64(info.st_ino)));
    }
    QStringList last = readLocks(files);
    for (int attempt = 0; attempt < 50; ++attempt) {
        QStringList next = readLocks(files);
        if (next == last)
            break;
        last = std::move(next);
    }
    return last;
}

// Databases with the files SQLite keeps beside each.
inline QStringList withJournals(const QStringList& databases)
{
    QStringList files;
    for (const QString& database : databases)
        files << database << database + QStringLiteral("-wal") << database + QStringLiteral("-shm");
    return files;
}

} // namespace PosixLocks
