#pragma once

#include <QSqlDatabase>

class QSqlDriver;
struct sqlite3;

// The SQLite handle under an open connection (for the backup API and schema
// scripts); null when the connection is not open.
sqlite3* sqliteHandle(const QSqlDatabase& db);
// The same for the driver of a connection or query; null when it is not SQLite's.
sqlite3* sqliteHandle(const QSqlDriver* driver);
// The system's error (errno) behind SQLite's failure `code` on handle when it is a failure to
// read, write or open a file; 0 otherwise or without a handle.
int systemErrorOf(sqlite3* handle, int code);
