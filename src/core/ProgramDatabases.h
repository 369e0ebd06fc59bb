#pragma once

#include "DatabaseJournals.h"

#include <QString>

class QSqlDatabase;

// The database files that the program works on, which no file it writes (an archive,
// an export) may ever replace.

// True for the current business database (`current`, an archive while one is open),
// the shipped business database, the settings database, any file that the program holds
// open under whatever name, and their journal files.
bool isProgramDatabaseFile(const QSqlDatabase& current, const QString& path);

// True when another program (another instance of this one among them) holds a lock on the
// database that `path` or, for a journal file, its database stands for.
bool isDatabaseHeldByAnotherProgram(const QString& path);

// Keeps every other instance of the program from opening the database that `path` or, for a
// journal file, its database stands for, from now until it goes: a file about to be replaced
// must not be opened meanwhile. Refused when another instance has it open; a database that
// is not there needs no hold.
class DatabaseReplacementHold
{
public:
    explicit DatabaseReplacementHold(const QString& path);
    ~DatabaseReplacementHold();
    DatabaseReplacementHold(const DatabaseReplacementHold&) = delete;
    DatabaseReplacementHold& operator=(const DatabaseReplacementHold&) = delete;

    bool isRefused() const { return m_refused; }

private:
    bool m_held = false;
    bool m_refused = false;
};
