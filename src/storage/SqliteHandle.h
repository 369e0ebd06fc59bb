#pragma once

#include <QSqlDatabase>

struct sqlite3;

// The SQLite handle under an open connection (for the backup API and schema
// scripts); null when the connection is not open.
sqlite3* sqliteHandle(const QSqlDatabase& db);
