#pragma once

#include "DbResult.h"

#include <QString>

// Trouble of a database file itself, met after start-up: a damaged file, a full
// or failing disk, a read-only file or folder. It is told in one box, the message
// that start-up gives a file it refuses (the file, what is wrong, what to do, then
// SQLite's words), after what could not be done when the command that met it says
// so. Lists, windows and runs that meet it need not word it, and a failed read
// never passes for rows that are not there.
//
// Once: a trouble is told once for each command of the user. Failures met while
// its box waits or is shown join it, and the same trouble of the same file met
// again is not told again until the user next presses a key or a mouse button:
// a storm of failed reads (every page of a list, every row of a window) gives one
// box, while a later command that meets the trouble tells it again.

// From now on, trouble met anywhere (a list reading its rows as it is painted, a
// lookup whose caller only finds no rows) is told once the present event has been
// handled, or after the run under a progress window that met it.
void WatchDatabaseTrouble();

// Tells failure now when it is the file's trouble, after lead (what could not be
// done) when there is one; false, telling nothing, for any other failure.
bool TellDatabaseTrouble(const DbFailure& failure, const QString& lead = QString());
