#pragma once

#include "ReportConnection.h"
#include "ReportError.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

// The rows of one run of a record source, held in memory (row-major, in blocks of rows,
// so that a long run never copies all of its rows to grow). Texts that repeat (dates,
// names, the ID of each of an invoice's lines) share one copy.
class ReportRowSet
{
public:
    // Runs the SQL with the named values bound to its ":name" placeholders (never pasted
    // into the text). A placeholder without a value is an error.
    static ReportRowSet query(const QSqlDatabase& db, const QString& sql,
                              const QHash<QString, QVariant>& values, ReportError* error);

    // The SQL with each ":name" placeholder outside quotes and comments replaced by "?";
    // *names receives the placeholder names in order.
    static QString positionalSql(const QString& sql, QStringList* names);

    QStringList columns() const { return m_columns; }
    int columnCount() const { return int(m_columns.size()); }
    int rowCount() const { return m_rowCount; }
    // Index of a column by name (without case), or -1.
    int columnIndex(const QString& name) const;
    const QVariant* row(int r) const
    {
        return m_blocks[size_t(r / BlockRows)].data() +
               size_t(r % BlockRows) * size_t(m_columns.size());
    }

private:
    QStringList m_columns;
    QHash<QString, int> m_index; // lower-case name
    static constexpr int BlockRows = 1024;
    std::vector<std::vector<QVariant>> m_blocks;
    int m_rowCount = 0;
};
