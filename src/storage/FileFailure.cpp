/*
 * Works out, from a failed write's path and errno, which file or folder is in the way and why, and
 * puts that finding into words for the user. `of` checks in a fixed order: a link loop, then the
 * nearest existing folder on the way, then errno for a full or read-only disk, then a folder at
 * the name, then rights. The other factories each build one cause directly. description, remedy
 * and programFolderRemedy each switch on the stored cause, and heldByAnotherProgram reads the
 * kernel's lock list rather than opening the file.
 */
#include "FileFailure.h"

#include "ResolvedPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// Paths as the user sees them: doubled separators and "." or ".." parts removed, with the
// platform's separators.
QString shown(const QString& path)
{
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}

} // namespace

QString FileFailure::systemWords(int systemError)
{
    return QString::fromLocal8Bit(std::strerror(systemError));
}

FileFailure FileFailure::of(const QString& path, int systemError)
{
    return of(path, systemError, systemWords(systemError));
}

FileFailure FileFailure::of(const QString& path, int systemError, const QString& systemReason)
{
    FileFailure failure;
    failure.m_path = path;
    failure.m_systemReason = systemReason;
    failure.m_systemError = systemError;
    // A link loop, or too long a chain of links, is named at the path itself, and no folder on the
    // way is looked at.
    if (systemError == ELOOP) {
        failure.m_cause = Cause::TooManyLinks;
        failure.m_place = path;
        return failure;
    }
    // The folder in the way is the one the system writes in: through a link, the folder it
    // leads to, also one that is missing, not the folder the link stands in.
    QString written = path;
    // A path that neither resolves nor is a link is taken as given.
    if (const ResolvedPath resolved = ResolvedPath::of(path); resolved.ok())
        written = resolved.path();
    else if (const QString leadsTo = ResolvedPath::linkTarget(path); !leadsTo.isEmpty())
        written = leadsTo;
    const QFileInfo target(written);
    const QString folder = target.absolutePath();
    failure.m_place = folder;

    // The nearest folder on the way that exists tells a missing folder from a file in
    // the way.
    QString existing = folder;
    // Climbs until a folder exists or the root is reached, since the root's absolute path is
    // itself. For "/home/x/out/sub/f.txt" with only "/home/x" present, existing ends at "/home/x",
    // which differs from folder, so the cause is MissingFolder at "/home/x/out/sub". If
    // "/home/x/out" were a file, the climb would stop there and give NotAFolder.
    while (!QFileInfo::exists(existing) && QFileInfo(existing).absolutePath() != existing)
        existing = QFileInfo(existing).absolutePath();
    if (!QFileInfo(existing).isDir()) {
        failure.m_cause = Cause::NotAFolder;
        failure.m_place = existing;
        return failure;
    }
    if (existing != folder) {
        failure.m_cause = Cause::MissingFolder;
        return failure;
    }

    // The folder checks above come first, so a missing or blocked folder is named whatever errno
    // says; only after them is errno taken as the answer for room or a read-only disk.
    if (isNoRoom(systemError)) {
        failure.m_cause = Cause::DiskFull;
        return failure;
    }
    if (systemError == EROFS) {
        failure.m_cause = Cause::ReadOnlyDisk;
        return failure;
    }
    // Named by the path as given, not by the resolved one.
    if (target.isDir()) {
        failure.m_cause = Cause::IsAFolder;
        failure.m_place = path;
        return failure;
    }
    // Rights are read from the file and folder as well as from errno, so NoPermission is found
    // even when errno is 0 or unrelated; by default the place stays the folder.
    const bool fileLocked = target.exists() && !target.isWritable();
    if (systemError == EACCES || systemError == EPERM || fileLocked ||
        !QFileInfo(folder).isWritable()) {
        failure.m_cause = Cause::NoPermission;
        // The file is blamed only when its folder may be written; when both refuse, the message
        // names the folder.
        if (fileLocked && QFileInfo(folder).isWritable()) {
            failure.m_place = written;
            failure.m_fileRefuses = true;
        }
        return failure;
    }
    // With no cause found, description falls back on the system's reason.
    failure.m_cause = Cause::Other;
    failure.m_place = path;
    return failure;
}

bool FileFailure::isNoRoom(int systemError)
{
    return systemError == ENOSPC || systemError == EDQUOT || systemError == EFBIG;
}

FileFailure FileFailure::inUse(const QString& path)
{
    FileFailure failure;
    failure.m_cause = Cause::InUse;
    failure.m_path = path;
    failure.m_place = path;
    return failure;
}

FileFailure FileFailure::folderNotSynced(const QString& path, int systemError,
                                         const QString& systemReason)
{
    FileFailure failure;
    failure.m_cause = Cause::FolderNotSynced;
    failure.m_path = path;
    failure.m_place = QFileInfo(path).absolutePath();
    failure.m_systemError = systemError;
    failure.m_systemReason = systemReason;
    return failure;
}

FileFailure FileFailure::notAFile(const QString& path)
{
    struct stat info
    {
    };
    // When stat fails, as with nothing at the path, the result is a default failure with cause
    // None.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return notAFile(path, info.st_mode);
}

FileFailure FileFailure::notAFile(const QString& path, unsigned mode)
{
    FileFailure failure;
    if (S_ISREG(mode) || S_ISDIR(mode))
        return failure;
    failure.m_cause = Cause::NotAFile;
    failure.m_path = path;
    failure.m_place = path;
    failure.m_systemReason = kindOf(mode);
    return failure;
}

// A regular file gives "", and any type not listed below still gets a name.
QString FileFailure::kindOf(unsigned mode)
{
    if (S_ISREG(mode))
        return QString();
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a named pipe");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("a special entry");
}

bool FileFailure::heldByAnotherProgram(const QString& path)
{
    struct stat info
    {
    };
    // stat follows links, so a link to a locked file counts; a missing path, or anything but a
    // regular file, is never held.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    // Opening the file to test a lock on it would drop every POSIX lock that this process
    // holds on it (a database of the program's own): the system's list is read instead.
    const QByteArray file = QStringLiteral("%1:%2:%3")
                                .arg(major(info.st_dev), 2, 16, QLatin1Char('0'))
                                .arg(minor(info.st_dev), 2, 16, QLatin1Char('0'))
                                .arg(quint64(info.st_ino))
                                .toLatin1();
    // /proc/locks names a file as major:minor:inode, with the device numbers in two-digit hex, as
    // built above; this process's own id is kept so that its own locks are passed over.
    const QByteArray ownPid = QByteArray::number(::getpid());
    // The kernel hands the list out a page at a time, and a line can slip past while other
    // processes lock and unlock between the pages; a line that is read is real. So the
    // list is read a few times over.
    for (int reading = 0; reading < 3; ++reading) {
        // Without a readable /proc/locks, the answer is false, as for an unlocked file.
        QFile locks(QStringLiteral("/proc/locks"));
        if (!locks.open(QIODevice::ReadOnly | QIODevice::Text))
            return false;
        for (const QByteArray& line : locks.readAll().split('\n')) {
            // "1: POSIX  ADVISORY  WRITE 4711 08:01:1234 0 EOF"; "1: -> ..." is a waiter.
            const QList<QByteArray> fields = line.simplified().split(' ');
            // Field 4 is the holder's process id and field 5 the file. A waiter line has "->" in
            // field 1, which shifts its fields, so it is skipped along with short lines.
            if (fields.size() < 6 || fields.at(1) == "->")
                continue;
            if (fields.at(5) == file && fields.at(4) != ownPid)
                return true;
        }
    }
    // None of the three readings showed a line for this file held by another process.
    return false;
}

QString FileFailure::description() const
{
    const QString place = shown(m_place);
    switch (m_cause) {
    case Cause::None:
        return QString();
    case Cause::InUse:
        return QStringLiteral("The file %1 is in use by another program.").arg(place);
    case Cause::MissingFolder:
        return QStringLiteral("The folder %1 does not exist.").arg(place);
    case Cause::NotAFolder:
        return QStringLiteral("%1 is a file, not a folder.").arg(place);
    case Cause::IsAFolder:
        return QStringLiteral("%1 is a folder, not a file.").arg(place);
    case Cause::NoPermission:
        // m_fileRefuses is set only when the folder is writable, so this sentence names the file
        // and the next one names the folder.
        if (m_fileRefuses)
            return QStringLiteral("You have no permission to change the file %1.").arg(place);
        return QStringLiteral("You have no permission to write in the folder %1.").arg(place);
    case Cause::ReadOnlyDisk:
        return QStringLiteral("The folder %1 is on a disk that can only be read.").arg(place);
    case Cause::DiskFull:
        // m_place is the folder here; the path is named so that the user sees which file needed
        // room.
        return QStringLiteral("There is no room left for %1 on its disk.").arg(shown(m_path));
    case Cause::NotAFile:
        return QStringLiteral("%1 is %2, not a file.").arg(place, m_systemReason);
    case Cause::TooManyLinks:
        return QStringLiteral("%1 leads through too many links: more than %2, or a loop.")
            .arg(place)
            .arg(ResolvedPath::kMostLinks);
    case Cause::FolderNotSynced:
        return QStringLiteral("The disk failed while it saved the folder %1 with the new file "
                              "in it: %2.  A power cut may still take the file from there.")
            .arg(place, m_systemReason);
    case Cause::Other:
        break;
    }
    // Cause::Other, with the place being the path as given.
    return QStringLiteral("%1 cannot be written: %2.")
        .arg(place, m_systemReason.isEmpty() ? QStringLiteral("the system gave no reason")
                                             : m_systemReason);
}

QString FileFailure::remedy() const
{
    switch (m_cause) {
    case Cause::None:
        return QString();
    case Cause::InUse:
        return QStringLiteral("Close it in the other program, then try again.");
    case Cause::DiskFull:
        return QStringLiteral("Make room on the disk or choose another disk, then try again.");
    case Cause::FolderNotSynced:
        return QStringLiteral("Check the disk, then write the file again, or write it to another "
                              "disk.");
    // Missing folders, rights, read-only disks, folders at the name, special entries and link
    // loops all ask for another place or name.
    default:
        break;
    }
    return QStringLiteral("Choose another folder or file name, then try again.");
}

QString FileFailure::programFolderRemedy(const QString& programFolder) const
{
    const QString keeps =
        QStringLiteral("The program keeps its databases (in Db), the company logo and the import "
                       "error log in its program folder as well. ");
    switch (m_cause) {
    case Cause::NoPermission:
        return keeps + QStringLiteral("Give your user account the right to write in the folder "
                                      "%1, or install the program into a folder of your own, "
                                      "then start the program again.")
                           .arg(shown(programFolder));
    case Cause::ReadOnlyDisk:
        return keeps + QStringLiteral("Copy the whole folder %1 to a disk that can be written "
                                      "to and start the program from there.")
                           .arg(shown(programFolder));
    // No preamble about what the folder keeps, since room, not the place, is at fault.
    case Cause::DiskFull:
        return QStringLiteral("Make room on that disk, then start the program again.");
    case Cause::NotAFolder:
    // Only an entry inside the program folder is named. The appended '/' keeps the program folder
    // itself, and a sibling such as "/opt/app2" for "/opt/app", from matching; anything else falls
    // through to the general advice.
    case Cause::IsAFolder:
        // Something of the user's own stands where the program keeps a file or folder.
        if (QDir::cleanPath(m_place).startsWith(QDir::cleanPath(programFolder) + QLatin1Char('/')))
            return QStringLiteral("Move %1 out of the program folder or rename it, then start "
                                  "the program again.")
                .arg(shown(m_place));
        break;
    default:
        break;
    }
    // Every other cause ends here, as does an entry in the way that lies outside the program
    // folder.
    return QStringLiteral("Start the program from its program folder (the folder that holds Db, "
                          "image and manual), in a place that you can write in.");
}
