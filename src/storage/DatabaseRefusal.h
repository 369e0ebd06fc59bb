#pragma once

#include "DbResult.h"

#include <QString>

// What the program says when it cannot use a database file: the file, what
// is wrong with it and what the user can do about it, with SQLite's own words
// last. Every refusal of a database file is worded here.
namespace DatabaseRefusal {

// "The database file <path> <problem>." then the remedy, then the detail in
// brackets when there is one.
QString text(const QString& path, const QString& problem, const QString& remedy,
             const QString& detail = QString());

// A failure that SQLite reported while the file was in use: a read-only,
// damaged, full or busy file is named as such; any other failure is told as
// `problem` ("cannot be used", "cannot be brought up to date").
QString ofFailure(const QString& path, const DbFailure& failure, const QString& problem);

} // namespace DatabaseRefusal
