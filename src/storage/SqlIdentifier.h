#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Table and column names that reach SQL text are checked against the schema of
// the connection and quoted; values never reach SQL text except through
// literal(), which is for the text of saved views only.
class SqlIdentifier
{
public:
    static bool isTable(const QSqlDatabase& db, const QString& name);
    // Tables and views alike.
    static bool isRelation(const QSqlDatabase& db, const QString& name);
    static bool isColumn(const QSqlDatabase& db, const QString& relation, const QString& column);
    static QStringList columns(const QSqlDatabase& db, const QString& relation);

    // "name" with embedded quotes doubled.
    static QString quoted(const QString& name);
    // 'value' with embedded quotes doubled, for text that must live inside a view.
    static QString literal(const QString& value);
};
