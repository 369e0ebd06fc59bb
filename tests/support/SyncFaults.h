#pragma once

#include "DiskWaits.h"
#include "Durability.h"

// While it lives, files written whole wait for the disk, and their syncs meet the errors it was
// given in place of the system's answers (Durability::Faults): a disk that fails, or a folder
// that may be written but not listed, for tests that run with rights that every folder grants.
class SyncFaults
{
public:
    explicit SyncFaults(const Durability::Faults& faults) : m_waits(true)
    {
        Durability::setFaults(faults);
    }
    ~SyncFaults() { Durability::setFaults({}); }
    SyncFaults(const SyncFaults&) = delete;
    SyncFaults& operator=(const SyncFaults&) = delete;

private:
    DiskWaits m_waits;
};
