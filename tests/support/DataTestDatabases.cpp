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

// The shipped databases in folder. Their scripts run once a process, into a folder of
// its own; each fixture starts from copies of those files, which is many times quicker
// than running the scripts again. Whatever could not be copied is made from the scripts.
DbResult<void> shippedDatabasesIn(const QString& folder)
{
    static QTemporaryDir made;
    static const DbResult<void> ready =
        made.isValid() ? ShippedDatabases::ensure(made.path())
                       : DbResult<void>(DbFailure(QStringLiteral("no temporary folder")));
    if (ready && QDir().mkpath(folder)) {
        for (const QString& file :
             {ProgramState::defaultDatabaseFileName(), ProgramState::defaultOptionsFileName()})
            QFile::copy(QDir(made.path()).filePath(file), QDir(folder).filePath(file));
    }
    return ShippedDatabases::ensure(folder);
}

} // namespace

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
    OptionsRecord = OptionsRecordData();
    m_valid = true;
}

DataTestDatabases::~DataTestDatabases()
{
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
    if (!q.exec() || !q.next()) {
        qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return {};
    }
    return q.value(0);
}
