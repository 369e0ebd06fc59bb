#include "InstanceLock.h"

#include "FileFailure.h"
#include "LockText.h"
#include "ProgramState.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// What the file holds, up to one byte more than a lock's text can take.
QByteArray readAll(int fd)
{
    QByteArray text(LockText::kLongest + 1, Qt::Uninitialized);
    const ssize_t got = ::pread(fd, text.data(), text.size(), 0);
    text.resize(got > 0 ? got : 0);
    return text;
}

// False with the system's error in errno when the text cannot be written whole. The text
// goes over the old one, which is then cut to its length: a file emptied and written again
// is put on the disk at the next close of any descriptor of it (ext4 does so for files
// replaced that way), and each start that is refused closes one. The lock's text need not
// be on the disk, and waiting for a busy disk would hold up every start.
bool replaceContent(int fd, const QByteArray& text)
{
    for (qsizetype done = 0; done < text.size();) {
        const ssize_t written = ::pwrite(fd, text.constData() + done, text.size() - done, done);
        if (written < 0)
            return false;
        done += written;
    }
    return ::ftruncate(fd, text.size()) == 0;
}

} // namespace

InstanceLock::InstanceLock(const QString& folder) : m_folder(folder), m_path(fileNameIn(folder)) {}

InstanceLock::~InstanceLock()
{
    if (m_fd < 0)
        return;
    // Emptied only while it holds this instance's text: whatever else came to be written into
    // it meanwhile is kept.
    if (m_writable && readAll(m_fd) == m_text)
        replaceContent(m_fd, QByteArray());
    ::close(m_fd);
}

QString InstanceLock::fileNameIn(const QString& folder)
{
    return QDir(folder).filePath(ProgramState::ownFileName(ProgramState::OwnFile::Lock));
}

InstanceLock::Outcome InstanceLock::acquire()
{
    m_refusal.clear();
    if (m_fd >= 0)
        return Outcome::Locked;
    // Only a plain file is the lock: through a link the lock's text would be written into
    // whatever file it leads to (or make one where it leads nowhere), and a pipe or a
    // device is not opened at all. A folder is told by the open that fails on it.
    const QByteArray path = QFile::encodeName(m_path);
    if (struct stat info = {};
        ::lstat(path.constData(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode))
        return refuseSpecialFile(S_ISLNK(info.st_mode));
    // Opened, not made anew: every instance locks the one file of that name. Never through
    // a link that takes the place of the file meanwhile. Not handed on to the programs it
    // starts (an opener, a browser), which would hold the lock on after this instance has
    // ended.
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    int fd = ::open(path.constData(), O_RDWR | O_CREAT | kFlags, 0666);
    // A file that this user may only read (left by a run under another account) locks as
    // well; it just cannot name this run.
    const bool writable = fd >= 0;
    if (fd < 0 && (errno == EACCES || errno == EPERM))
        fd = ::open(path.constData(), O_RDONLY | kFlags);
    if (fd < 0)
        return errno == ELOOP ? refuseSpecialFile(true) : refuse(errno);
    if (struct stat info = {}; ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return refuseSpecialFile(false);
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int systemError = errno;
        ::close(fd);
        if (systemError == EWOULDBLOCK)
            return Outcome::HeldByAnotherInstance;
        m_refusal = QStringLiteral("The lock file %1, which keeps the program from running "
                                   "twice, cannot be locked: the disk of the folder %2 does not "
                                   "lock files (%3).\n\nCopy the whole folder %2 to a disk of "
                                   "this computer and start the program from there.")
                        .arg(shown(m_path), shown(m_folder), FileFailure::systemWords(systemError));
        return Outcome::Refused;
    }

    // No instance of this computer holds the file. One of another computer that shares the
    // folder may, where its disk does not pass locks on between computers: an instance
    // that ends in order leaves the file empty, so a name in it is a run that still goes
    // on there or ended there without order. Whatever else it holds is kept.
    const LockText::Computer here = LockText::Computer::current();
    if (const LockText::Reading found = LockText::read(readAll(fd), here);
        found.holder != LockText::Holder::None) {
        ::close(fd);
        m_refusal = LockText::refusal(found, m_path, m_folder);
        return Outcome::Refused;
    }
    const QByteArray text = LockText::of(QCoreApplication::applicationPid(), here);
    if (writable && !replaceContent(fd, text)) {
        const int systemError = errno;
        replaceContent(fd, QByteArray());
        ::close(fd);
        return refuse(systemError);
    }
    m_text = text;
    m_fd = fd;
    m_writable = writable;
    return Outcome::Locked;
}

InstanceLock::Outcome InstanceLock::refuseSpecialFile(bool link)
{
    m_refusal = QStringLiteral("The lock file %1, which keeps the program from running twice, "
                               "cannot be used: %2\n\nMove %1 out of the program folder or "
                               "remove it, then start the program again.")
                    .arg(shown(m_path), link ? QStringLiteral("it is a link to another file, "
                                                              "which the program does not "
                                                              "write through.")
                                             : QStringLiteral("it is not a file but a pipe, "
                                                              "a device or a socket."));
    return Outcome::Refused;
}

InstanceLock::Outcome InstanceLock::refuse(int systemError)
{
    const FileFailure failure = FileFailure::of(m_path, systemError);
    m_refusal =
        QStringLiteral("The lock file %1, which keeps the program from running twice, "
                       "cannot be made. %2\n\n%3")
            .arg(shown(m_path), failure.description(), failure.programFolderRemedy(m_folder));
    return Outcome::Refused;
}
