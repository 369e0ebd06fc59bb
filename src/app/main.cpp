#include "AppGlobals.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(AppGlobals::applicationTitle());
    return 0;
}
