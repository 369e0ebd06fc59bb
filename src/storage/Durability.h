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
// As syncFile for the file or folder at path; a folder's sync keeps the names
// in it (a new or renamed file).
bool syncPath(const QString& path, QString* error);

} // namespace Durability
