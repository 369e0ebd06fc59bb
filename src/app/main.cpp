/*
 * Starts the program: accessibility and key handling first, then the application's names, window
 * registration, start-up and the event loop.
 */
#include "AccessibleInterfaces.h"
#include "AppGlobals.h"
#include "KeyHandling.h"
#include "ProgramApplication.h"
#include "ProgramWindows.h"
#include "StartUp.h"

int main(int argc, char* argv[])
{
    ProgramApplication app(argc, argv);
    InstallAccessibleInterfaces();
    InstallKeyHandling();
    QApplication::setApplicationName(AppGlobals::applicationTitle());
    QApplication::setApplicationDisplayName(AppGlobals::applicationTitle());
    QApplication::setApplicationVersion(AppGlobals::ProgramVersion);

    // Registration precedes start-up, whose hooks may show the start list; a failed start-up
    // returns 1 without entering the event loop.
    RegisterProgramWindows();
    if (!RunStartUp(programStartUpHooks()))
        return 1;
    WatchEndRequests();
    return QApplication::exec();
}
