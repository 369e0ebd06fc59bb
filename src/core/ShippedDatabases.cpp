/*
 * Creates the shipped SQLite files from schema scripts in the resources and recognises a business
 * database by its tables. ensure makes the folder and passes each missing file to
 * createFromScript. createFromScript builds the database beside its target and renames it into
 * place only when the script, the journal mode and the close all succeed. Every failure returns
 * false and, when the caller passed a pointer, a text through setError.
 */
#include "ShippedDatabases.h"

#include "AppGlobals.h"
#include "SqlIdentifier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace {

// A null pointer means the caller wants only the boolean result.
void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

} // namespace

bool ShippedDatabases::createFromScript(const QString& path, const QString& scriptResource,
                                        QString* error)
{
    QFile script(scriptResource);
    if (!script.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("The schema %1 cannot be read.").arg(scriptResource));
        return false;
    }
    const QByteArray sql = script.readAll();
    // Example: for data/business.db the work happens in data/business.db.new. A leftover of that
    // name is removed first, so the script never runs on old content.
    const QString temp = path + QStringLiteral(".new");
    QFile::remove(temp);

    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(temp).constData(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    char* message = nullptr;
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, &message);
    // Write-ahead logging keeps the file whole if the program stops mid-write;
    // the mode is stored in the file, so every later connection uses it.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, &message);
    QString failure;
    // The text from sqlite3_exec is preferred; without it, as after a failed open, the
    // connection's own message is used.
    if (rc != SQLITE_OK)
        failure = message ? QString::fromUtf8(message) : QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_free(message);
    // Close runs on every path, but its failure is reported only when nothing failed before, so
    // the first cause is kept.
    if (sqlite3_close(db) != SQLITE_OK && failure.isEmpty())
        failure = QStringLiteral("the new database could not be closed");
    if (!failure.isEmpty()) {
        QFile::remove(temp);
        setError(error, QStringLiteral("The database %1 cannot be created: %2").arg(path, failure));
        return false;
    }
    // QFile::rename does not replace an existing file, so a target that appeared meanwhile makes
    // this fail and the new copy is dropped.
    if (!QFile::rename(temp, path)) {
        QFile::remove(temp);
        setError(error, QStringLiteral("The database %1 cannot be created.").arg(path));
        return false;
    }
    return true;
}

bool ShippedDatabases::ensure(const QString& databaseFolder, QString* error)
{
    if (!QDir().mkpath(databaseFolder)) {
        setError(error, QStringLiteral("The folder %1 cannot be created.").arg(databaseFolder));
        return false;
    }
    const QDir dir(databaseFolder);
    const QString business = dir.filePath(AppGlobals::defaultDatabaseFileName());
    const QString options = dir.filePath(AppGlobals::defaultOptionsFileName());
    // Business comes first, then options. A failure on the first stops before the second is tried,
    // and files already present are not checked.
    if (!QFileInfo::exists(business) && !createFromScript(business, businessScript(), error))
        return false;
    if (!QFileInfo::exists(options) && !createFromScript(options, optionsScript(), error))
        return false;
    return true;
}

bool ShippedDatabases::isBusinessDatabase(const QSqlDatabase& db)
{
    static const char* const required[] = {"tblInvoice",
                                           "tblInvoiceProduct",
                                           "tblQuotation",
                                           "tblQuotationProduct",
                                           "tblProduct",
                                           "tblCustomer",
                                           "tblSalesPerson",
                                           "tblSupplier",
                                           "tblInvoiceProductBuffer",
                                           "tblQuotationProductBuffer",
                                           "tblSettings_Currency_Double_Value"};
    // Stops at the first of the eleven names that SqlIdentifier::isTable rejects.
    for (const char* t : required) {
        if (!SqlIdentifier::isTable(db, QString::fromLatin1(t)))
            return false;
    }
    return true;
}
