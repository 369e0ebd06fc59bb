#pragma once

#include <QString>

// Whether the program waits until the disk holds what it writes: every commit of
// a database connection and every file written whole. The program always waits;
// only test fixtures turn it off, for tests that check nothing across a power
// cut, so that a busy disk cannot make them slow. No setting and no environment
// variable reaches the switch, so that a user cannot lose durability by mistake.
namespace Durability {

bool waitsForDisk();
// For test fixtures. Connections opened afterwards follow the new value.
void setWaitsForDisk(bool wait);

// The statement that makes a new connection's commits wait for the disk, or not.
const char* synchronousStatement();

// Waits until the disk holds the file behind the descriptor; false, with the
// system's reason, when it cannot.
bool syncFile(int descriptor, QString* error);
// As syncFile for the file at path.
bool syncPath(const QString& path, QString* error);

// Waits until the disk holds the names in `folder` after a file in it took a new name.
// `fileInIt` is a descriptor of that file, or -1. A folder that the user may write in but not
// list (a drop-box folder) cannot be opened for its sync: the file system that holds it is
// synced through `fileInIt` instead, or, without one, the wait is left out. A file system that
// does not sync folders leaves it out too. False only when the disk failed, with the system's
// error in errno and its reason in `error`.
bool syncFolder(const QString& folder, int fileInIt, QString* error);

// For tests, which mostly run with rights that every folder grants: the errors that the
// system calls of the syncs above meet in place of the system's own answer, 0 for the
// system's. They hold until they are set anew.
struct Faults
{
    // fsync() of a file
    int syncFile = 0;
    // open() of a folder
    int openFolder = 0;
    // fsync() of a folder, or syncfs() of the file system that holds it
    int syncFolder = 0;
};
void setFaults(const Faults& faults);

} // namespace Durability
