#pragma once

#include "DbResult.h"

#include <QString>

// One database file is used by one running instance of the program at a time, whichever
// folder, link or name leads to it: two instances on one file undo each other's work
// (start-up puts back the documents that the other has open), and two names of one file
// (a hard link) give SQLite two write-ahead logs for it.
//
// Every connection that the program opens on a database file holds the file: a lock
// (flock) on a descriptor of the file itself, taken before SQLite opens the file and let
// go once the program's last connection on it has closed. The lock is the file's, not a
// name's, so every path that reaches the file meets it, and the kernel drops it when its
// instance ends, however it ends.
//
// SQLite locks with fcntl, and closing any descriptor of a file drops every fcntl lock of
// the process on it (flock and fcntl locks do not meet on a local disk). So a file has
// one descriptor here, opened before the first connection and closed after the last, and a
// file that the program holds is recognised by its identity without being opened again.
namespace DatabaseFileLock {

// The extended result code of a file that another running instance has open, or that this
// one has open under another name: SQLite's "busy" with an extension that SQLite never gives.
inline constexpr int kOpenElsewhere = 5 /* SQLITE_BUSY */ | (0x70 << 8);

// Holds the file at `path` for the connection about to be opened on it under
// `connectionName`. Refused (kOpenElsewhere) when another instance holds it, or when this
// program holds it under another name; nothing is left held then.
DbResult<void> hold(const QString& connectionName, const QString& path);
// Lets go the hold of a connection that has been closed; the lock goes with the file's last.
void release(const QString& connectionName);

// True when this program holds the file at `path`, under whatever name.
bool isHeldHere(const QString& path);

} // namespace DatabaseFileLock
