#include "DataTestDatabases.h"

#include "DatabaseHelpers.h"
#include "OptionsRecord.h"
#include "ProgramState.h"
#include "ShippedDatabases.h"

#include <QSqlError>
#include <QSqlQuery>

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
    if (auto made = ShippedDatabases::ensure(ProgramState::DatabaseFolder); !made) {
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
