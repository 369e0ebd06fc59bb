#include "AppGlobals.h"
#include "DatabaseHelpers.h"
#include "OptionsRecord.h"
#include "ScriptedMessageService.h"
#include "ShippedDatabases.h"
#include "StartUp.h"
#include "UnsavedChangesOwner.h"
#include "frmAbout.h"
#include "frmMain.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLockFile>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A record window stand-in that remembers whether shutdown made it drop its work.
class FakeEditor : public QWidget, public UnsavedChangesOwner
{
public:
    bool discarded = false;
    void discardUnsavedChanges() override { discarded = true; }
};

QString dbPath(const QTemporaryDir& dir)
{
    return dir.filePath(QStringLiteral("Db/") + AppGlobals::defaultDatabaseFileName());
}

int rowsIn(const QString& path, const QString& table)
{
    int n = -1;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT count(*) FROM ") + table) && q.next())
                n = q.value(0).toInt();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("peek"));
    return n;
}

void closeConnections()
{
    CloseADOConnection(AppGlobals::MainConnectionName);
    CloseADOConnection(AppGlobals::OptionsConnectionName);
    AppGlobals::MainConnectionName.clear();
    AppGlobals::OptionsConnectionName.clear();
}

} // namespace

class TestStartUp : public QObject
{
    Q_OBJECT

private slots:
    void init() { ScriptedMessageService::install(); }
    void cleanup()
    {
        closeConnections();
        releaseInstanceLock();
        MessageService::install(nullptr);
    }

    void secondInstanceIsRefusedBeforeAnythingIsWritten()
    {
        QTemporaryDir dir;
        setProgramFolder(dir.path());
        QLockFile running(QDir(dir.path()).filePath(QStringLiteral(".zapinvoice.lock")));
        QVERIFY(running.tryLock(0));
        auto& messages = ScriptedMessageService::install();
        bool listShown = false;
        QVERIFY(!RunStartUp({nullptr, [&](const QString&) { listShown = true; }}, 0));
        QCOMPARE(messages.messageTexts(),
                 QStringList{QStringLiteral("The program is already running.")});
        QCOMPARE(messages.log.first().title, AppGlobals::applicationTitle());
        QVERIFY(!listShown);
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("Db"))));
    }

    void createsDatabasesEmptiesBuffersAndOpensTheStartList()
    {
        QTemporaryDir dir;
        setProgramFolder(dir.path());
        // A previous run left line snapshots behind.
        QVERIFY(ShippedDatabases::ensure(dir.filePath(QStringLiteral("Db"))));
        QString leftOver;
        {
            const QSqlDatabase db = OpenADOConnection(QString(), dbPath(dir));
            leftOver = db.connectionName();
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral(
                "INSERT INTO tblInvoiceProductBuffer "
                "(InvoiceInternalUniqueID, ProductInternalUniqueID) VALUES (1, 1)")));
            QVERIFY(q.exec(QStringLiteral(
                "INSERT INTO tblQuotationProductBuffer "
                "(QuotationInternalUniqueID, ProductInternalUniqueID) VALUES (1, 1)")));
        }
        CloseADOConnection(leftOver);
        QString shown;
        bool currenciesLoaded = false;
        QElapsedTimer clock;
        clock.start();
        bool splashVisible = false;
        QVERIFY(RunStartUp({[&](QString*) {
                                currenciesLoaded = true;
                                return true;
                            },
                            [&](const QString& list) {
                                shown = list;
                                for (QWidget* w : QApplication::topLevelWidgets())
                                    splashVisible |= qobject_cast<frmMain*>(w) && w->isVisible();
                            }},
                           0.4));
        QVERIFY(clock.elapsed() >= 400);
        QVERIFY(splashVisible);
        QVERIFY(currenciesLoaded);
        QCOMPARE(shown, startListName(OptionsRecord.DefaultScreenAfterSplash));
        QCOMPARE(rowsIn(dbPath(dir), QStringLiteral("tblInvoiceProductBuffer")), 0);
        QCOMPARE(rowsIn(dbPath(dir), QStringLiteral("tblQuotationProductBuffer")), 0);
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("Db/dbOptions.pre"))));
        QCOMPARE(AppGlobals::DatabaseFolder, dir.path() + QStringLiteral("/Db/"));
    }

    void startupFailureIsReportedAndEndsTheProgram()
    {
        QTemporaryDir dir;
        setProgramFolder(dir.path());
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Db")));
        QFile junk(dbPath(dir));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write(QByteArray(2048, 'z'));
        junk.close();
        auto& messages = ScriptedMessageService::install();
        bool listShown = false;
        QVERIFY(!RunStartUp({nullptr, [&](const QString&) { listShown = true; }}, 0));
        QVERIFY(!listShown);
        QCOMPARE(messages.log.size(), 1);
        QVERIFY(messages.log.first().text.startsWith(QStringLiteral("The program cannot start.")));
    }

    void startListNames_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("list");
        QTest::newRow("capitals") << "Invoice"
                                  << "invoice";
        QTest::newRow("customer") << "CUSTOMER"
                                  << "customer";
        QTest::newRow("salesperson") << "salesperson"
                                     << "salesperson";
        QTest::newRow("empty") << ""
                               << "invoice";
        QTest::newRow("unknown") << "dashboard"
                                 << "invoice";
    }
    void startListNames()
    {
        QFETCH(QString, setting);
        QTEST(startListName(setting), "list");
    }

    void listPositionOnAXgaScreen()
    {
        QCOMPARE(centredListPosition(15360, 10575), 2392); // 2392.5 rounds to even
        QCOMPARE(centredListPosition(11520, 7575), 1972);
        QCOMPARE(centredListPosition(9000, 10575), -788); // not clamped
    }

    void exitDropsUnsavedWorkAndEmptiesTheBuffers()
    {
        QTemporaryDir dir;
        setProgramFolder(dir.path());
        QVERIFY(RunStartUp({}, 0));
        QSqlQuery q(MainConnection());
        QVERIFY(q.exec(
            QStringLiteral("INSERT INTO tblInvoiceProductBuffer "
                           "(InvoiceInternalUniqueID, ProductInternalUniqueID) VALUES (7, 1)")));
        q = QSqlQuery();
        FakeEditor editor;
        editor.show();
        ExitApplication();
        QVERIFY(editor.discarded);
        QVERIFY(!editor.isVisible());
        QVERIFY(!MainConnection().isOpen());
        QCOMPARE(rowsIn(dbPath(dir), QStringLiteral("tblInvoiceProductBuffer")), 0);
    }

    void aboutShowsTheVersion()
    {
        frmAbout about;
        QCOMPARE(about.lblProgramName->text(), QStringLiteral("Version 2"));
        QVERIFY(about.cmdClose->isDefault());
        QCOMPARE(about.cmdClose->text(), QStringLiteral("Close"));
    }
};

QTEST_MAIN(TestStartUp)
#include "tst_StartUp.moc"
