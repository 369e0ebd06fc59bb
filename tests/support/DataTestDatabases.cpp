#include "DataTestDatabases.h"

#include "DatabaseHelpers.h"
#include "OptionsRecord.h"
#include "ProgramState.h"
#include "ShippedDatabases.h"

#include <QSqlError>
#include <QSqlQuery>

DataTestDatabases::DataTestDatabases()
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return;
    }
    ProgramState::setApplicationFolder(m_dir.path());
    ProgramState::DatabaseFileName = ProgramState::defaultDatabaseFileName();
    ProgramState::OptionsDatabaseFileName = ProgramState::defaultOptionsFileName();
    if (!ShippedDatabases::ensure(ProgramState::DatabaseFolder, &m_error))
        return;
    const DbResult<QSqlDatabase> mainDb =
        OpenADOConnection(ProgramState::DatabaseFileName, QString());
    if (!mainDb) {
        m_error = mainDb.error();
        return;
    }
    ProgramState::MainConnectionName = mainDb->connectionName();
    const DbResult<QSqlDatabase> optionsDb =
        OpenADOConnection(ProgramState::OptionsDatabaseFileName, QString());
    if (!optionsDb) {
        m_error = optionsDb.error();
        return;
    }
    ProgramState::OptionsConnectionName = optionsDb->connectionName();
    OptionsRecord = OptionsRecordData();
    m_valid = true;
}

DataTestDatabases::~DataTestDatabases()
{
    CloseADOConnection(ProgramState::MainConnectionName);
    CloseADOConnection(ProgramState::OptionsConnectionName);
    ProgramState::MainConnectionName.clear();
    ProgramState::OptionsConnectionName.clear();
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
