#include "AppGlobals.h"
#include "CurrencyList.h"
#include "ListWindows.h"
#include "ReportCommands.h"
#include "ReportOutput.h"
#include "StartUp.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(AppGlobals::applicationTitle());
    QApplication::setApplicationDisplayName(AppGlobals::applicationTitle());
    QApplication::setApplicationVersion(AppGlobals::ProgramVersion);

    RegisterReportDefinitions();
    RegisterReportCommands();
    RegisterListWindows();

    StartUpHooks hooks;
    hooks.loadCurrencyList = LoadCurrencyNameList;
    hooks.showList = ShowStartList;
    if (!RunStartUp(hooks))
        return 1;
    return QApplication::exec();
}
