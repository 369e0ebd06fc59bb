#include "InstanceLock.h"

#include "FileFailure.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSysInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The computer that the lock file names, when it names one that is not this computer:
// its lines are the process id, the program, the host name and the machine's id.
QString otherComputerOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    const QList<QByteArray> lines = file.read(4096).split('\n');
    bool isNumber = false;
    if (lines.size() < 3 || lines.first().toLongLong(&isNumber) <= 0 || !isNumber)
        return QString();
    const QString host = QString::fromUtf8(lines.at(2));
    const QByteArray machine = lines.value(3);
    const QByteArray ourMachine = QSysInfo::machineUniqueId();
    const bool same = !machine.isEmpty() && !ourMachine.isEmpty()
                          ? machine == ourMachine
                          : host.isEmpty() || host == QSysInfo::machineHostName();
    return same ? QString() : host;
}

// What the user can do when the program folder cannot be written in.
QString adviceFor(const FileFailure& failure, const QString& folder)
{
    const QString keeps =
        QStringLiteral("The program keeps its databases (in Db), the company logo and the import "
                       "error log in its program folder as well. ");
    switch (failure.cause()) {
    case FileFailure::Cause::NoPermission:
        return keeps + QStringLiteral("Give your user account the right to write in the folder "
                                      "%1, or install the program into a folder of your own, "
                                      "then start the program again.")
                           .arg(shown(folder));
    case FileFailure::Cause::ReadOnlyDisk:
        return keeps + QStringLiteral("Copy the whole folder %1 to a disk that can be written "
                                      "to and start the program from there.")
                           .arg(shown(folder));
    case FileFailure::Cause::DiskFull:
        return QStringLiteral("Make room on that disk, then start the program again.");
    default:
        break;
    }
    return QStringLiteral("Start the program from its program folder (the folder that holds Db, "
                          "image and manual), in a place that you can write in.");
}

} // namespace

InstanceLock::InstanceLock(const QString& folder) : m_folder(folder), m_path(fileNameIn(folder)) {}

InstanceLock::~InstanceLock() = default;

QString InstanceLock::fileNameIn(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral(".zapinvoice.lock"));
}

InstanceLock::Outcome InstanceLock::acquire()
{
    m_refusal.clear();
    m_lock = std::make_unique<QLockFile>(m_path);
    // Never stale by its age: an instance may run for weeks.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0))
        return Outcome::Locked;
    if (m_lock->error() != QLockFile::LockFailedError)
        return refuseCreation();

    // A file of that name is there. QLockFile takes it for another instance's whenever it
    // cannot read a running process of this computer out of it (an empty file, a folder);
    // whether a process holds it open and locked is what tells.
    const Holder holder = this->holder();
    if (holder == Holder::Held)
        return Outcome::HeldByAnotherInstance;
    if (const QString host = otherComputerOf(m_path); !host.isEmpty()) {
        m_refusal = QStringLiteral("The lock file %1 says that the program is running on the "
                                   "computer \"%2\", which uses the same program folder.\n\n"
                                   "If the program is not running there, remove the file %1, "
                                   "then start the program again.")
                        .arg(shown(m_path), host);
        return Outcome::Refused;
    }
    // Without flock a readable file names a process of this computer that still runs.
    if (holder == Holder::Unknown && m_lock->getLockInfo(nullptr, nullptr, nullptr))
        return Outcome::HeldByAnotherInstance;
    return removeLeftOver();
}

InstanceLock::Holder InstanceLock::holder() const
{
    const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return Holder::Unknown;
    Holder holder = Holder::Free;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        holder = errno == EWOULDBLOCK ? Holder::Held : Holder::Unknown;
    ::close(fd);
    return holder;
}

InstanceLock::Outcome InstanceLock::removeLeftOver()
{
    const QByteArray path = QFile::encodeName(m_path);
    // Removed while locked, so that an instance starting at this moment cannot lose its
    // new file to this removal.
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        ::close(fd);
        return Outcome::HeldByAnotherInstance;
    }
    const int removed = ::unlink(path.constData());
    const int systemError = errno;
    if (fd >= 0)
        ::close(fd);
    if (removed != 0) {
        const FileFailure failure = FileFailure::of(
            m_path, systemError, QString::fromLocal8Bit(std::strerror(systemError)));
        const bool folderRefuses = failure.cause() == FileFailure::Cause::NoPermission ||
                                   failure.cause() == FileFailure::Cause::ReadOnlyDisk;
        m_refusal = QStringLiteral("The lock file %1 was left behind by a run of the program that "
                                   "did not end in order, and it cannot be removed. %2\n\n%3")
                        .arg(shown(m_path), failure.description(),
                             folderRefuses ? adviceFor(failure, m_folder)
                                           : QStringLiteral("Remove %1, then start the program "
                                                            "again.")
                                                 .arg(shown(m_path)));
        return Outcome::Refused;
    }
    if (m_lock->tryLock(0))
        return Outcome::Locked;
    if (m_lock->error() == QLockFile::LockFailedError)
        return Outcome::HeldByAnotherInstance;
    return refuseCreation();
}

InstanceLock::Outcome InstanceLock::refuseCreation()
{
    // QLockFile tells only that it failed: the same creation, made here, tells why.
    const QByteArray path = QFile::encodeName(m_path);
    int systemError = 0;
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        systemError = errno;
    } else {
        const QByteArray content(256, '\n');
        if (::write(fd, content.constData(), content.size()) != content.size() || ::fsync(fd) != 0)
            systemError = errno;
        ::close(fd);
        ::unlink(path.constData());
    }
    const FileFailure failure = FileFailure::of(
        m_path, systemError,
        systemError ? QString::fromLocal8Bit(std::strerror(systemError)) : QString());
    m_refusal = QStringLiteral("The lock file %1, which keeps the program from running twice, "
                               "cannot be made. %2\n\n%3")
                    .arg(shown(m_path), failure.description(), adviceFor(failure, m_folder));
    return Outcome::Refused;
}
