#include "SqlIdentifier.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

bool relationOfType(const QSqlDatabase& db, const QString& name, const QString& type)
{
    if (name.isEmpty() || !db.isOpen())
        return false;
    QSqlQuery q(db);
    // An empty type matches tables and views alike; otherwise the type is bound before the name,
    // in the order of the placeholders.
    q.prepare(type.isEmpty() ? QStringLiteral("SELECT 1 FROM sqlite_master WHERE type IN "
                                              "('table','view') AND name = ? COLLATE NOCASE")
                             : QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = ? AND "
                                              "name = ? COLLATE NOCASE"));
    if (!type.isEmpty())
        q.addBindValue(type);
    q.addBindValue(name);
    // A failing query and a missing row both give false.
    return q.exec() && q.next();
}

} // namespace

bool SqlIdentifier::isTable(const QSqlDatabase& db, const QString& name)
{
    return relationOfType(db, name, QStringLiteral("table"));
}

bool SqlIdentifier::isRelation(const QSqlDatabase& db, const QString& name)
{
    return relationOfType(db, name, QString());
}

QStringList SqlIdentifier::columns(const QSqlDatabase& db, const QString& relation)
{
    QStringList result;
    if (!isRelation(db, relation))
        return result;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?)"));
    q.addBindValue(relation);
    if (q.exec()) {
        while (q.next())
            result << q.value(0).toString();
    }
    return result;
}

bool SqlIdentifier::isColumn(const QSqlDatabase& db, const QString& relation, const QString& column)
{
    if (column.isEmpty())
        return false;
    // Matching ignores case, so "invoiceid" finds a column named InvoiceID.
    return columns(db, relation).contains(column, Qt::CaseInsensitive);
}

QString SqlIdentifier::quoted(const QString& name)
{
    QString s = name;
    // For example, a"b becomes "a""b".
    s.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

QString SqlIdentifier::literal(const QString& value)
{
    QString s = value;
    s.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}
