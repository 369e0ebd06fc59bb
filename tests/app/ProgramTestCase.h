#pragma once

#include "ProgramTestFixture.h"

#include <QObject>

#include <memory>

// A test class over the program as ProgramTestFixture starts it, once for all its tests;
// the windows a test leaves loaded are unloaded after it. QTest runs these slots for the
// class that derives from this one. A class with more to set up declares its own
// initTestCase, which starts with startProgram(), or its own cleanup, which ends with
// ProgramTestCase::cleanup().
class ProgramTestCase : public QObject
{
    Q_OBJECT

protected:
    // Starts the program; false, the test failed with the reason, when it could not.
    bool startProgram();

protected slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

private:
    std::unique_ptr<ProgramTestFixture> m_program;
};
