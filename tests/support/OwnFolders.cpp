// Each test process keeps its temporary files and Qt's settings in a folder of its own, set
// before anything reads them:
// - Qt keeps what its file dialogs were last left at (the view, the folder) in the user's
//   settings, which every test program, and every copy of one run at once, would share: a
//   test would find the dialog as another left it.
// - The fixtures, their databases and the files the tests write are temporary. On a disk that
//   other work keeps busy, each file made, renamed or removed can wait for the disk, which no
//   test is about: where the system has room in memory, they are kept there. The waits the
//   program makes (fsync) still happen there, as cheap calls.
// A program a test starts makes its own inside the test's, which removes both as it ends,
// also where the test killed that program.
//
// A process that crashes, or is killed at its time limit, cannot remove its folder. So each
// process holds a lock on its folder for as long as it runs, which the system lets go of
// however the process ends, and every test program, as it starts, removes the folders beside
// its own whose locks it can take.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QtGlobal>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdlib>

namespace {

// Room for the files of the biggest test, with every test program running at once.
constexpr unsigned long long kRoomInMemory = 2ull << 30;

// Set for the programs a test starts.
const char kInherited[] = "ZAP_TEST_IN_OWN_FOLDERS";

// How the names of the folders begin.
const char kPrefix[] = "zap-test-run-";

QString placeForTemporaryFiles()
{
    if (qEnvironmentVariableIsSet(kInherited))
        return QDir::tempPath();
    const QString memory = QStringLiteral("/dev/shm");
    struct statvfs room = {};
    if (::statvfs(QFile::encodeName(memory).constData(), &room) == 0 &&
        room.f_bavail * (unsigned long long)room.f_frsize >= kRoomInMemory)
        return memory;
    return QDir::tempPath();
}

// The folder itself, for its lock; never through a link.
int openFolder(const QByteArray& path)
{
    return ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Removes the folders in `place` that no running process holds.
void removeEndedFolders(const QString& place)
{
    const QStringList names =
        QDir(place).entryList({QLatin1String(kPrefix) + QLatin1Char('*')},
                              QDir::Dirs | QDir::NoSymLinks | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const QString path = place + QLatin1Char('/') + name;
        const int folder = openFolder(QFile::encodeName(path));
        if (folder < 0)
            continue;
        struct stat owner = {};
        // Held while the folder goes, so that no process takes it meanwhile.
        if (::fstat(folder, &owner) == 0 && owner.st_uid == ::geteuid() &&
            ::flock(folder, LOCK_EX | LOCK_NB) == 0)
            QDir(path).removeRecursively();
        ::close(folder);
    }
}

// This process's folder, locked from its making to its removal at the end.
class OwnFolder
{
public:
    explicit OwnFolder(const QString& place)
    {
        removeEndedFolders(place);
        // Another start may remove a folder between its making and its lock: another is made.
        for (int tries = 0; tries < 10 && m_lock < 0; ++tries)
            take(place);
    }
    ~OwnFolder()
    {
        if (m_lock < 0)
            return;
        QDir(m_path).removeRecursively();
        ::close(m_lock);
    }
    OwnFolder(const OwnFolder&) = delete;
    OwnFolder& operator=(const OwnFolder&) = delete;

    // "" when none could be made.
    QString path() const { return m_lock < 0 ? QString() : m_path; }

private:
    void take(const QString& place)
    {
        QByteArray name =
            QFile::encodeName(place + QLatin1Char('/') + QLatin1String(kPrefix)) + "XXXXXX";
        if (!::mkdtemp(name.data()))
            return;
        const int lock = openFolder(name);
        if (lock < 0)
            return;
        struct stat held = {};
        struct stat named = {};
        if (::flock(lock, LOCK_EX) == 0 && ::fstat(lock, &held) == 0 &&
            ::stat(name.constData(), &named) == 0 && held.st_dev == named.st_dev &&
            held.st_ino == named.st_ino) {
            m_lock = lock;
            m_path = QFile::decodeName(name);
            return;
        }
        ::close(lock);
    }

    int m_lock = -1;
    QString m_path;
};

const bool kOwnFolders = [] {
    static OwnFolder folder(placeForTemporaryFiles());
    if (folder.path().isEmpty())
        return false;
    const QString temporary = folder.path() + QStringLiteral("/tmp");
    const QString settings = folder.path() + QStringLiteral("/config");
    return QDir().mkpath(temporary) && QDir().mkpath(settings) &&
           qputenv("TMPDIR", QFile::encodeName(temporary)) &&
           qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings)) && qputenv(kInherited, "1");
}();

} // namespace
