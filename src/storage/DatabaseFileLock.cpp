#include "DatabaseFileLock.h"

#include "FileFailure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sqlite3.h>

#include <cerrno>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace DatabaseFileLock {

namespace {

struct FileId
{
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileId&) const = default;
};

FileId idOf(const struct stat& info)
{
    return {info.st_dev, info.st_ino};
}

struct HeldFile
{
    FileId id;
    // The name it was first opened by, links resolved: SQLite keeps one write-ahead log a
    // name, so the file is used under this one only.
    QString name;
    // Usually one; more when the path came to lead to this file between looking and opening.
    std::vector<int> descriptors;
    QStringList connections;
};

std::vector<HeldFile>& heldFiles()
{
    static std::vector<HeldFile> files;
    return files;
}

HeldFile* find(const FileId& id)
{
    for (HeldFile& file : heldFiles()) {
        if (file.id == id)
            return &file;
    }
    return nullptr;
}

DbFailure openElsewhere(const QString& path, const QString& nameHere)
{
    QString detail;
    if (!nameHere.isEmpty()) {
        detail = QStringLiteral("this program has it open as %1")
                     .arg(QDir::toNativeSeparators(nameHere));
    } else if (const QString target = QFileInfo(path).canonicalFilePath();
               !target.isEmpty() && target != QDir::cleanPath(QFileInfo(path).absoluteFilePath())) {
        detail = QStringLiteral("%1 leads to %2")
                     .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(target));
    }
    return DbFailure(detail, kOpenElsewhere, path);
}

DbResult<void> join(HeldFile& file, const QString& connectionName, const QString& path)
{
    if (QFileInfo(path).canonicalFilePath() != file.name)
        return openElsewhere(path, file.name);
    file.connections.append(connectionName);
    return {};
}

DbFailure cannotOpen(const QString& path, const QString& reason)
{
    return DbFailure(reason, SQLITE_CANTOPEN, path);
}

} // namespace

DbResult<void> hold(const QString& connectionName, const QString& path)
{
    const QByteArray encoded = QFile::encodeName(path);
    struct stat info = {};
    if (::stat(encoded.constData(), &info) == 0) {
        if (HeldFile* held = find(idOf(info)))
            return join(*held, connectionName, path);
        // A pipe or a device is not opened at all.
        if (!S_ISREG(info.st_mode))
            return cannotOpen(path, QStringLiteral("it is not a file"));
    }
    const int fd = ::open(encoded.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return cannotOpen(path, FileFailure::systemWords(errno));
    if (::fstat(fd, &info) != 0)
        info = {};
    // The path came to lead to a file held here after the look above. Closing this
    // descriptor would drop SQLite's locks on that file, so it stays open with it.
    if (HeldFile* held = find(idOf(info))) {
        held->descriptors.push_back(fd);
        return join(*held, connectionName, path);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return cannotOpen(path, QStringLiteral("it is not a file"));
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int systemError = errno;
        ::close(fd);
        if (systemError == EWOULDBLOCK)
            return openElsewhere(path, QString());
        return cannotOpen(path, QStringLiteral("its disk does not lock files: %1")
                                    .arg(FileFailure::systemWords(systemError)));
    }
    heldFiles().push_back(
        {idOf(info), QFileInfo(path).canonicalFilePath(), {fd}, {connectionName}});
    return {};
}

void release(const QString& connectionName)
{
    std::vector<HeldFile>& files = heldFiles();
    for (auto it = files.begin(); it != files.end(); ++it) {
        if (!it->connections.removeOne(connectionName))
            continue;
        if (it->connections.isEmpty()) {
            for (const int fd : it->descriptors)
                ::close(fd);
            files.erase(it);
        }
        return;
    }
}

bool isHeldHere(const QString& path)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && find(idOf(info));
}

} // namespace DatabaseFileLock
