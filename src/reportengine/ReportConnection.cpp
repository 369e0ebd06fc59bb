#include "ReportConnection.h"

#include "DataSourceRegistry.h"
#include "DatabaseFileLock.h"
#include "DatabaseHelpers.h"
#include "DatabaseRefusal.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QSqlError>
#include <QSqlQuery>

#include <sys/stat.h>

#include <atomic>
#include <map>

namespace {

// What tells one file at a path from another put there later (an archive copied over
// it, a file deleted and made again). The status-change time moves with every write to
// the file itself, which only costs a new connection now and then.
struct FileIdentity
{
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    qint64 changedSeconds = 0;
    qint64 changedNanoseconds = 0;

    static FileIdentity of(const QString& path)
    {
        struct stat st = {};
        if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
            return {};
        return {true, st.st_dev, st.st_ino, qint64(st.st_ctim.tv_sec), qint64(st.st_ctim.tv_nsec)};
    }
    bool operator==(const FileIdentity&) const = default;
    bool sameFile(const FileIdentity& other) const
    {
        return exists && other.exists && device == other.device && inode == other.inode;
    }
};

} // namespace

struct ReportConnection::Shared
{
    QString connectionName;
    QString path;
    FileIdentity identity;
    bool borrowed = false; // the application's connection: never closed here
    QHash<QString, QStringList> knownColumns;
    int knownSchema = -1; // the schema version they were read under

    ~Shared()
    {
        if (borrowed)
            return;
        {
            QSqlDatabase db = QSqlDatabase::database(connectionName, false);
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(connectionName);
        DatabaseFileLock::release(connectionName);
    }
};

namespace {

// The shared connections by lower-case data source name. It lives as a child of the
// application, so its connections close before Qt's own state goes; without an
// application nothing is shared.
class SharedConnections : public QObject
{
public:
    static SharedConnections* instance(bool create)
    {
        static QPointer<SharedConnections> pool;
        if (!pool && create && QCoreApplication::instance())
            pool = new SharedConnections(QCoreApplication::instance());
        return pool;
    }

    std::map<QString, std::shared_ptr<ReportConnection::Shared>> byName;

private:
    using QObject::QObject;
};

std::shared_ptr<ReportConnection::Shared> openShared(const QString& path,
                                                     const FileIdentity& identity,
                                                     ReportError* error,
                                                     const QString& dataSourceName)
{
    static std::atomic<int> counter{0};
    auto shared = std::make_shared<ReportConnection::Shared>();
    shared->connectionName = QStringLiteral("reportengine-%1").arg(++counter);
    shared->path = path;
    shared->identity = identity;
    const auto failed = [&](const QString& reason) {
        if (error)
            *error = ReportError(ReportError::DataSource,
                                 QStringLiteral("cannot open data source \"%1\" (%2): %3")
                                     .arg(dataSourceName, path, reason));
        return nullptr;
    };
    // A connection that only reads holds the file as well: the program's connections
    // let the file go only after the last of them has closed.
    if (const DbResult<void> held = DatabaseFileLock::hold(shared->connectionName, path); !held)
        return failed(
            DatabaseRefusal::ofFailure(path, held.failure(), QStringLiteral("cannot be opened")));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), shared->connectionName);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open())
        return failed(sqliteWords(db.lastError()));
    return shared;
}

} // namespace

ReportConnection::~ReportConnection() = default;

bool ReportConnection::open(const QString& dataSourceName, ReportError* error)
{
    m_dataSource = dataSourceName;
    m_shared.reset();
    m_schemaChecked = false;
    const DataSourceRegistry& registry = DataSourceRegistry::instance();
    const QString path = registry.databasePath(dataSourceName);
    if (path.isEmpty() && !registry.contains(dataSourceName)) {
        if (error)
            *error = ReportError(
                ReportError::DataSource,
                QStringLiteral("data source \"%1\" is not registered").arg(dataSourceName));
        return false;
    }
    // One look at the file tells whether it is there and whether it is the one shared.
    const FileIdentity identity = FileIdentity::of(path);
    if (!identity.exists) {
        if (error)
            *error =
                ReportError(ReportError::DataSource,
                            QStringLiteral("the database of data source \"%1\" does not exist: %2")
                                .arg(dataSourceName, path));
        return false;
    }
    SharedConnections* pool = SharedConnections::instance(true);
    const QString key = dataSourceName.toLower();
    if (const QString own = registry.connectionName(dataSourceName); !own.isEmpty()) {
        // The application's connection, while it is open on this very file. Once the
        // application has closed it, the file is no longer the application's to read: what
        // a report would read there is not what the application holds.
        const QSqlDatabase db = QSqlDatabase::database(own, false);
        if (!db.isOpen()) {
            if (error)
                *error = ReportError(
                    ReportError::DataSource,
                    QStringLiteral("the database of data source \"%1\" has been closed: %2")
                        .arg(dataSourceName, path));
            return false;
        }
        if (db.driverName() == QLatin1String("QSQLITE") &&
            FileIdentity::of(db.databaseName()).sameFile(identity)) {
            if (pool) {
                const auto it = pool->byName.find(key);
                if (it != pool->byName.end() && it->second->borrowed &&
                    it->second->connectionName == own && it->second->path == path) {
                    m_shared = it->second;
                    return true;
                }
            }
            auto shared = std::make_shared<Shared>();
            shared->connectionName = own;
            shared->path = path;
            shared->identity = identity;
            shared->borrowed = true;
            m_shared = shared;
            if (pool)
                pool->byName[key] = shared;
            return true;
        }
    }
    if (pool) {
        if (auto it = pool->byName.find(key); it != pool->byName.end()) {
            if (!it->second->borrowed && it->second->path == path &&
                it->second->identity == identity) {
                m_shared = it->second;
                return true;
            }
            pool->byName.erase(it);
        }
    }
    m_shared = openShared(path, identity, error, dataSourceName);
    if (m_shared && pool)
        pool->byName[key] = m_shared;
    return bool(m_shared);
}

QSqlDatabase ReportConnection::database() const
{
    return m_shared ? QSqlDatabase::database(m_shared->connectionName, false) : QSqlDatabase();
}

QHash<QString, QStringList>& ReportConnection::knownColumns()
{
    // Once for each opening, that is once a run: what the run reads itself shows a later change.
    if (!m_schemaChecked) {
        m_schemaChecked = true;
        const int schema = schemaVersion(database());
        if (schema < 0 || schema != m_shared->knownSchema) {
            m_shared->knownColumns.clear();
            m_shared->knownSchema = schema;
            // A statement that reads a table makes the connection read the changed schema
            // now, so the record source is prepared once, on the new schema, rather than
            // first on the old one and again when its first step finds the change.
            QSqlQuery(database()).exec(QStringLiteral("SELECT 1 FROM sqlite_master LIMIT 0"));
        }
    }
    return m_shared->knownColumns;
}

void ReportConnection::closeSharedConnections(const QString& dataSourceName)
{
    SharedConnections* pool = SharedConnections::instance(false);
    if (!pool)
        return;
    if (dataSourceName.isEmpty())
        pool->byName.clear();
    else
        pool->byName.erase(dataSourceName.toLower());
}
