#pragma once

#include "Durability.h"

// While it lives, commits and files written whole wait for the disk (as in the
// program) or not; afterwards the process waits as it did before.
class DiskWaits
{
public:
    explicit DiskWaits(bool wait) : m_before(Durability::waitsForDisk())
    {
        Durability::setWaitsForDisk(wait);
    }
    ~DiskWaits() { Durability::setWaitsForDisk(m_before); }
    DiskWaits(const DiskWaits&) = delete;
    DiskWaits& operator=(const DiskWaits&) = delete;

private:
    bool m_before;
};
