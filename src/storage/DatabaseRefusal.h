#pragma once

#include "DbResult.h"

#include <QString>

#include <functional>

// What the program says when it cannot use a database file: the file, what
// is wrong with it and what the user can do about it, with SQLite's own words
// last. Every refusal of a database file is worded here.
namespace DatabaseRefusal {

// "The database file <path> <problem>." then the remedy, then the detail in
// brackets when there is one.
QString text(const QString& path, const QString& problem, const QString& remedy,
             const QString& detail = QString());

// A failure that SQLite reported while the file was in use: a read-only file or
// folder, a damaged, full or busy file, a file open in another instance of the program
// (DatabaseFileLock), or a disk that fails is named as such;
// any other failure is told as `problem` ("cannot be used", "cannot be brought up
// to date"). The failure's own file, when it names one, goes before path.
QString ofFailure(const QString& path, const DbFailure& failure, const QString& problem);

// The failure lies with the file itself, not with one statement: it is damaged,
// its disk is full or fails, it or its folder may not be written, or it is open in
// another instance. Whatever the
// program was doing, it cannot go on with that file until the user has acted.
bool isFileTrouble(const DbFailure& failure);
// The file itself is damaged: not its disk, its rights or its room.
bool isDamage(const DbFailure& failure);

// Where the failures of the file's trouble are told as they are met, wherever
// they are met: core shows them to the user. Only failures that isFileTrouble
// reach it; none while no one listens.
void setTroubleListener(std::function<void(const DbFailure&)> listener);
// Tells the listener of failure when it is the file's trouble.
void noticeTrouble(const DbFailure& failure);

} // namespace DatabaseRefusal
