#pragma once

#include "DbResult.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

// Moves old invoices and quotations into an archive: a copy of the business
// database that keeps the documents dated before a cut-off, while the
// current database keeps those dated on or after it.
//
// The copy is taken with SQLite's online backup, trimmed and checked in a
// file beside the chosen one (PendingFile), and only then put in its place;
// documents leave the current database only after that, in one transaction.
// A run that fails at any step leaves every document in the current database
// and no half-written archive behind, and so does any end of the program: the
// copy of a run that was killed is removed by the next start.
//
// The archive is written where the system writes at its name: through a link, over the file
// it leads to, and the link stays. A database that it replaces keeps every change it holds,
// also those that live only in its journals, until the copy has taken its place.
class DocumentArchive
{
public:
    enum class Outcome
    {
        Done,
        // The path names a file the program keeps for itself (ProgramFiles), a pipe or a
        // device, a file that another program holds, or a file the user did not agree to
        // replace.
        Refused,
        // The archive could not be written; nothing changed.
        CopyFailed,
        // The archive is written, but the current database keeps its documents: they could
        // not be removed, or the disk failed to keep the archive in its folder.
        RemovalFailed
    };

    struct Request
    {
        QString archivePath;
        // "yyyy/mm/dd": documents dated before it are archived.
        QString cutoff;
        bool removeInvoices = true;
        bool removeQuotations = true;
        // The user agreed to replace a file that is already at archivePath; without it
        // an existing file is refused and stays as it was.
        bool replaceExisting = false;
    };

    // Archives from `current`, the connection to the business database in
    // use. `error` tells the user what went wrong when the outcome is not Done.
    // When a file itself was in trouble (damaged, full, read-only) and `trouble` is
    // given, it receives that failure, naming the file, and `error` only says what
    // could not be done.
    static Outcome create(const QSqlDatabase& current, const Request& request, QString* error,
                          std::optional<DbFailure>* trouble = nullptr);
};
