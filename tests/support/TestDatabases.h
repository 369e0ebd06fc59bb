#pragma once

#include "DataTestDatabases.h"

// The test databases for tests that open windows. While they live no progress
// window appears, however long a run takes on a loaded machine: tests that
// answer a modal window from a timer would meet it.
class TestDatabases : public DataTestDatabases
{
public:
    explicit TestDatabases(Commits commits = Commits::Quick);
    ~TestDatabases();

private:
    int m_progressDelay;
};
