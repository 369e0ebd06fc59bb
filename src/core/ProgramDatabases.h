#pragma once

#include <QString>
#include <QStringList>

class QSqlDatabase;

// The database files that the program works on, which no file it writes (an archive,
// an export) may ever replace.

// The endings of the files SQLite keeps beside a database ("-wal", "-shm", "-journal").
const QStringList& journalSuffixes();

// True for the current business database (`current`, an archive while one is open),
// the shipped business database, the settings database, any file that the program holds
// open under whatever name, and their journal files.
bool isProgramDatabaseFile(const QSqlDatabase& current, const QString& path);

// True when another program (another instance of this one among them) holds a lock on the
// database that `path` or, for a journal file, its database stands for.
bool isDatabaseHeldByAnotherProgram(const QString& path);
