/*
 * Creates, checks and upgrades the two SQLite files the program ships, business and options, each
 * built from a script resource plus numbered schema changes tracked by the file's user_version.
 * ensure makes the folder and builds each missing file through createFromScript, which writes a
 * temporary file and renames it into place only once it is whole and synced. openChecked opens a
 * file and compares its tables and columns with those the script and its changes produce in memory
 * at the file's version, closing and refusing it when parts are missing. createFromScript and
 * upgrade bring a file forward through applyMigrations, which runs the pending changes in one
 * transaction.
 */
#include "ShippedDatabases.h"

#include "DatabaseHelpers.h"
#include "DatabaseRefusal.h"
#include "Durability.h"
#include "FileFailure.h"
#include "ProgramState.h"
#include "SqliteHandle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <optional>

namespace {

// The schema changes made after a script first shipped; the one at index i
// raises user_version to i + 2.
QStringList migrationsOf(const QString& scriptResource)
{
    // Each list is in version order: the business script has one change (to version 2) and the
    // options script two (to 2 and 3); any other script has none, so applyMigrations runs nothing
    // for it.
    if (scriptResource == ShippedDatabases::businessScript())
        return {QStringLiteral(":/db/business-2.sql")};
    if (scriptResource == ShippedDatabases::optionsScript())
        return {QStringLiteral(":/db/options-2.sql"), QStringLiteral(":/db/options-3.sql")};
    return {};
}

// Prefers the message sqlite3_exec returned and frees it, falling back to the connection's latest
// error, and adds the extended code and the main database's file name as SQLite reports it.
DbFailure sqliteFailure(sqlite3* db, char* message)
{
    const QString text =
        message ? QString::fromUtf8(message) : QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_free(message);
    const char* file = sqlite3_db_filename(db, "main");
    const int code = sqlite3_extended_errcode(db);
    return DbFailure(text, code, file ? QString::fromUtf8(file) : QString(),
                     systemErrorOf(db, code));
}

int userVersion(sqlite3* db)
{
    sqlite3_stmt* statement = nullptr;
    int version = -1;
    if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        version = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    return version;
}

// Runs the migrations that the file's user_version has not had yet, up to
// version upTo, in one transaction; a failure leaves the file as it was.
DbResult<void> applyMigrations(sqlite3* db, const QString& scriptResource,
                               int upTo = std::numeric_limits<int>::max())
{
    const int version = userVersion(db);
    if (version < 0)
        return sqliteFailure(db, nullptr);
    const QStringList steps = migrationsOf(scriptResource);
    // Changes run up to index last: for the options script with no upTo, last is 2, and upTo 2
    // gives 1. A file already at version last + 1 or more needs nothing, so no lock is taken.
    const qsizetype last = std::min<qsizetype>(steps.size(), std::max(upTo - 1, 0));
    if (version >= last + 1)
        return {};
    char* message = nullptr;
    // IMMEDIATE takes the write lock at the start, so every change commits together or, through
    // ROLLBACK, none does.
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, &message) != SQLITE_OK)
        return sqliteFailure(db, message);
    // A file at version v has had the changes below index v - 1, so it starts there: version 1
    // starts at index 0, an options file at version 2 runs only index 1, and version 0 is treated
    // like 1.
    for (qsizetype i = std::max(version - 1, 0); i < last; ++i) {
        QFile script(steps.at(i));
        if (!script.open(QIODevice::ReadOnly)) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return DbFailure(
                QStringLiteral("the schema change %1 cannot be read").arg(steps.at(i)));
        }
        // A change script may hold several statements; sqlite3_exec runs them in turn and stops at
        // the first that fails.
        if (sqlite3_exec(db, script.readAll().constData(), nullptr, nullptr, &message) !=
            SQLITE_OK) {
            const DbFailure failure = sqliteFailure(db, message);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return failure;
        }
    }
    // A failed COMMIT can leave the transaction open, so it is rolled back to keep the file as it
    // was.
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, &message) != SQLITE_OK) {
        const DbFailure failure = sqliteFailure(db, message);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return failure;
    }
    return {};
}

// Keeps the table's name as SQLite reports it, for messages, and its columns in declared order.
struct Table
{
    QString name;
    QStringList columns;
};
// Every table with its columns, by table name in lower case.
using Schema = QMap<QString, Table>;

Schema schemaOf(sqlite3* db)
{
    Schema schema;
    sqlite3_stmt* statement = nullptr;
    // Pairs each table with its column list; the ESCAPE makes '_' literal, so only names starting
    // with sqlite_ (SQLite's own tables) are left out. A prepare failure yields an empty schema.
    if (sqlite3_prepare_v2(db,
                           "SELECT m.name, p.name FROM sqlite_master AS m, "
                           "pragma_table_info(m.name) AS p WHERE m.type = 'table' "
                           "AND m.name NOT LIKE 'sqlite!_%' ESCAPE '!' "
                           "ORDER BY m.name, p.cid",
                           -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const auto text = [statement](int column) {
                return QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
            };
            // Keyed in lower case, so a table whose name differs only in case still matches.
            Table& table = schema[text(0).toLower()];
            table.name = text(0);
            table.columns.append(text(1));
        }
    }
    sqlite3_finalize(statement);
    return schema;
}

// The tables and columns that the program uses in a file of that version.
const Schema& expectedSchema(const QString& scriptResource, int version)
{
    // Built once per script and version and kept for the process; a script or change that fails
    // leaves an empty schema cached, which missingParts reports as unreadable.
    static QHash<QString, Schema> made;
    const QString id = scriptResource + QLatin1Char('#') + QString::number(version);
    auto it = made.find(id);
    if (it == made.end()) {
        Schema schema;
        QFile script(scriptResource);
        sqlite3* db = nullptr;
        // The script and its changes run in a throwaway in-memory database, so the expected schema
        // comes from the shipped resources themselves.
        if (script.open(QIODevice::ReadOnly) && sqlite3_open(":memory:", &db) == SQLITE_OK &&
            sqlite3_exec(db, script.readAll().constData(), nullptr, nullptr, nullptr) ==
                SQLITE_OK &&
            applyMigrations(db, scriptResource, version))
            schema = schemaOf(db);
        sqlite3_close(db);
        it = made.insert(id, schema);
    }
    return *it;
}

QString missingParts(sqlite3* db, const QString& scriptResource)
{
    const int latest = static_cast<int>(migrationsOf(scriptResource).size()) + 1;
    // A version newer than the program knows is checked as the latest it knows, and -1 or 0 as
    // version 1: a business file at version 5 is compared with version 2.
    const Schema& expected = expectedSchema(scriptResource, std::clamp(userVersion(db), 1, latest));
    const Schema present = schemaOf(db);
    if (expected.isEmpty())
        return QStringLiteral("the program's own schema cannot be read");
    // When none of the expected tables is present the file is reported as foreign, rather than
    // with a long list of missing tables.
    const bool anyTable = std::any_of(expected.keyBegin(), expected.keyEnd(),
                                      [&present](const QString& t) { return present.contains(t); });
    if (!anyTable)
        return QStringLiteral("it is not a database of %1").arg(ProgramState::applicationTitle());
    QStringList missing;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const auto found = present.constFind(it.key());
        if (found == present.cend()) {
            missing.append(QStringLiteral("the table %1 is missing").arg(it->name));
            continue;
        }
        // Columns compare without regard to case; tables and columns the file has beyond those
        // expected are allowed.
        for (const QString& column : it->columns) {
            const bool has = std::any_of(found->columns.cbegin(), found->columns.cend(),
                                         [&column](const QString& c) {
                                             return c.compare(column, Qt::CaseInsensitive) == 0;
                                         });
            if (!has)
                missing.append(QStringLiteral("the column %1 of the table %2 is missing")
                                   .arg(column, it->name));
        }
    }
    // At most three problems are named: with five, the text lists three and then "2 more". An
    // empty result means nothing is missing.
    constexpr int shown = 3;
    if (missing.size() > shown) {
        const qsizetype more = missing.size() - shown;
        missing = missing.mid(0, shown);
        missing.append(QStringLiteral("%1 more").arg(more));
    }
    return missing.join(QStringLiteral("; "));
}

} // namespace

DbResult<QSqlDatabase> ShippedDatabases::openChecked(const QString& path,
                                                     const QString& scriptResource)
{
    QString name;
    QString missing;
    {
        // The inner block ends this QSqlDatabase's lifetime, so no handle to the connection
        // remains when CloseADOConnection closes it by name below.
        const DbResult<QSqlDatabase> db = OpenADOConnection(QString(), path);
        // A failure DatabaseRefusal counts as file trouble gets a refusal built from that failure,
        // unless SQLite found no database there; that case and every other open failure get the
        // damaged-or-locked text.
        if (!db && DatabaseRefusal::isFileTrouble(db.failure()) &&
            db.failure().sqliteCode() != SQLITE_NOTADB) {
            return DbFailure(
                DatabaseRefusal::ofFailure(path, db.failure(), QStringLiteral("cannot be opened")),
                db.failure().extendedCode(), path);
        }
        if (!db) {
            return DbFailure(DatabaseRefusal::text(
                path,
                QStringLiteral("cannot be opened: it is damaged, locked or not a database of %1")
                    .arg(ProgramState::applicationTitle()),
                QStringLiteral("Close any other program that uses it, or put back the file from "
                               "your latest backup, then try again."),
                db.error()));
        }
        name = db->connectionName();
        // Checked against the file's own version, so a file not yet upgraded is not refused for
        // columns that a later change adds.
        missing = missingParts(sqliteHandle(*db), scriptResource);
        if (missing.isEmpty())
            return *db;
    }
    CloseADOConnection(name);
    reportDatabaseError(QStringLiteral("check database"), missing);
    return DbFailure(DatabaseRefusal::text(
        path, QStringLiteral("cannot be used: %1").arg(missing),
        QStringLiteral("Put back the program's own file from your latest backup, then try "
                       "again.")));
}

DbResult<void> ShippedDatabases::createFromScript(const QString& path,
                                                  const QString& scriptResource)
{
    QFile script(scriptResource);
    if (!script.open(QIODevice::ReadOnly)) {
        return DbFailure(QStringLiteral("The schema %1 cannot be read.").arg(scriptResource));
    }
    const QByteArray sql = script.readAll();
    // Work happens on path + ".new", removed first so a leftover from an interrupted attempt is
    // not reopened as an existing database.
    const QString temp = path + QStringLiteral(".new");
    QFile::remove(temp);

    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(temp).constData(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    char* message = nullptr;
    // The file takes its name only once it is whole and on disk, and is thrown away
    // on any failure: its script runs as one transaction that need not wait for the disk.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "PRAGMA synchronous=OFF; BEGIN", nullptr, nullptr, &message);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, &message);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, &message);
    // rc follows the SQLite calls and failure holds the first error of any kind; each later step
    // runs only while neither has failed, and that first error is the one reported.
    std::optional<DbFailure> failure;
    if (rc == SQLITE_OK) {
        if (DbResult<void> migrated = applyMigrations(db, scriptResource); !migrated)
            failure = migrated.failure();
    }
    // Write-ahead logging keeps the file whole if the program stops mid-write;
    // the mode is stored in the file, so every later connection uses it.
    if (rc == SQLITE_OK && !failure)
        rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, &message);
    // When a failure is already recorded, or all went well, any message is freed here instead of
    // being wrapped.
    if (rc != SQLITE_OK && !failure)
        failure = sqliteFailure(db, message);
    else
        sqlite3_free(message);
    // Called even when opening failed, which releases the handle SQLite may still have allocated.
    if (sqlite3_close(db) != SQLITE_OK && !failure)
        failure = DbFailure(QStringLiteral("the new database could not be closed"));
    QString reason;
    // The order is sync, rename, sync the folder: the data is on disk before the name points at
    // it, and the new name is on disk afterwards.
    if (!failure && !Durability::syncPath(temp, &reason))
        failure = DbFailure(reason);
    QFile made(temp);
    // QFile::rename does not replace an existing file, so a file that appeared at path meanwhile
    // makes this fail rather than be overwritten.
    if (!failure && !made.rename(path))
        failure = DbFailure(made.errorString());
    if (!failure && !Durability::syncFolder(QFileInfo(path).absolutePath(), -1, &reason))
        failure = DbFailure(reason);
    if (failure) {
        QFile::remove(temp);
        return DbFailure(DatabaseRefusal::text(
            path, QStringLiteral("cannot be created"),
            QStringLiteral("Allow writing to its folder and make room on the disk, then try "
                           "again."),
            failure->reason()));
    }
    return {};
}

DbResult<void> ShippedDatabases::ensure(const QString& databaseFolder)
{
    const QDir dir(databaseFolder);
    // Cleared first so that a mkpath failure which sets no errno reads as 0 rather than an older
    // error.
    errno = 0;
    if (!QDir().mkpath(databaseFolder)) {
        const int systemError = errno;
        const QString folder = dir.absolutePath();
        // A file in the folder's place stands on the way to the databases; anything else
        // kept the folder from being made in the program folder.
        const FileFailure failure =
            QFileInfo::exists(folder)
                ? FileFailure::of(dir.filePath(ProgramState::defaultDatabaseFileName()),
                                  systemError, QString())
                : FileFailure::of(folder, systemError);
        return DbFailure(QStringLiteral("The folder %1, which holds the databases, cannot be made. "
                                        "%2\n\n%3")
                             .arg(QDir::toNativeSeparators(databaseFolder), failure.description(),
                                  failure.programFolderRemedy(QFileInfo(folder).absolutePath())));
    }
    const QString business = dir.filePath(ProgramState::defaultDatabaseFileName());
    const QString options = dir.filePath(ProgramState::defaultOptionsFileName());
    // Business is made before options; an existing file is left as it is, neither checked nor
    // upgraded here, and the first failure stops the loop, keeping any file already made.
    for (const auto& [file, script] :
         {std::pair{business, businessScript()}, std::pair{options, optionsScript()}}) {
        if (QFileInfo::exists(file))
            continue;
        if (auto made = createFromScript(file, script); !made)
            return made;
    }
    return {};
}

DbResult<void> ShippedDatabases::upgrade(const QSqlDatabase& db, const QString& scriptResource)
{
    // A connection with no SQLite handle is reported as not open; any failure is issued again with
    // the database's file name, keeping its code and system error.
    sqlite3* handle = sqliteHandle(db);
    const DbResult<void> migrated =
        handle ? applyMigrations(handle, scriptResource)
               : DbResult<void>(DbFailure(QStringLiteral("the database is not open")));
    if (migrated)
        return {};
    return DbFailure(migrated.failure().reason(), migrated.failure().extendedCode(),
                     db.databaseName(), migrated.failure().systemError());
}
