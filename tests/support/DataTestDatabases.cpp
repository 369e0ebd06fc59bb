/*
 * Gives each test a temporary program folder holding the shipped business and settings databases,
 * opened as the program's process-wide connections. The constructor records the global folders,
 * file names, connection names and settings, then points them at the fixture. The destructor
 * closes the fixture's connections and restores what was recorded, so fixtures can nest. The files
 * are written from bytes cached once per process, or made by ShippedDatabases::ensure when the
 * fixture waits for the disk; exec and scalar run on the main connection.
 */
#include "DataTestDatabases.h"

#include "DatabaseHelpers.h"
#include "OptionsRecord.h"
#include "ProgramState.h"
#include "ShippedDatabases.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// The bytes of the shipped databases' files, by name, as their scripts make them: the
// scripts run once a process, and each fixture writes these bytes, which is many times
// quicker. Nothing here waits for the disk, as a copy by QFile::copy would.
const QList<std::pair<QString, QByteArray>>& shippedFiles()
{
    // The lambda runs once per process, on first use. A failure leaves an empty list, and the
    // cached result is never retried.
    static const QList<std::pair<QString, QByteArray>> files = [] {
        QList<std::pair<QString, QByteArray>> read;
        // The scripts' folder is removed as the lambda returns, after its files have been read
        // into memory.
        const QTemporaryDir made;
        if (!made.isValid() || !ShippedDatabases::ensure(made.path()))
            return read;
        for (const QString& name :
             {ProgramState::defaultDatabaseFileName(), ProgramState::defaultOptionsFileName()}) {
            QFile file(QDir(made.path()).filePath(name));
            if (file.open(QIODevice::ReadOnly))
                read.append({name, file.readAll()});
        }
        return read;
    }();
    return files;
}

// The shipped databases in folder; what could not be written is made from the scripts.
DbResult<void> shippedDatabasesIn(const QString& folder)
{
    if (QDir().mkpath(folder)) {
        for (const auto& [name, bytes] : shippedFiles()) {
            QFile file(QDir(folder).filePath(name));
            // NewOnly never overwrites a file already in the folder. A short write or failed flush
            // removes the file, so ensure makes it again instead of keeping half a database.
            if (file.open(QIODevice::NewOnly) &&
                (file.write(bytes) != bytes.size() || !file.flush()))
                file.remove();
        }
    }
    // Runs after every write, so any file missing from the cache is still made.
    return ShippedDatabases::ensure(folder);
}

} // namespace

// Members are built in declaration order: m_before copies the globals before anything changes
// them, and the disk wait is set before the folder is made.
DataTestDatabases::DataTestDatabases(Commits commits)
    : m_before{ProgramState::ApplicationFolder,
               ProgramState::DatabaseFolder,
               ProgramState::DatabaseFileName,
               ProgramState::OptionsDatabaseFileName,
               ProgramState::MainConnectionName,
               ProgramState::OptionsConnectionName,
               OptionsRecord},
      m_diskWaits(commits == Commits::Durable)
{
    // Leaves m_valid false; the destructor still restores the recorded globals.
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return;
    }
    ProgramState::setApplicationFolder(m_dir.path());
    ProgramState::DatabaseFileName = ProgramState::defaultDatabaseFileName();
    ProgramState::OptionsDatabaseFileName = ProgramState::defaultOptionsFileName();
    // A fixture that waits for the disk has its files made as the program makes them.
    if (auto made = commits == Commits::Quick
                        ? shippedDatabasesIn(ProgramState::DatabaseFolder)
                        : ShippedDatabases::ensure(ProgramState::DatabaseFolder);
        !made) {
        m_error = made.error();
        return;
    }
    // Each pair holds a pointer to the global that receives the name of the opened connection.
    for (const auto& [file, connection] :
         {std::pair{ProgramState::DatabaseFileName, &ProgramState::MainConnectionName},
          std::pair{ProgramState::OptionsDatabaseFileName, &ProgramState::OptionsConnectionName}}) {
        const DbResult<QSqlDatabase> db = OpenADOConnection(file, QString());
        if (!db) {
            m_error = db.error();
            return;
        }
        *connection = db->connectionName();
    }
    // A default settings record, so values left by another fixture do not carry over.
    OptionsRecord = OptionsRecordData();
    m_valid = true;
}

DataTestDatabases::~DataTestDatabases()
{
    // Closes before the names are restored, because the globals still name this fixture's
    // connections.
    CloseADOConnection(ProgramState::MainConnectionName);
    CloseADOConnection(ProgramState::OptionsConnectionName);
    ProgramState::ApplicationFolder = m_before.applicationFolder;
    ProgramState::DatabaseFolder = m_before.databaseFolder;
    ProgramState::DatabaseFileName = m_before.databaseFileName;
    ProgramState::OptionsDatabaseFileName = m_before.optionsFileName;
    ProgramState::MainConnectionName = m_before.mainConnection;
    ProgramState::OptionsConnectionName = m_before.optionsConnection;
    OptionsRecord = m_before.options;
}

QSqlDatabase DataTestDatabases::main() const
{
    return MainConnection();
}

QSqlDatabase DataTestDatabases::options() const
{
    return OptionsConnection();
}

bool DataTestDatabases::exec(const QString& sql, const QVariantList& values) const
{
    QSqlQuery q(main());
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    // Values bind positionally, one per "?" in order; a failure logs the statement with the
    // driver's error.
    if (!q.exec()) {
        qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return false;
    }
    return true;
}

QVariant DataTestDatabases::scalar(const QString& sql, const QVariantList& values) const
{
    return queryScalar(main(), sql, values);
}

QVariant queryScalar(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    // A query that runs but returns no rows also lands here, logging an empty error and returning
    // an invalid QVariant.
    if (!q.exec() || !q.next()) {
        qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return {};
    }
    return q.value(0);
}
