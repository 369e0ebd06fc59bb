/*
 * Starts the program fixture once per test class, fails the test with the fixture's reason when it
 * cannot start, and unloads leftover windows after each test.
 */
#include "ProgramTestCase.h"

#include <QtTest>

bool ProgramTestCase::startProgram()
{
    m_program = std::make_unique<ProgramTestFixture>();
    QString error;
    if (m_program->start(&error))
        return true;
    QTest::qFail(qPrintable(error), __FILE__, __LINE__);
    return false;
}

void ProgramTestCase::initTestCase()
{
    startProgram();
}

void ProgramTestCase::cleanupTestCase()
{
    // Destroying the fixture removes the scripted message service it installed.
    m_program.reset();
}

void ProgramTestCase::cleanup()
{
    ProgramTestFixture::unloadWindows();
}
