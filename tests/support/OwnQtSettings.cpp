// Qt keeps what its file dialogs were last left at (the view, the folder) in the user's
// settings, which every test program, and every copy of one run at once, would share: a test
// would find the dialog as another left it. Each test process keeps them in a folder of its
// own, set before anything reads the settings. The folder is in memory where the system
// has such a place: Qt waits for the disk each time it writes them, which no test is about.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

namespace {

const bool kOwnSettings = [] {
    static QTemporaryDir folder((QDir(QStringLiteral("/dev/shm")).exists()
                                     ? QStringLiteral("/dev/shm")
                                     : QDir::tempPath()) +
                                QStringLiteral("/zap-qt-XXXXXX"));
    return folder.isValid() && qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.path()));
}();

} // namespace
