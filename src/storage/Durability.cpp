#include "Durability.h"

#include "FileFailure.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

std::atomic<bool> g_waitsForDisk{true};
Durability::Faults g_faults;

QString systemReason()
{
    return FileFailure::systemWords(errno);
}

// The system call's result, or -1 with `fault` in errno where a test set one.
int unlessFaulted(int fault, int result)
{
    if (fault == 0)
        return result;
    errno = fault;
    return -1;
}

// The errors of a folder's sync that tell of no failure of the disk: the system refuses to
// open a folder that may not be listed, and a file system (or a file on it) that cannot sync
// folders says so.
bool isNoDiskFailure(int systemError)
{
    return systemError == EACCES || systemError == EPERM || systemError == EINVAL ||
           systemError == EROFS || systemError == ENOTSUP || systemError == ENOSYS;
}

} // namespace

bool Durability::waitsForDisk()
{
    return g_waitsForDisk.load();
}

void Durability::setWaitsForDisk(bool wait)
{
    g_waitsForDisk.store(wait);
}

const char* Durability::synchronousStatement()
{
    return waitsForDisk() ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF";
}

bool Durability::syncFile(int descriptor, QString* error)
{
    if (!waitsForDisk() || unlessFaulted(g_faults.syncFile, ::fsync(descriptor)) == 0)
        return true;
    *error = systemReason();
    return false;
}

bool Durability::syncPath(const QString& path, QString* error)
{
    if (!waitsForDisk())
        return true;
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        *error = systemReason();
        return false;
    }
    const bool synced = syncFile(descriptor, error);
    ::close(descriptor);
    return synced;
}

bool Durability::syncFolder(const QString& folder, int fileInIt, QString* error)
{
    if (!waitsForDisk())
        return true;
    const int descriptor =
        unlessFaulted(g_faults.openFolder, ::open(QFile::encodeName(folder).constData(),
                                                  O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    int synced = 0;
    if (descriptor >= 0) {
        synced = unlessFaulted(g_faults.syncFolder, ::fsync(descriptor));
        const int systemError = errno;
        ::close(descriptor);
        errno = systemError;
    } else if (errno == EACCES || errno == EPERM) {
        if (fileInIt < 0)
            return true;
        synced = unlessFaulted(g_faults.syncFolder, ::syncfs(fileInIt));
    } else {
        synced = -1;
    }
    if (synced == 0 || isNoDiskFailure(errno))
        return true;
    *error = systemReason();
    return false;
}

void Durability::setFaults(const Faults& faults)
{
    g_faults = faults;
}
