// Qt keeps what its file dialogs were last left at (the view, the folder) in the user's
// settings, which every test program, and every copy of one run at once, would share: a test
// would find the dialog as another left it. Each test process keeps them in a folder of its
// own, set before anything reads the settings.

#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

namespace {

const bool kOwnSettings = [] {
    static QTemporaryDir folder;
    return folder.isValid() && qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.path()));
}();

} // namespace
