/*
 * Saves the progress window's show delay, raises it to the largest int, and restores it on
 * destruction.
 */
#include "TestDatabases.h"

#include "ModalProgress.h"

#include <limits>

TestDatabases::TestDatabases(Commits commits)
    : DataTestDatabases(commits), m_progressDelay(ModalProgress::showDelay())
{
    ModalProgress::setShowDelay(std::numeric_limits<int>::max());
}

TestDatabases::~TestDatabases()
{
    ModalProgress::setShowDelay(m_progressDelay);
}
