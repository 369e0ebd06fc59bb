#include "DatabaseHelpers.h"

#include "DatabaseFileLock.h"
#include "DatabaseRefusal.h"
#include "DbTransaction.h"
#include "Durability.h"
#include "ProgramState.h"
#include "SqlIdentifier.h"
#include "SqliteHandle.h"

#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <sqlite3.h>

#include <memory>

Q_LOGGING_CATEGORY(lcDatabase, "zap.database")

namespace {

int g_connectionCounter = 0;

// The statements of one connection, prepared once and run again with new
// values: a save runs the same few statements for each of its lines, and
// parsing them anew each time cost more than running them. With them go the
// texts the connection last saw its saved queries hold. The cache is a
// child of the connection's driver, so a closed connection takes its
// statements with it, and a replaced one (an archive switch) starts empty.
class StatementCache : public QObject
{
public:
    struct Statement
    {
        std::shared_ptr<QSqlQuery> query;
        int parameters = 0;
    };

    static StatementCache& of(QSqlDriver* driver)
    {
        StatementCache*& cache = s_caches[driver];
        if (!cache)
            cache = new StatementCache(driver);
        return *cache;
    }

    // Runs while the driver is torn down, when it is no longer a QSqlDriver: the key is
    // the pointer kept from construction, never a cast of parent().
    ~StatementCache() override { s_caches.remove(m_driver); }

    // The prepared statement for sql; a failure when it does not compile.
    DbResult<Statement> statement(const QSqlDatabase& db, const QString& sql)
    {
        const auto found = m_statements.constFind(sql);
        // Closing a connection finalizes its statements; after a reopen they are prepared anew.
        if (found != m_statements.constEnd() && handleOf(*found->query))
            return found.value();
        auto query = std::make_shared<QSqlQuery>(db);
        query->setForwardOnly(true);
        if (!query->prepare(sql))
            return reportDatabaseError(sql, *query);
        const Statement prepared{query, sqlite3_bind_parameter_count(handleOf(*query))};
        // Callers' statements are a fixed set of texts; the bound only guards
        // against a caller that builds texts without end.
        if (m_statements.size() >= kMaxStatements)
            m_statements.clear();
        m_statements.insert(sql, prepared);
        return prepared;
    }

    void forget(const QString& sql) { m_statements.remove(sql); }

    // The view held the text of sql at schemaVersion of the handle's database. Every
    // schema change, from any connection, moves the version, so a view changed elsewhere
    // is read again.
    bool viewHolds(const QString& view, sqlite3* handle, int schemaVersion,
                   const QString& sql) const
    {
        const auto known = m_views.constFind(view);
        return known != m_views.constEnd() && known->handle == handle &&
               known->schemaVersion == schemaVersion && known->sql == sql;
    }
    void rememberView(const QString& view, sqlite3* handle, int schemaVersion, const QString& sql)
    {
        m_views.insert(view, {handle, schemaVersion, sql});
    }

private:
    struct KnownView
    {
        sqlite3* handle = nullptr;
        int schemaVersion = 0;
        QString sql;
    };

    static constexpr qsizetype kMaxStatements = 256;

    explicit StatementCache(QSqlDriver* driver) : QObject(driver), m_driver(driver) {}

    static sqlite3_stmt* handleOf(const QSqlQuery& query)
    {
        const QVariant h = query.result()->handle();
        return h.isValid() ? *static_cast<sqlite3_stmt* const*>(h.constData()) : nullptr;
    }

    static inline QHash<QSqlDriver*, StatementCache*> s_caches;
    QSqlDriver* const m_driver;
    QHash<QString, Statement> m_statements;
    QHash<QString, KnownView> m_views;
};

// Runs sql with values bound on a statement from the connection's cache.
// The query is left after its last row has been read or, for a statement
// without rows, after it ran; rows are read by the caller before anything
// else runs on the same text.
DbResult<std::shared_ptr<QSqlQuery>> runPrepared(const QSqlDatabase& db, const QString& sql,
                                                 const QVariantList& values)
{
    if (!db.isOpen())
        return reportDatabaseError(sql, QStringLiteral("the connection is not open"));
    StatementCache& cache = StatementCache::of(db.driver());
    const auto statement = cache.statement(db, sql);
    if (!statement)
        return statement.failure();
    if (statement->parameters != values.size())
        return reportDatabaseError(sql, QStringLiteral("Parameter count mismatch"));
    QSqlQuery& q = *statement->query;
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    if (!q.exec()) {
        const DbFailure failure = reportDatabaseError(sql, q);
        // A statement that failed is prepared afresh next time.
        cache.forget(sql);
        return failure;
    }
    return statement->query;
}

constexpr int kUnknownSchemaVersion = -1;

// The INTEGER PRIMARY KEY column of a table, if it has one.
QString rowIdColumn(const QSqlDatabase& db, const QString& table)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT name, type FROM pragma_table_info(?) WHERE pk > 0"));
    q.addBindValue(table);
    QStringList pk;
    QString type;
    if (q.exec()) {
        while (q.next()) {
            pk << q.value(0).toString();
            type = q.value(1).toString();
        }
    }
    if (pk.size() == 1 && type.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
        return pk.first();
    return {};
}

// INSERT INTO target (cols) SELECT cols FROM source WHERE key = ?, with the
// key column replaced by a bound value and `skip` left to the database.
DbResult<void> copyRows(const QSqlDatabase& db, const QString& source, const QString& target,
                        const QString& keyField, const QVariant& oldKey, const QVariant& newKey,
                        const QString& skip, const QString& what)
{
    const QStringList targetColumns = SqlIdentifier::columns(db, target);
    const QStringList sourceColumns = SqlIdentifier::columns(db, source);
    QStringList insertCols;
    QStringList selectCols;
    QString keyName;
    for (const QString& c : targetColumns) {
        if (!skip.isEmpty() && c.compare(skip, Qt::CaseInsensitive) == 0 &&
            c.compare(keyField, Qt::CaseInsensitive) != 0)
            continue;
        if (!sourceColumns.contains(c, Qt::CaseInsensitive))
            return reportDatabaseError(what,
                                       QStringLiteral("'%1' has no column '%2'").arg(source, c));
        insertCols << SqlIdentifier::quoted(c);
        if (c.compare(keyField, Qt::CaseInsensitive) == 0) {
            selectCols << QStringLiteral("?");
            keyName = c;
        } else {
            selectCols << SqlIdentifier::quoted(c);
        }
    }
    if (keyName.isEmpty())
        return reportDatabaseError(what,
                                   QStringLiteral("no column '%1' in '%2'").arg(keyField, target));
    return executeStatement(
        db,
        QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 WHERE %5 = ?")
            .arg(SqlIdentifier::quoted(target), insertCols.join(QLatin1Char(',')),
                 selectCols.join(QLatin1Char(',')), SqlIdentifier::quoted(source),
                 SqlIdentifier::quoted(keyField)),
        {newKey, oldKey});
}

// The failure with the file of the connection it happened on; trouble of that file is
// noticed where it is told to the user.
DbFailure onFileOf(sqlite3* handle, const QString& reason, int code)
{
    const char* file = handle ? sqlite3_db_filename(handle, "main") : nullptr;
    const DbFailure failure(reason, code, file ? QString::fromUtf8(file) : QString(),
                            systemErrorOf(handle, code));
    DatabaseRefusal::noticeTrouble(failure);
    return failure;
}

bool isEmptyValue(const QVariant& v)
{
    return !v.isValid() || v.isNull() || v.toString().isEmpty();
}

} // namespace

int schemaVersion(const QSqlDatabase& db)
{
    const auto q = runPrepared(db, QStringLiteral("PRAGMA schema_version"), {});
    if (!q || !(*q)->next())
        return kUnknownSchemaVersion;
    const int version = (*q)->value(0).toInt();
    (*q)->finish();
    return version;
}

DbResult<void> checkColumns(const QSqlDatabase& db, const QString& table, const QStringList& fields,
                            const QString& what)
{
    // A closed connection knows no tables; its tables are not missing.
    if (!db.isOpen())
        return reportDatabaseError(what, QStringLiteral("the database is not open"));
    if (!SqlIdentifier::isRelation(db, table))
        return reportDatabaseError(what, QStringLiteral("no table named '%1'").arg(table));
    const QStringList known = SqlIdentifier::columns(db, table);
    for (const QString& f : fields) {
        if (!known.contains(f, Qt::CaseInsensitive))
            return reportDatabaseError(what,
                                       QStringLiteral("no column '%1' in '%2'").arg(f, table));
    }
    return {};
}

DbFailure reportDatabaseError(const QString& what, const QString& message)
{
    qCWarning(lcDatabase).noquote() << what << ":" << message;
    return DbFailure(message);
}

QString sqliteWords(const QSqlError& error)
{
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

DbFailure reportDatabaseError(const QString& what, const QSqlError& error)
{
    qCWarning(lcDatabase).noquote() << what << ":" << error.text();
    // The driver gives SQLite's extended code as text.
    return DbFailure(sqliteWords(error), error.nativeErrorCode().toInt());
}

DbFailure reportDatabaseError(const QString& what, const QSqlQuery& query)
{
    const DbFailure logged = reportDatabaseError(what, query.lastError());
    return onFileOf(sqliteHandle(query.driver()), logged.reason(), logged.extendedCode());
}

DbFailure reportDatabaseError(const QString& what, sqlite3* handle)
{
    if (!handle)
        return reportDatabaseError(what, QStringLiteral("the database is not open"));
    const QString reason = QString::fromUtf8(sqlite3_errmsg(handle));
    qCWarning(lcDatabase).noquote() << what << ":" << reason;
    return onFileOf(handle, reason, sqlite3_extended_errcode(handle));
}

DbResult<QSqlDatabase> OpenADOConnection(const QString& fileName, const QString& fullPath)
{
    const QString path = fullPath.isEmpty() ? ProgramState::DatabaseFolder + fileName : fullPath;
    const QString name = QStringLiteral("zap-connection-%1").arg(++g_connectionCounter);
    if (!QFileInfo(path).isFile()) {
        // Told by what is at the path (nothing, a folder) as SQLite tells a file it cannot open.
        const DbFailure logged =
            reportDatabaseError(QStringLiteral("open database '%1'").arg(path),
                                QString::fromUtf8(sqlite3_errstr(SQLITE_CANTOPEN)));
        return DbFailure(logged.reason(), SQLITE_CANTOPEN, path);
    }
    // Before SQLite opens the file, so that no other instance has it open when it does.
    if (DbResult<void> held = DatabaseFileLock::hold(name, path); !held) {
        reportDatabaseError(
            QStringLiteral("open database '%1'").arg(path),
            DatabaseRefusal::ofFailure(path, held.failure(), QStringLiteral("cannot be opened"))
                .simplified());
        return held.failure();
    }
    std::optional<DbFailure> failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        if (db.open()) {
            // The first read fails on a file that is not a database. Nothing here
            // writes to the file: its journal mode is set when we create it, so a
            // foreign file that is refused afterwards stays exactly as it was.
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) &&
                q.exec(QString::fromLatin1(Durability::synchronousStatement()))) {
                return db;
            }
            // A refusal to open is worded by whoever opens, so it is not noticed as trouble met.
            const DbFailure logged =
                reportDatabaseError(QStringLiteral("open database '%1'").arg(path), q.lastError());
            failure = DbFailure(logged.reason(), logged.extendedCode(), path,
                                systemErrorOf(sqliteHandle(db), logged.extendedCode()));
            db.close();
        } else {
            const DbFailure logged =
                reportDatabaseError(QStringLiteral("open database '%1'").arg(path), db.lastError());
            failure = DbFailure(logged.reason(), logged.extendedCode(), path);
        }
    }
    QSqlDatabase::removeDatabase(name);
    DatabaseFileLock::release(name);
    return *failure;
}

void CloseADOConnection(const QString& connectionName)
{
    if (connectionName.isEmpty() || !QSqlDatabase::contains(connectionName))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
    DatabaseFileLock::release(connectionName);
}

DbResult<RecordSet> GetADORecordSet(const QSqlDatabase& db, const QString& table,
                                    const QString& field, const QVariant& value)
{
    const bool filtered = !field.isEmpty() && !isEmptyValue(value);
    const QString what = QStringLiteral("read %1").arg(table);
    if (const auto named =
            checkColumns(db, table, filtered ? QStringList{field} : QStringList{}, what);
        !named)
        return named.failure();
    QString sql = QStringLiteral("SELECT * FROM ") + SqlIdentifier::quoted(table);
    if (!filtered)
        return readRecordSet(db, sql);
    sql += QStringLiteral(" WHERE ") + SqlIdentifier::quoted(field) + QStringLiteral(" = ?");
    return readRecordSet(db, sql, {value});
}

DbResult<RecordSet> GetADONumericRecordSet(const QSqlDatabase& db, const QString& table,
                                           const QString& field, const QString& value)
{
    if (field.isEmpty() || value.isEmpty())
        return GetADORecordSet(db, table, QString(), QVariant());
    bool ok = false;
    const double number = value.trimmed().toDouble(&ok);
    if (!ok)
        return reportDatabaseError(QStringLiteral("read %1").arg(table),
                                   QStringLiteral("'%1' is not a number").arg(value));
    return GetADORecordSet(db, table, field, number);
}

DbResult<void> updateRecordSet(const QSqlDatabase& db, const QString& table,
                               const QString& setField, const QVariant& setValue,
                               const QString& whereField, const QVariant& whereValue)
{
    const QString what = QStringLiteral("update %1.%2").arg(table, setField);
    if (whereField.isEmpty() || isEmptyValue(whereValue))
        return reportDatabaseError(what, QStringLiteral("no record named; nothing updated"));
    if (const auto named = checkColumns(db, table, {setField, whereField}, what); !named)
        return named;
    return executeStatement(db,
                            QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                                .arg(SqlIdentifier::quoted(table), SqlIdentifier::quoted(setField),
                                     SqlIdentifier::quoted(whereField)),
                            {setValue, whereValue});
}

DbResult<void> updateNumericRecordSet(const QSqlDatabase& db, const QString& table,
                                      const QString& setField, const QVariant& setValue,
                                      const QString& whereField, qint64 whereNumber)
{
    if (whereNumber == 0)
        return reportDatabaseError(QStringLiteral("update %1.%2").arg(table, setField),
                                   QStringLiteral("key 0 names no record; nothing updated"));
    return updateRecordSet(db, table, setField, setValue, whereField, whereNumber);
}

DbResult<void> DeleteRecord(const QSqlDatabase& db, const QString& table, const QString& field,
                            const QVariant& value)
{
    const QString what = QStringLiteral("delete from %1").arg(table);
    if (field.isEmpty() || isEmptyValue(value))
        return reportDatabaseError(what, QStringLiteral("no record named; nothing deleted"));
    if (const auto named = checkColumns(db, table, {field}, what); !named)
        return named;
    return executeStatement(db,
                            QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                                .arg(SqlIdentifier::quoted(table), SqlIdentifier::quoted(field)),
                            {value});
}

DbResult<void> DeleteRecordInTransaction(const QSqlDatabase& db, const QString& table,
                                         const QString& keyField, const QVariant& key)
{
    DbTransaction transaction(db);
    return inOrder([&] { return transaction.begun(); },
                   [&] { return DeleteRecord(db, table, keyField, key); },
                   [&] { return transaction.commit(); });
}

DbResult<void> EmptyTable(const QSqlDatabase& db, const QString& table)
{
    if (!SqlIdentifier::isTable(db, table))
        return reportDatabaseError(QStringLiteral("empty table"),
                                   QStringLiteral("no table named '%1'").arg(table));
    // A table that is empty already is not written to: a DELETE writes its first page even
    // then, and would fail for nothing on a full disk or a read-only file.
    const QString quoted = SqlIdentifier::quoted(table);
    const QString sql = QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1)").arg(quoted);
    const auto any = runPrepared(db, sql, {});
    if (!any)
        return any.failure();
    QSqlQuery& q = **any;
    if (!q.next())
        return reportDatabaseError(sql, q);
    const bool hasRows = q.value(0).toBool();
    q.finish();
    if (!hasRows)
        return {};
    return executeStatement(db, QStringLiteral("DELETE FROM ") + quoted);
}

DbResult<void> CopyRecordsToTableWithNewKey(const QSqlDatabase& db, const QString& sourceTable,
                                            const QString& targetTable, const QString& keyField,
                                            const QVariant& oldKey, const QVariant& newKey)
{
    const QString what = QStringLiteral("copy %1 to %2").arg(sourceTable, targetTable);
    if (auto named = checkColumns(db, sourceTable, {keyField}, what); !named)
        return named;
    if (auto named = checkColumns(db, targetTable, {keyField}, what); !named)
        return named;
    DbTransaction t(db);
    if (!t.isActive())
        return t.begun();
    if (auto copied =
            copyRows(db, sourceTable, targetTable, keyField, oldKey, newKey, QString(), what);
        !copied)
        return copied;
    return t.commit();
}

DbResult<void> DuplicateRecordsWithNewKey(const QSqlDatabase& db, const QString& table,
                                          const QString& scratchTable, const QString& keyField,
                                          const QVariant& oldKey, const QVariant& newKey)
{
    const QString what = QStringLiteral("duplicate rows of %1").arg(table);
    if (auto named = checkColumns(db, table, {keyField}, what); !named)
        return named;
    if (auto named = checkColumns(db, scratchTable, {keyField}, what); !named)
        return named;
    DbTransaction t(db);
    if (!t.isActive())
        return t.begun();
    if (auto copied =
            copyRows(db, table, table, keyField, oldKey, newKey, rowIdColumn(db, table), what);
        !copied)
        return copied;
    return t.commit();
}

DbResult<void> SetStoredViewSQL(const QSqlDatabase& db, const QString& name, const QString& sql)
{
    sqlite3* const handle = sqliteHandle(db);
    // Only a committed schema is remembered: an open transaction of the caller's may
    // still roll back, and its version then comes again with other texts.
    const int version =
        handle && sqlite3_get_autocommit(handle) ? schemaVersion(db) : kUnknownSchemaVersion;
    if (version != kUnknownSchemaVersion &&
        StatementCache::of(db.driver()).viewHolds(name, handle, version, sql))
        return {};
    const QString what = QStringLiteral("rewrite saved query %1").arg(name);
    QString body = sql.trimmed();
    while (body.endsWith(QLatin1Char(';')))
        body.chop(1);
    const QString create =
        QStringLiteral("CREATE VIEW %1 AS %2").arg(SqlIdentifier::quoted(name), body);
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "SELECT sql FROM sqlite_master WHERE type = 'view' AND name = ? COLLATE NOCASE"));
    q.addBindValue(name);
    if (!q.exec() || !q.next())
        return reportDatabaseError(what, QStringLiteral("no saved query named '%1'").arg(name));
    // The same text again changes nothing; not writing it spares a commit and every
    // other connection a fresh read of the schema.
    if (q.value(0).toString() == create) {
        // Read after the version: a change in between only makes the memory stale.
        if (version != kUnknownSchemaVersion)
            StatementCache::of(db.driver()).rememberView(name, handle, version, sql);
        return {};
    }
    q.finish();
    DbTransaction t(db);
    if (!t.isActive())
        return t.begun();
    if (!q.exec(QStringLiteral("DROP VIEW ") + SqlIdentifier::quoted(name)) || !q.exec(create) ||
        !q.exec(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(SqlIdentifier::quoted(name))))
        return reportDatabaseError(what, q);
    q.finish();
    // Read while this connection still holds the write lock: no other change comes between.
    const int written = schemaVersion(db);
    if (const DbResult<void> committed = t.commit(); !committed)
        return committed;
    if (written != kUnknownSchemaVersion && sqlite3_get_autocommit(handle))
        StatementCache::of(db.driver()).rememberView(name, handle, written, sql);
    return {};
}

DbResult<void> executeStatement(const QSqlDatabase& db, const QString& sql,
                                const QVariantList& values)
{
    const auto q = runPrepared(db, sql, values);
    if (!q)
        return q.failure();
    (*q)->finish();
    return {};
}

DbResult<RecordSet> readRecordSet(const QSqlDatabase& db, const QString& sql,
                                  const QVariantList& values)
{
    const auto q = runPrepared(db, sql, values);
    if (!q)
        return q.failure();
    QSqlQuery& query = **q;
    QList<QSqlRecord> rows;
    while (query.next())
        rows.append(query.record());
    // A row that cannot be read ends the rows as their end does: only the error tells them apart.
    if (query.lastError().type() != QSqlError::NoError) {
        const DbFailure failure = reportDatabaseError(sql, query);
        StatementCache::of(db.driver()).forget(sql);
        return failure;
    }
    query.finish();
    return RecordSet(std::move(rows));
}
