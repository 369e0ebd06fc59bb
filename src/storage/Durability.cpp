#include "Durability.h"

#include "FileFailure.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

std::atomic<bool> g_waitsForDisk{true};

QString systemReason()
{
    return FileFailure::systemWords(errno);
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
    if (!waitsForDisk() || ::fsync(descriptor) == 0)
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
