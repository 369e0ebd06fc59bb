#pragma once

#include "ProgramApplication.h"

#include <QtTest>

// QTEST_MAIN with the program's own application object, whose key rules (InstallKeyHandling)
// see every event before any filter does.
#define ZAP_TEST_MAIN(TestObject)                                                                  \
    int main(int argc, char* argv[])                                                               \
    {                                                                                              \
        ProgramApplication app(argc, argv);                                                        \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
