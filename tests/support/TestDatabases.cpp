#include "TestDatabases.h"

#include "DatabaseHelpers.h"
#include "ModalProgress.h"
#include "OptionsRecord.h"
#include "ProgramState.h"
#include "ShippedDatabases.h"

#include <QSqlError>
#include <QSqlQuery>

#include <limits>

TestDatabases::TestDatabases() : m_progressDelay(ModalProgress::showDelay())
{
    ModalProgress::setShowDelay(std::numeric_limits<int>::max());
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return;
    }
    ProgramState::setApplicationFolder(m_dir.path());
    ProgramState::DatabaseFileName = ProgramState::defaultDatabaseFileName();
    ProgramState::OptionsDatabaseFileName = ProgramState::defaultOptionsFileName();
    if (!ShippedDatabases::ensure(ProgramState::DatabaseFolder, &m_error))
        return;
    const QSqlDatabase mainDb = OpenADOConnection(ProgramState::DatabaseFileName, QString());
    const QSqlDatabase optionsDb =
        OpenADOConnection(ProgramState::OptionsDatabaseFileName, QString());
    if (!mainDb.isOpen() || !optionsDb.isOpen()) {
        m_error = lastDatabaseError();
        return;
    }
    ProgramState::MainConnectionName = mainDb.connectionName();
    ProgramState::OptionsConnectionName = optionsDb.connectionName();
    OptionsRecord = OptionsRecordData();
    m_valid = true;
}

TestDatabases::~TestDatabases()
{
    CloseADOConnection(ProgramState::MainConnectionName);
    CloseADOConnection(ProgramState::OptionsConnectionName);
    ProgramState::MainConnectionName.clear();
    ProgramState::OptionsConnectionName.clear();
    ModalProgress::setShowDelay(m_progressDelay);
}

QSqlDatabase TestDatabases::main() const
{
    return MainConnection();
}

QSqlDatabase TestDatabases::options() const
{
    return OptionsConnection();
}

bool TestDatabases::exec(const QString& sql, const QVariantList& values) const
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

QVariant TestDatabases::scalar(const QString& sql, const QVariantList& values) const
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
