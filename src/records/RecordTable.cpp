/*
 * Reads, inserts and updates single rows of a table on MainConnection, and checks whether an ID is
 * taken. Before any write or ID check, checkColumns tests the table and column names against the
 * schema; SqlIdentifier quotes the names and every value is bound. Each write runs in its own
 * DbTransaction and is committed only after its statement succeeds, so a failure returns before
 * commit. Keys arrive as text; one that is not a whole number is treated as no row, not as an
 * error.
 */
#include "RecordTable.h"

#include "AppGlobals.h"
#include "DatabaseHelpers.h"
#include "DbTransaction.h"
#include "SqlIdentifier.h"

#include <QSqlQuery>

#include <algorithm>

namespace {

// Keeps the order of values, so the column list and the bound values line up position by position.
QStringList columnsOf(const RecordTable::Values& values)
{
    QStringList columns;
    for (const auto& [column, value] : values)
        columns << column;
    return columns;
}

// Any UTF-16 unit above 0x7f counts, the two halves of a character outside the Basic Multilingual
// Plane included.
bool hasNonAscii(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() > 0x7f; });
}

} // namespace

DbResult<RecordTable::Result> RecordTable::readRow(const QString& table, const QString& keyField,
                                                   const QString& key, QSqlRecord* row)
{
    // Trimmed before parsing, so " 42 " reads as 42; "" or "abc" gives Missing without a query.
    bool isNumber = false;
    const qint64 number = key.trimmed().toLongLong(&isNumber);
    if (!isNumber)
        return Result::Missing;
    const DbResult<RecordSet> rows =
        readRecordSet(MainConnection(),
                      QStringLiteral("SELECT * FROM %1 WHERE %2 = ?")
                          .arg(SqlIdentifier::quoted(table), SqlIdentifier::quoted(keyField)),
                      {number});
    if (!rows)
        return rows.failure();
    // An empty result is Missing; otherwise only the first row is copied, and row stays untouched
    // on Missing or failure.
    if (rows->isEmpty())
        return Result::Missing;
    *row = rows->rows().first();
    return Result::Done;
}

DbResult<QString> RecordTable::insertRow(const QString& table, const Values& values)
{
    // Names the operation in error reports, such as "insert into tblProduct"; the table name is
    // not quoted here.
    const QString what = QStringLiteral("insert into %1").arg(table);
    const QStringList columns = columnsOf(values);
    // Checked before the transaction begins, so an unknown column fails without opening one.
    if (const DbResult<void> known = checkColumns(MainConnection(), table, columns, what); !known)
        return known.failure();
    QStringList quoted;
    for (const QString& column : columns)
        quoted << SqlIdentifier::quoted(column);
    const QSqlDatabase db = MainConnection();
    DbTransaction transaction(db);
    if (!transaction.isActive())
        return transaction.begun().failure();
    QSqlQuery q(db);
    // Two values ("A", 1) and ("B", "x") give INSERT INTO t (A,B) VALUES (?,?) with the names
    // quoted, one placeholder per column.
    q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(SqlIdentifier::quoted(table), quoted.join(QLatin1Char(',')),
                       QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(','))));
    // Bound in the same order as the columns were listed.
    for (const auto& [column, value] : values)
        q.addBindValue(value);
    if (!q.exec())
        return reportDatabaseError(what, q);
    // Read from the same query before commit; a driver that gives no key makes the call fail, and
    // the insert is never committed.
    const QVariant key = q.lastInsertId();
    if (!key.isValid())
        return reportDatabaseError(what, QStringLiteral("the new row's key cannot be read"));
    if (const DbResult<void> committed = transaction.commit(); !committed)
        return committed.failure();
    return key.toString();
}

DbResult<RecordTable::Result> RecordTable::updateRow(const QString& table, const QString& keyField,
                                                     const QString& key, const Values& values)
{
    const QString what = QStringLiteral("update %1").arg(table);
    const QStringList columns = columnsOf(values);
    // keyField is checked along with the written columns because it appears in the WHERE clause.
    if (const DbResult<void> known =
            checkColumns(MainConnection(), table, columns + QStringList{keyField}, what);
        !known)
        return known.failure();
    // Parsed after the schema check, so a bad column name fails even when the key is not a number,
    // and a key that is no number gives Missing.
    bool isNumber = false;
    const qint64 number = key.trimmed().toLongLong(&isNumber);
    if (!isNumber)
        return Result::Missing;
    QStringList assignments;
    for (const QString& column : columns)
        assignments << SqlIdentifier::quoted(column) + QStringLiteral(" = ?");
    const QSqlDatabase db = MainConnection();
    DbTransaction transaction(db);
    if (!transaction.isActive())
        return transaction.begun().failure();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                  .arg(SqlIdentifier::quoted(table), assignments.join(QLatin1Char(',')),
                       SqlIdentifier::quoted(keyField)));
    for (const auto& [column, value] : values)
        q.addBindValue(value);
    // Bound last to match the WHERE placeholder, which follows all the SET placeholders.
    q.addBindValue(number);
    if (!q.exec())
        return reportDatabaseError(what, q);
    // No matching row means Missing, returned without commit.
    if (q.numRowsAffected() == 0)
        return Result::Missing;
    if (const DbResult<void> committed = transaction.commit(); !committed)
        return committed.failure();
    return Result::Done;
}

DbResult<bool> RecordTable::isIdInUse(const QString& table, const QString& idField,
                                      const QString& id)
{
    const QString what = QStringLiteral("read %1").arg(table);
    // The ID column is checked, but the query below reads only that one column.
    if (const DbResult<void> known = checkColumns(MainConnection(), table, {idField}, what); !known)
        return known.failure();
    const QString select = QStringLiteral("SELECT %1 FROM %2")
                               .arg(SqlIdentifier::quoted(idField), SqlIdentifier::quoted(table));
    // The column folds ASCII letters only; other letters are compared here.
    if (hasNonAscii(id)) {
        // Every row's ID is read; QString's case-insensitive compare then decides, for example "é"
        // against "É".
        const DbResult<RecordSet> rows = readRecordSet(MainConnection(), select);
        if (!rows)
            return rows.failure();
        return std::any_of(rows->rows().cbegin(), rows->rows().cend(), [&](const QSqlRecord& r) {
            return r.value(0).toString().compare(id, Qt::CaseInsensitive) == 0;
        });
    }
    // LIMIT 1 because only presence matters; for example "abc" finds a row holding "ABC".
    const DbResult<RecordSet> rows =
        readRecordSet(MainConnection(),
                      select + QStringLiteral(" WHERE %1 = ? COLLATE NOCASE LIMIT 1")
                                   .arg(SqlIdentifier::quoted(idField)),
                      {id});
    if (!rows)
        return rows.failure();
    return !rows->isEmpty();
}
