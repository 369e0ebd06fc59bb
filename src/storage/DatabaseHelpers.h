#pragma once

#include "DbResult.h"
#include "RecordSet.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QVariant>

#include <optional>

class QSqlQuery;
struct sqlite3;

// The shared data-access layer over the two databases. Every value is bound as
// a parameter; every table and column name is checked against the schema of
// the connection. Helpers that cannot do their work change nothing, log why,
// and tell the caller through their result.

// Opens a new connection on fullPath, or on DatabaseFolder + fileName when
// fullPath is empty. A missing file is not created; a file that is not an
// SQLite database is refused. Its commits wait for the disk (see Durability).
DbResult<QSqlDatabase> OpenADOConnection(const QString& fileName, const QString& fullPath);
// Closes a connection made by OpenADOConnection and forgets its name.
void CloseADOConnection(const QString& connectionName);

// Rows of table whose field equals value (text compared without regard to
// case); every row when field or value is empty.
DbResult<RecordSet> GetADORecordSet(const QSqlDatabase& db, const QString& table,
                                    const QString& field, const QVariant& value);
// As GetADORecordSet for a numeric field; a value that is not a number is a failure.
DbResult<RecordSet> GetADONumericRecordSet(const QSqlDatabase& db, const QString& table,
                                           const QString& field, const QString& value);

// Sets setField of the rows whose whereField equals whereValue. An empty
// filter changes nothing and fails: emptying a column is never a default.
DbResult<void> updateRecordSet(const QSqlDatabase& db, const QString& table,
                               const QString& setField, const QVariant& setValue,
                               const QString& whereField, const QVariant& whereValue);
// As updateRecordSet with a numeric key; key 0 changes nothing and fails.
DbResult<void> updateNumericRecordSet(const QSqlDatabase& db, const QString& table,
                                      const QString& setField, const QVariant& setValue,
                                      const QString& whereField, qint64 whereNumber);

// Deletes the rows whose field equals value without regard to case. An empty
// field or value deletes nothing and fails; use EmptyTable for all rows.
DbResult<void> DeleteRecord(const QSqlDatabase& db, const QString& table, const QString& field,
                            const QVariant& value);
// Deletes the row whose keyField is key in a unit of work of its own, so that
// the row goes whole or stays; a refusal comes back with its reason.
DbResult<void> DeleteRecordInTransaction(const QSqlDatabase& db, const QString& table,
                                         const QString& keyField, const QVariant& key);
// Deletes every row of table; an empty table is left unwritten.
DbResult<void> EmptyTable(const QSqlDatabase& db, const QString& table);

// Copies the rows of sourceTable whose keyField is oldKey into targetTable with
// keyField set to newKey. The two tables have the same columns. One transaction.
DbResult<void> CopyRecordsToTableWithNewKey(const QSqlDatabase& db, const QString& sourceTable,
                                            const QString& targetTable, const QString& keyField,
                                            const QVariant& oldKey, const QVariant& newKey);
// Adds to table a copy of each row of oldKey under newKey; the table's own
// autoincrement key gets new values. The copy goes straight from table to
// table, so whatever scratchTable holds stays as it was.
DbResult<void> DuplicateRecordsWithNewKey(const QSqlDatabase& db, const QString& table,
                                          const QString& scratchTable, const QString& keyField,
                                          const QVariant& oldKey, const QVariant& newKey);

// Replaces the text of a saved query (a view) in one transaction; the old
// text stays when the new one does not compile. A view that already holds
// the text is left as it is.
DbResult<void> SetStoredViewSQL(const QSqlDatabase& db, const QString& name, const QString& sql);

// Runs a statement with bound values; for callers' own SQL. Logs failures.
DbResult<void> executeStatement(const QSqlDatabase& db, const QString& sql,
                                const QVariantList& values = {});
// Reads the rows of a query with bound values.
DbResult<RecordSet> readRecordSet(const QSqlDatabase& db, const QString& sql,
                                  const QVariantList& values = {});

// The schema cookie of the connection's database, which counts schema changes up
// from 0; -1 when it cannot be read. The statement is prepared once a connection.
int schemaVersion(const QSqlDatabase& db);

// That table (or view) has those columns (letter case aside); what names the
// operation in the log.
DbResult<void> checkColumns(const QSqlDatabase& db, const QString& table, const QStringList& fields,
                            const QString& what);
// SQLite's words of a failure, without the driver's step that met them ("Unable to fetch
// row"); the driver's words when SQLite gave none.
QString sqliteWords(const QSqlError& error);
// Logs a failure; the failure to return.
DbFailure reportDatabaseError(const QString& what, const QSqlError& error);
DbFailure reportDatabaseError(const QString& what, const QString& message);
// Logs the last failure of a query, naming the file it ran on; a failure of the
// file itself (damaged, full, read-only) is also noticed where it is told to the user.
DbFailure reportDatabaseError(const QString& what, const QSqlQuery& query);
// The same for a statement run on the connection's SQLite handle.
DbFailure reportDatabaseError(const QString& what, sqlite3* handle);
