#pragma once

#include "DbResult.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// The journal of invoices and quotations that an editor holds open
// (tblOpenDocument). The editors write lines at once and keep the last saved
// lines in the snapshot tables; the journal tells, after a kill, which
// documents were never saved and which snapshots hold saved lines.
namespace OpenDocuments {

enum class Kind
{
    Invoice,
    Quotation
};

// The tables of a kind: the documents, their lines and the lines' snapshots, all keyed by key.
struct Tables
{
    QString header;
    QString lines;
    QString snapshot;
    QString key;
};
Tables tablesOf(Kind kind);

// Notes on MainConnection, inside the caller's transaction, that an editor
// holds the document open: saved when its snapshot now holds its saved lines,
// not saved when the document has never been saved.
DbResult<void> noteOpened(Kind kind, const QVariant& key, bool saved);
// The document's lines are the truth again (saved, restored or deleted).
DbResult<void> noteClosed(Kind kind, const QVariant& key);

// Puts every document on db back as it was last saved, in one transaction:
// never-saved documents go with their lines, a saved one gets its snapshot
// back as its lines (also without a journal row, as a file of schema
// version 1 leaves it), snapshots of deleted documents bring nothing back.
// Then the snapshot tables and the journal are empty.
DbResult<void> restoreLastSaved(const QSqlDatabase& db);

} // namespace OpenDocuments
