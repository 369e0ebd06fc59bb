#include "TestDatabases.h"

#include "AppGlobals.h"
#include "DatabaseHelpers.h"
#include "ModalProgress.h"
#include "OptionsRecord.h"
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
    AppGlobals::setApplicationFolder(m_dir.path());
    AppGlobals::DatabaseFileName = AppGlobals::defaultDatabaseFileName();
    AppGlobals::OptionsDatabaseFileName = AppGlobals::defaultOptionsFileName();
    if (!ShippedDatabases::ensure(AppGlobals::DatabaseFolder, &m_error))
        return;
    const QSqlDatabase mainDb = OpenADOConnection(AppGlobals::DatabaseFileName, QString());
    const QSqlDatabase optionsDb =
        OpenADOConnection(AppGlobals::OptionsDatabaseFileName, QString());
    if (!mainDb.isOpen() || !optionsDb.isOpen()) {
        m_error = lastDatabaseError();
        return;
    }
    AppGlobals::MainConnectionName = mainDb.connectionName();
    AppGlobals::OptionsConnectionName = optionsDb.connectionName();
    OptionsRecord = OptionsRecordData();
    m_valid = true;
}

TestDatabases::~TestDatabases()
{
    CloseADOConnection(AppGlobals::MainConnectionName);
    CloseADOConnection(AppGlobals::OptionsConnectionName);
    AppGlobals::MainConnectionName.clear();
    AppGlobals::OptionsConnectionName.clear();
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
