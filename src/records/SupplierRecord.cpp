/*
 * Reads, checks, inserts, updates and deletes single tblSupplier rows through the main connection.
 * Each method that takes a key first turns it into a positive number and reports a key that is not
 * one as Missing, without touching the database. Insert and update take their columns from
 * textColumns, so both bind the same 17 trimmed values in the same order. Database errors come
 * back as DbResult failures; the hand-built queries go through run for this.
 */
#include "SupplierRecord.h"

#include "AppGlobals.h"
#include "DatabaseHelpers.h"
#include "DbTransaction.h"
#include "ListingSql.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString kTable = QStringLiteral("tblSupplier");
const QString kKeyField = QStringLiteral("SupplierInternalUniqueID");

// Accepts only text that parses as a whole number above zero after trimming: " 42 " gives 42,
// while "0", "-3", "4.5" and "" give nullopt.
std::optional<qint64> keyNumber(const QString& key)
{
    bool ok = false;
    const qint64 number = key.trimmed().toLongLong(&ok);
    if (!ok || number <= 0)
        return std::nullopt;
    return number;
}

QString trimmedValue(const SupplierRecord::Values& values, const QString& column)
{
    return values.value(column).trimmed();
}

// Runs a prepared query; on failure the error is reported under the label what and returned as the
// failure.
DbResult<void> run(QSqlQuery& q, const QString& what)
{
    if (q.exec())
        return {};
    return reportDatabaseError(what, q);
}

} // namespace

const QStringList& SupplierRecord::textColumns()
{
    static const QStringList columns = {
        QStringLiteral("SupplierName"),    QStringLiteral("SupplierID"),
        QStringLiteral("Phone"),           QStringLiteral("Fax"),
        QStringLiteral("WebsiteAddress"),  QStringLiteral("ContactFirstName"),
        QStringLiteral("ContactLastName"), QStringLiteral("ContactSalution"),
        QStringLiteral("ContactTitle"),    QStringLiteral("ContactEmailAddress"),
        QStringLiteral("Address1"),        QStringLiteral("Address2"),
        QStringLiteral("Address3"),        QStringLiteral("City"),
        QStringLiteral("Region"),          QStringLiteral("PostalCode"),
        QStringLiteral("Country")};
    return columns;
}

DbResult<SupplierRecord::Outcome> SupplierRecord::read(const QString& key, Values* values)
{
    const std::optional<qint64> number = keyNumber(key);
    if (!number)
        return Outcome::Missing;
    DbResult<RecordSet> rows = GetADORecordSet(MainConnection(), kTable, kKeyField, *number);
    if (!rows)
        return rows.failure();
    if (rows->isEmpty())
        return Outcome::Missing;
    // values is cleared only after a row is found, so a Missing or failed read leaves the caller's
    // values untouched.
    values->clear();
    for (const QString& column : textColumns())
        values->insert(column, rows->text(column));
    return Outcome::Done;
}

DbResult<int> SupplierRecord::check(const QString& mode, const Values& values,
                                    const QString& rememberedId, const QString& key,
                                    QString* refusedColumn)
{
    // Stores the refused column when the caller asked for it, and passes the message number
    // through.
    const auto refuse = [refusedColumn](int message, const QString& column) {
        if (refusedColumn)
            *refusedColumn = column;
        return message;
    };
    const QString idColumn = QStringLiteral("SupplierID");
    if (trimmedValue(values, QStringLiteral("SupplierName")).isEmpty())
        return refuse(501, QStringLiteral("SupplierName"));
    const QString id = trimmedValue(values, idColumn);
    if (id.isEmpty())
        return refuse(502, idColumn);
    // In edit mode an unchanged ID, compared trimmed and case-insensitively, skips the database
    // lookup; in any other mode the ID is always looked up.
    const bool sameAsRemembered = mode == QLatin1String("SupplierEdit") &&
                                  id.compare(rememberedId.trimmed(), Qt::CaseInsensitive) == 0;
    if (sameAsRemembered)
        return 0;
    const DbResult<bool> inUse = idInUse(id, key);
    if (!inUse)
        return inUse.failure();
    return *inUse ? refuse(503, idColumn) : 0;
}

DbResult<bool> SupplierRecord::idInUse(const QString& id, const QString& exceptKey)
{
    const QString wanted = id.trimmed();
    // SQLite folds ASCII only: the rows of that length are compared here.
    const DbResult<RecordSet> rows =
        readRecordSet(MainConnection(),
                      QStringLiteral("SELECT SupplierInternalUniqueID, SupplierID FROM tblSupplier "
                                     "WHERE length(trim(SupplierID)) = ?"),
                      {wanted.size()});
    if (!rows)
        return rows.failure();
    // An exceptKey that is no number excludes no row, so the ID is compared against every supplier
    // of that trimmed length.
    const std::optional<qint64> own = keyNumber(exceptKey);
    for (const QSqlRecord& row : rows->rows()) {
        // The record's own row is skipped, so a record is never refused for the ID it already
        // holds.
        if (own && row.value(0).toLongLong() == *own)
            continue;
        if (row.value(1).toString().trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

DbResult<SupplierRecord::Outcome> SupplierRecord::insert(const Values& values, QString* newKey)
{
    const QStringList& columns = textColumns();
    // One placeholder per text column, so 17 values are bound and AvailableForSelection is written
    // as the literal 1.
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    QSqlQuery q(MainConnection());
    q.prepare(QStringLiteral("INSERT INTO tblSupplier (%1, AvailableForSelection) VALUES (%2, 1)")
                  .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
    for (const QString& column : columns)
        q.addBindValue(trimmedValue(values, column));
    if (const DbResult<void> ran = run(q, QStringLiteral("insert supplier")); !ran)
        return ran.failure();
    *newKey = q.lastInsertId().toString();
    return Outcome::Done;
}

DbResult<SupplierRecord::Outcome> SupplierRecord::update(const QString& key, const Values& values)
{
    const std::optional<qint64> number = keyNumber(key);
    if (!number)
        return Outcome::Missing;
    const QSqlDatabase db = MainConnection();
    // The UPDATE runs inside this transaction; when the transaction cannot begin, the failure it
    // recorded is returned and nothing is written.
    DbTransaction transaction(db);
    if (!transaction.isActive())
        return transaction.begun().failure();

    QStringList assignments;
    for (const QString& column : textColumns())
        assignments << column + QStringLiteral(" = ?");
    QSqlQuery q(db);
    q.prepare(QStringLiteral("UPDATE tblSupplier SET %1, AvailableForSelection = 1 "
                             "WHERE SupplierInternalUniqueID = ?")
                  .arg(assignments.join(QStringLiteral(", "))));
    for (const QString& column : textColumns())
        q.addBindValue(trimmedValue(values, column));
    // The key is bound last, matching the WHERE placeholder that follows the 17 SET placeholders.
    q.addBindValue(*number);
    if (const DbResult<void> ran = run(q, QStringLiteral("update supplier")); !ran)
        return ran.failure();
    // No changed row means no row had the key; this returns Missing before the commit.
    if (q.numRowsAffected() == 0)
        return Outcome::Missing;

    // Products keep the name their supplier had when the product was saved.
    if (const DbResult<void> committed = transaction.commit(); !committed)
        return committed.failure();
    return Outcome::Done;
}

DbResult<SupplierRecord::Outcome> SupplierRecord::remove(const QString& key)
{
    const std::optional<qint64> number = keyNumber(key);
    if (!number)
        return Outcome::Missing;
    if (const DbResult<void> deleted = DeleteRecord(MainConnection(), kTable, kKeyField, *number);
        !deleted)
        return deleted.failure();
    return Outcome::Done;
}

QString SupplierRecord::productsSql(const QString& key)
{
    // The result is query text, not a prepared query, so the key is formatted in through
    // ListingSql::literal; a key that is no number uses 0, so "abc" selects products with
    // SupplierInternalUniqueID 0.
    return QStringLiteral("SELECT * FROM tblProduct WHERE (SupplierInternalUniqueID = %1) "
                          "ORDER BY BriefDescription")
        .arg(ListingSql::literal(keyNumber(key).value_or(0)));
}
