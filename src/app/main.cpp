#include "AccessLetters.h"
#include "AccessibleInterfaces.h"
#include "AppGlobals.h"
#include "ButtonKeys.h"
#include "ProgramWindows.h"
#include "StartUp.h"
#include "TypeAhead.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    InstallAccessibleInterfaces();
    InstallButtonEnterKey();
    InstallButtonAccessKeys();
    InstallTypeAhead();
    InstallBoxAccessKeys();
    QApplication::setApplicationName(AppGlobals::applicationTitle());
    QApplication::setApplicationDisplayName(AppGlobals::applicationTitle());
    QApplication::setApplicationVersion(AppGlobals::ProgramVersion);

    RegisterProgramWindows();
    if (!RunStartUp(programStartUpHooks()))
        return 1;
    WatchEndRequests();
    return QApplication::exec();
}
