#pragma once

#include "DbResult.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <optional>

// The rows of one table, found by reading the table itself when the way to them along
// their order is damaged: a damaged page of the index that orders them, or of the table
// that a sort or a condition must read whole. An index is a copy of what the table holds,
// so a damaged index costs no row; a damaged page of the table costs the rows on it, and
// the rows around it are still reached by their rowid.
struct TableRows
{
    // Quoted; a view or a query has no rowid to reach its rows by.
    QString table;
    // The condition on the rows, with its values' placeholders; "" for none.
    QString where;
    // The order's terms (ORDER BY without the words); "" for the table's own.
    QString order;
    QVariantList values;
};

struct ReadableRows
{
    // The rowids of the rows that can be read, in the order asked (or, when it cannot be
    // made, in the order the file keeps them).
    QList<qint64> keys;
    // Rows that are there (they are counted) but cannot be read; they come after the keys.
    int unreadable = 0;
    // Rows could not be read, and how many of them match the condition is not known.
    bool missing = false;
    // The keys are in the order asked.
    bool ordered = true;
};

// The rows that can be read of rows, read while the file is damaged; none when the
// rows are not a table's (a view), so that only the way along their order leads to them.
std::optional<ReadableRows> findReadableRows(const QSqlDatabase& db, const TableRows& rows);
