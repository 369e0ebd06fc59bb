// The engine's read connection: shared by runs while its file stays, let go when the
// file or the registration changes, so that the writer's close can fold its log back.

#include "ReportFixture.h"

#include "DataSourceRegistry.h"
#include "ReportConnection.h"
#include "ReportInstance.h"

#include <QFile>
#include <QSqlQuery>
#include <QTest>

// Each slot builds its own ReportFixture, so every test starts with a fresh database registered as
// "testdata".
class TestReportConnection : public QObject
{
    Q_OBJECT

private slots:
    void runsShareOneConnectionWhileTheFileStays();
    void anotherFileAtThePathIsReadAfresh();
    void lettingGoLetsTheWriterFoldItsLog();
    void theApplicationsConnectionIsReadThrough();
};

namespace {

// A parse error here is only logged, so a broken definition shows up later as a failed run.
std::unique_ptr<ReportInstance> salesListing()
{
    const QJsonObject json =
        Def::report("crpSales", "SELECT * FROM tblSale ORDER BY SaleID",
                    {Def::section("DetailSection1", "details", 300,
                                  {Def::field("fldProduct", "Product", 0, 0, 3000)})});
    ReportError error;
    const ReportDefinition def = ReportDefinition::fromJson(Def::bytes(json), QString(), &error);
    if (error)
        qWarning() << error.message();
    return std::make_unique<ReportInstance>(def);
}

// Returns an empty list when the run fails, so the comparison after it fails and the warning
// explains why.
QStringList products(ReportInstance& report)
{
    const ReportInstance::RunResult result = report.run();
    if (!result.ok()) {
        qWarning() << "run failed:" << result.error.message();
        return {};
    }
    return result.document->pages[0].textsOf(QStringLiteral("fldProduct"));
}

// The engine's own connections carry the "reportengine-" prefix in the process-wide list, which
// keeps them apart from the fixture's writing connection.
QStringList engineConnections()
{
    return QSqlDatabase::connectionNames().filter(QStringLiteral("reportengine-"));
}

} // namespace

void TestReportConnection::runsShareOneConnectionWhileTheFileStays()
{
    ReportFixture fx;
    QVERIFY(fx.createSales(2));
    auto report = salesListing();
    QCOMPARE(products(*report), (QStringList{"Product 1", "Product 2"}));
    const QStringList first = engineConnections();
    // After the first run, exactly one engine connection exists and stays open between runs.
    QCOMPARE(first.size(), 1);
    // A write between runs is read, on the same connection.
    QVERIFY(fx.exec("UPDATE tblSale SET Product = 'Changed' WHERE SaleID = 2"));
    QCOMPARE(products(*report), (QStringList{"Product 1", "Changed"}));
    QCOMPARE(engineConnections(), first);
    // Registered anew, the data source is read through a connection of its own.
    DataSourceRegistry::instance().registerDataSource(ReportFixture::DataSource, fx.databasePath());
    QVERIFY(engineConnections().isEmpty());
    QCOMPARE(products(*report), (QStringList{"Product 1", "Changed"}));
    QCOMPARE(engineConnections().size(), 1);
    // A different name shows that a fresh connection was opened, not the old one reused.
    QVERIFY(engineConnections() != first);
}

void TestReportConnection::anotherFileAtThePathIsReadAfresh()
{
    ReportFixture fx;
    QVERIFY(fx.createSales(2));
    auto report = salesListing();
    QCOMPARE(products(*report).size(), 2);
    // The writer's connection is closed and the database, WAL and shared-memory files are removed,
    // so that a different file can appear at the same path.
    fx.database().close();
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(fx.databasePath() + QLatin1String(suffix));
    {
        // db and q live in a scope that ends before removeDatabase, so no handle to the connection
        // remains when it is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "replacement");
        db.setDatabaseName(fx.databasePath());
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec("CREATE TABLE tblSale (SaleID INTEGER PRIMARY KEY, Product TEXT)"));
        QVERIFY(q.exec("INSERT INTO tblSale VALUES (1, 'Replaced')"));
    }
    QSqlDatabase::removeDatabase("replacement");
    // The engine must notice the replaced file; reading through the old connection would not give
    // the new row.
    QCOMPARE(products(*report), QStringList{"Replaced"});
}

void TestReportConnection::lettingGoLetsTheWriterFoldItsLog()
{
    ReportFixture fx;
    QVERIFY(fx.createSales(2));
    auto report = salesListing();
    QCOMPARE(products(*report).size(), 2);
    // The WAL exists because the fixture's writing connection is still open.
    QVERIFY(QFile::exists(fx.databasePath() + "-wal"));
    ReportConnection::closeSharedConnections();
    QVERIFY(engineConnections().isEmpty());
    // With no engine connection left, this close is the last one on the file, and SQLite then
    // folds the WAL back and deletes both side files.
    fx.database().close();
    QVERIFY(!QFile::exists(fx.databasePath() + "-wal"));
    QVERIFY(!QFile::exists(fx.databasePath() + "-shm"));
}

void TestReportConnection::theApplicationsConnectionIsReadThrough()
{
    ReportFixture fx;
    QVERIFY(fx.createSales(2));
    DataSourceRegistry& registry = DataSourceRegistry::instance();
    // Passing the application's connection name makes the engine read through that connection
    // instead of opening its own.
    registry.registerDataSource(ReportFixture::DataSource, fx.databasePath(),
                                fx.database().connectionName());
    auto report = salesListing();
    QCOMPARE(products(*report), (QStringList{"Product 1", "Product 2"}));
    QVERIFY(engineConnections().isEmpty());
    {
        ReportConnection connection;
        QVERIFY(connection.open(ReportFixture::DataSource, nullptr));
        QCOMPARE(connection.database().connectionName(), fx.database().connectionName());
    }
    // A view written on that connection is read at once.
    QVERIFY(fx.exec("CREATE VIEW qrySale AS SELECT SaleID, 'Seen ' || Product AS Product "
                    "FROM tblSale"));
    report->setRecordSourceSql("SELECT * FROM qrySale ORDER BY SaleID");
    QCOMPARE(products(*report), (QStringList{"Seen Product 1", "Seen Product 2"}));

    // Only statements that read: a record source that would write is refused, and the
    // table stays as it was.
    for (const char* sql :
         {"DELETE FROM tblSale RETURNING *", "UPDATE tblSale SET Product = 'x' RETURNING *",
          "SELECT * FROM tblSale; DELETE FROM tblSale"}) {
        report->setRecordSourceSql(QString::fromLatin1(sql));
        const ReportInstance::RunResult result = report->run();
        QVERIFY2(!result.ok(), sql);
        QCOMPARE(result.error.kind(), ReportError::Query);
    }
    QSqlQuery count(fx.database());
    QVERIFY(count.exec("SELECT count(*) FROM tblSale WHERE Product LIKE 'Product %'"));
    QVERIFY(count.next());
    QCOMPARE(count.value(0).toInt(), 2);

    // Once that connection is closed, the file is not read behind the application's back:
    // the run fails, and the engine opens no connection of its own.
    report->setRecordSourceSql("SELECT * FROM tblSale ORDER BY SaleID");
    // false fetches the connection without opening it, so it stays closed for the run below.
    QSqlDatabase::database(fx.database().connectionName(), false).close();
    const ReportInstance::RunResult closed = report->run();
    QVERIFY(!closed.ok());
    QCOMPARE(closed.error.kind(), ReportError::DataSource);
    QVERIFY2(closed.error.message().contains("has been closed"),
             qPrintable(closed.error.message()));
    QVERIFY(engineConnections().isEmpty());
}

QTEST_MAIN(TestReportConnection)
#include "tst_reportconnection.moc"
