#include "AccessibleInterfaces.h"
#include "AppGlobals.h"
#include "KeyHandling.h"
#include "ProgramWindows.h"
#include "StartUp.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    InstallAccessibleInterfaces();
    InstallKeyHandling();
    QApplication::setApplicationName(AppGlobals::applicationTitle());
    QApplication::setApplicationDisplayName(AppGlobals::applicationTitle());
    QApplication::setApplicationVersion(AppGlobals::ProgramVersion);

    RegisterProgramWindows();
    if (!RunStartUp(programStartUpHooks()))
        return 1;
    WatchEndRequests();
    return QApplication::exec();
}
