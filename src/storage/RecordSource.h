#pragma once

#include <QString>
#include <QVariantList>

// What a data control shows: an SQL text and the values bound to its
// placeholders. A source made from one table keeps its parts, so that a sort
// can replace the order without wrapping the query (and keep using indexes).
struct RecordSource
{
    QString sql;
    QVariantList values;

    // Set only for a source on one table.
    QString table;
    QString where;
    QString orderBy;

    bool isTableSource() const { return !table.isEmpty(); }

    // A complete query of its own, such as a search window builds.
    static RecordSource fromSql(const QString& sql, const QVariantList& values = {})
    {
        RecordSource s;
        s.sql = sql.trimmed();
        while (s.sql.endsWith(QLatin1Char(';')))
            s.sql.chop(1);
        s.values = values;
        return s;
    }

    // SELECT * FROM table [WHERE where] [ORDER BY orderBy]; the names are
    // expected checked and quoted already.
    static RecordSource fromTable(const QString& quotedTable, const QString& where,
                                  const QVariantList& values, const QString& orderBy)
    {
        RecordSource s;
        s.table = quotedTable;
        s.where = where;
        s.orderBy = orderBy;
        s.values = values;
        s.sql = QStringLiteral("SELECT * FROM ") + quotedTable;
        if (!where.isEmpty())
            s.sql += QStringLiteral(" WHERE ") + where;
        if (!orderBy.isEmpty())
            s.sql += QStringLiteral(" ORDER BY ") + orderBy;
        return s;
    }
};
