#include "AppGlobals.h"
#include "ArchiveSwitch.h"
#include "DataSourceRegistry.h"
#include "DatabaseHelpers.h"
#include "ScriptedMessageService.h"
#include "ShippedDatabases.h"
#include "StartUp.h"
#include "TestDatabases.h"

#include <QSqlQuery>
#include <QtTest>

class TestArchiveSwitch : public QObject
{
    Q_OBJECT

private:
    static QString makeArchive(const TestDatabases& db, const QString& name)
    {
        const QString path = db.programFolder() + QStringLiteral("/Old/") + name;
        QDir().mkpath(db.programFolder() + QStringLiteral("/Old"));
        if (!ShippedDatabases::createFromScript(path, ShippedDatabases::businessScript()))
            return {};
        return path;
    }
    static QString reportPath()
    {
        return DataSourceRegistry::instance().databasePath(QStringLiteral("riVororerOvezod"));
    }

private slots:
    void init() { ScriptedMessageService::install(); }
    void cleanup() { MessageService::install(nullptr); }

    void openAnArchiveAndComeBack()
    {
        TestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        setProgramFolder(db.programFolder());
        const QString archive = makeArchive(db, QStringLiteral("arch2009.dat"));
        QVERIFY(!archive.isEmpty());
        QString archiveConnection;
        {
            const QSqlDatabase a = OpenADOConnection(QString(), archive).value_or(QSqlDatabase());
            archiveConnection = a.connectionName();
            QSqlQuery q(a);
            QVERIFY(q.exec(QStringLiteral("INSERT INTO tblInvoice (InvoiceID) VALUES ('OLD1')")));
            // A kill left OLD1's editor open: its snapshot holds its saved line.
            QVERIFY(q.exec(QStringLiteral(
                "INSERT INTO tblInvoiceProductBuffer (InvoiceInternalUniqueID, "
                "ProductInternalUniqueID, PurchasedQuantity) SELECT InvoiceInternalUniqueID, 1, 3 "
                "FROM tblInvoice WHERE InvoiceID = 'OLD1'")));
        }
        CloseADOConnection(archiveConnection);
        QVERIFY(db.exec(QStringLiteral("INSERT INTO tblInvoice (InvoiceID) VALUES ('NEW1')")));
        auto& messages = ScriptedMessageService::install();
        messages.fileAnswers << archive;

        QCOMPARE(OpenArchiveDatabase(nullptr), ArchiveOpenResult::Opened);
        QCOMPARE(AppGlobals::DatabaseFolder, db.programFolder() + QStringLiteral("/Old/"));
        QCOMPARE(AppGlobals::DatabaseFileName, QStringLiteral("arch2009.dat"));
        QCOMPARE(reportPath(), archive);
        QCOMPARE(db.scalar(QStringLiteral("SELECT InvoiceID FROM tblInvoice")).toString(),
                 QStringLiteral("OLD1"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM tblInvoiceProductBuffer")).toInt(),
                 0);
        QCOMPARE(
            db.scalar(QStringLiteral("SELECT PurchasedQuantity FROM tblInvoiceProduct")).toInt(),
            3);
        QVERIFY(OptionsConnection().isOpen());

        QVERIFY(RevertToDefaultDatabase());
        QCOMPARE(AppGlobals::DatabaseFileName, AppGlobals::defaultDatabaseFileName());
        QCOMPARE(AppGlobals::DatabaseFolder, db.programFolder() + QStringLiteral("/Db/"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT InvoiceID FROM tblInvoice")).toString(),
                 QStringLiteral("NEW1"));
        QCOMPARE(reportPath(), AppGlobals::DatabaseFolder + AppGlobals::defaultDatabaseFileName());
    }

    void cancelledOrMissingChangesNothing()
    {
        TestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        const QString before = AppGlobals::MainConnectionName;
        auto& messages = ScriptedMessageService::install();
        QCOMPARE(OpenArchiveDatabase(nullptr), ArchiveOpenResult::Cancelled);
        QVERIFY(messages.messageTexts().isEmpty());
        messages.fileAnswers << db.programFolder() + QStringLiteral("/nothing.dat");
        QCOMPARE(OpenArchiveDatabase(nullptr), ArchiveOpenResult::Missing);
        QCOMPARE(messages.messageTexts(),
                 QStringList{QStringLiteral("The archive file cannot be found.  Please check if a "
                                            "valid filename and path is specified.")});
        QCOMPARE(AppGlobals::MainConnectionName, before);
        QCOMPARE(AppGlobals::DatabaseFileName, AppGlobals::defaultDatabaseFileName());
    }

    void foreignFilesAreRefusedUntouched_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("not a database") << "junk";
        QTest::newRow("another program's database") << "foreign";
        QTest::newRow("a business database without a column") << "narrow";
    }
    void foreignFilesAreRefusedUntouched()
    {
        QFETCH(QString, kind);
        TestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        const QString path = db.programFolder() + QStringLiteral("/foreign.dat");
        if (kind == QLatin1String("narrow")) {
            QVERIFY(ShippedDatabases::createFromScript(path, ShippedDatabases::businessScript()));
            QString name;
            {
                const QSqlDatabase narrow =
                    OpenADOConnection(QString(), path).value_or(QSqlDatabase());
                name = narrow.connectionName();
                QVERIFY(QSqlQuery(narrow).exec(
                    QStringLiteral("ALTER TABLE tblSalesPerson RENAME COLUMN City TO Town")));
            }
            CloseADOConnection(name);
        } else if (kind == QLatin1String("foreign")) {
            QSqlDatabase other =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            other.setDatabaseName(path);
            QVERIFY(other.open());
            QVERIFY(
                QSqlQuery(other).exec(QStringLiteral("CREATE TABLE tblInvoiceProductBuffer (x)")));
            QVERIFY(QSqlQuery(other).exec(
                QStringLiteral("INSERT INTO tblInvoiceProductBuffer VALUES (1)")));
            other.close();
            other = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("other"));
        } else {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(4096, 'q'));
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();
        const QString connection = AppGlobals::MainConnectionName;

        QCOMPARE(switchToArchive(path), ArchiveOpenResult::Unrecognized);
        QCOMPARE(AppGlobals::MainConnectionName, connection);
        QCOMPARE(AppGlobals::DatabaseFileName, AppGlobals::defaultDatabaseFileName());
        QVERIFY(MainConnection().isOpen());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }
};

QTEST_MAIN(TestArchiveSwitch)
#include "tst_ArchiveSwitch.moc"
