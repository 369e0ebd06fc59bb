// The engine's read connection: shared by runs while its file stays, let go when the
// file or the registration changes, so that the writer's close can fold its log back.

#include "ReportFixture.h"

#include "DataSourceRegistry.h"
#include "ReportConnection.h"
#include "ReportInstance.h"

#include <QFile>
#include <QSqlQuery>
#include <QTest>

class TestReportConnection : public QObject
{
    Q_OBJECT

private slots:
    void runsShareOneConnectionWhileTheFileStays();
    void anotherFileAtThePathIsReadAfresh();
    void lettingGoLetsTheWriterFoldItsLog();
};

namespace {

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

QStringList products(ReportInstance& report)
{
    const ReportInstance::RunResult result = report.run();
    if (!result.ok()) {
        qWarning() << "run failed:" << result.error.message();
        return {};
    }
    return result.document->pages[0].textsOf(QStringLiteral("fldProduct"));
}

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
    QVERIFY(engineConnections() != first);
}

void TestReportConnection::anotherFileAtThePathIsReadAfresh()
{
    ReportFixture fx;
    QVERIFY(fx.createSales(2));
    auto report = salesListing();
    QCOMPARE(products(*report).size(), 2);
    fx.database().close();
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(fx.databasePath() + QLatin1String(suffix));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "replacement");
        db.setDatabaseName(fx.databasePath());
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec("CREATE TABLE tblSale (SaleID INTEGER PRIMARY KEY, Product TEXT)"));
        QVERIFY(q.exec("INSERT INTO tblSale VALUES (1, 'Replaced')"));
    }
    QSqlDatabase::removeDatabase("replacement");
    QCOMPARE(products(*report), QStringList{"Replaced"});
}

void TestReportConnection::lettingGoLetsTheWriterFoldItsLog()
{
    ReportFixture fx;
    QVERIFY(fx.createSales(2));
    auto report = salesListing();
    QCOMPARE(products(*report).size(), 2);
    QVERIFY(QFile::exists(fx.databasePath() + "-wal"));
    ReportConnection::closeSharedConnections();
    QVERIFY(engineConnections().isEmpty());
    fx.database().close();
    QVERIFY(!QFile::exists(fx.databasePath() + "-wal"));
    QVERIFY(!QFile::exists(fx.databasePath() + "-shm"));
}

QTEST_MAIN(TestReportConnection)
#include "tst_reportconnection.moc"
