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

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

#include <sys/statvfs.h>

namespace {

// Room for the files of the biggest test, with every test program running at once.
constexpr unsigned long long kRoomInMemory = 2ull << 30;

// Set for the programs a test starts.
const char kInherited[] = "ZAP_TEST_IN_OWN_FOLDERS";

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

const bool kOwnFolders = [] {
    static QTemporaryDir folder(placeForTemporaryFiles() + QStringLiteral("/zap-test-XXXXXX"));
    if (!folder.isValid())
        return false;
    const QString temporary = folder.filePath(QStringLiteral("tmp"));
    const QString settings = folder.filePath(QStringLiteral("config"));
    return QDir().mkpath(temporary) && QDir().mkpath(settings) &&
           qputenv("TMPDIR", QFile::encodeName(temporary)) &&
           qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings)) && qputenv(kInherited, "1");
}();

} // namespace
