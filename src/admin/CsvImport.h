#pragma once

#include "DbResult.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// One run of the CSV import: every line of a file checked against the
// format of the chosen master table, the accepted lines added as new rows
// in one transaction, the rejected lines kept with the reason for each.
class CsvImport
{
public:
    enum class Status
    {
        // Every line was read; the accepted ones are in the table.
        Finished,
        // The table is not one the import knows; nothing was read.
        UnknownTable,
        // The file could not be opened or read; nothing was added.
        FileError,
        // The file is binary data, not text; nothing was read from it.
        NotText,
        // Writing to the database failed; nothing was added.
        DatabaseError
    };

    struct FailedLine
    {
        int number = 0;
        // The line exactly as read.
        QString text;
        QString reason;
    };

    struct Result
    {
        Status status = Status::Finished;
        int imported = 0;
        int failed = 0;
        QList<FailedLine> failedLines;
        // Why the run stopped, for the user; "" when it finished.
        QString error;
        // The database's refusal when it stopped the run.
        std::optional<DbFailure> failure;
    };

    // Imports the file at `path` into `tableName` (tblCustomer, tblSalesPerson,
    // tblSupplier or tblProduct, any case) on `db`. Every line is a record, the
    // first one too. A line that does not split, holds a control character or
    // a value the format refuses, or whose ID is already in the table or on an
    // earlier line, is rejected; a file that is not text is not read. The rows go in whole or not
    // at all: when the database refuses a write or the commit, or the file cannot be read to its
    // end, no row is added and the status says why. How far it has read goes to the installed
    // progress watcher, between lines.
    static Result run(const QSqlDatabase& db, const QString& path, const QString& tableName);
};
