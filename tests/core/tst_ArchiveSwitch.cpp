/*
 * Tests the switch between the default database and an archive file. A good archive becomes the
 * main connection, the globals and the registry path, and the editor buffer rows left in it end up
 * in its product table; a revert brings everything back to the default file. Each test builds
 * fresh databases under a TestDatabases folder and installs a ScriptedMessageService, so file
 * dialogs take their answers from fileAnswers and messages land in its log. A Contender process
 * plays a second instance to show which files are held. Refusals cover files open elsewhere or in
 * this program under another name, replacement holds, missing files, named pipes and foreign
 * files; each leaves the default database in use.
 */
#include "AppGlobals.h"
#include "ArchiveSwitch.h"
#include "ContenderProcess.h"
#include "DataControl.h"
#include "DataSourceRegistry.h"
#include "DatabaseHelpers.h"
#include "ProgramDatabases.h"
#include "ScriptedMessageService.h"
#include "ShippedDatabases.h"
#include "StartUp.h"
#include "TestDatabases.h"

#include <QSqlQuery>
#include <QtTest>

#include <sys/stat.h>

#include <unistd.h>

class TestArchiveSwitch : public QObject
{
    Q_OBJECT

private:
    // Creates a business database from the shipped script at <programFolder>/Old/<name>, making
    // the Old folder first. It returns an empty string when the script fails, which every caller
    // checks with QVERIFY(!archive.isEmpty()).
    static QString makeArchive(const TestDatabases& db, const QString& name)
    {
        const QString path = db.programFolder() + QStringLiteral("/Old/") + name;
        QDir().mkpath(db.programFolder() + QStringLiteral("/Old"));
        if (!ShippedDatabases::createFromScript(path, ShippedDatabases::businessScript()))
            return {};
        return path;
    }
    // The path the data source registry holds under this key. Tests compare it with the archive or
    // the default file to see that the registry follows each switch.
    static QString reportPath()
    {
        return DataSourceRegistry::instance().databasePath(QStringLiteral("riVororerOvezod"));
    }

private slots:
    // Each test gets a fresh scripted service, so no queued file answers or logged messages carry
    // over; cleanup installs none afterwards.
    void init() { ScriptedMessageService::install(); }
    void cleanup() { MessageService::install(nullptr); }

    void openAnArchiveAndComeBack()
    {
        TestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        // Set before the switch so that the folders in AppGlobals are built under this test's
        // folder; the comparisons with programFolder() rely on it.
        setProgramFolder(db.programFolder());
        const QString archive = makeArchive(db, QStringLiteral("arch2009.dat"));
        QVERIFY(!archive.isEmpty());
        // The archive is opened in a block so the QSqlDatabase handle is gone before
        // CloseADOConnection removes the connection by its name.
        QString archiveConnection;
        {
            const QSqlDatabase a = OpenADOConnection(QString(), archive).value_or(QSqlDatabase());
            archiveConnection = a.connectionName();
            QSqlQuery q(a);
            // OLD1 marks the archive and NEW1 the default file, so the single InvoiceID read later
            // tells which file the main connection is on.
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
        // The scripted dialog answers with the archive path; OpenArchiveDatabase, given no parent
        // window, opens whatever the dialog returns.
        messages.fileAnswers << archive;

        QCOMPARE(OpenArchiveDatabase(nullptr), ArchiveOpenResult::Opened);
        QCOMPARE(AppGlobals::DatabaseFolder, db.programFolder() + QStringLiteral("/Old/"));
        QCOMPARE(AppGlobals::DatabaseFileName, QStringLiteral("arch2009.dat"));
        QCOMPARE(reportPath(), archive);
        // The same db.scalar that wrote NEW1 now reads OLD1, which shows the main connection moved
        // to the archive.
        QCOMPARE(db.scalar(QStringLiteral("SELECT InvoiceID FROM tblInvoice")).toString(),
                 QStringLiteral("OLD1"));
        // After opening, the buffer row is expected gone and its quantity of 3 present in
        // tblInvoiceProduct.
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM tblInvoiceProductBuffer")).toInt(),
                 0);
        QCOMPARE(
            db.scalar(QStringLiteral("SELECT PurchasedQuantity FROM tblInvoiceProduct")).toInt(),
            3);
        // The options connection must stay open across the switch.
        QVERIFY(OptionsConnection().isOpen());

        // RevertToDefaultDatabase returns a DbResult that tests true on success.
        QVERIFY(RevertToDefaultDatabase());
        QCOMPARE(AppGlobals::DatabaseFileName, AppGlobals::defaultDatabaseFileName());
        QCOMPARE(AppGlobals::DatabaseFolder, db.programFolder() + QStringLiteral("/Db/"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT InvoiceID FROM tblInvoice")).toString(),
                 QStringLiteral("NEW1"));
        // The registry path is rebuilt as the Db folder plus the default file name.
        QCOMPARE(reportPath(), AppGlobals::DatabaseFolder + AppGlobals::defaultDatabaseFileName());
    }

    // An archive that another instance has open, whatever name leads to it, is not opened:
    // its snapshots stay, and the default database stays open.
    void anArchiveOpenInAnotherInstanceIsNotOpened_data()
    {
        // Each row reaches the same archive by another path relative to the program folder, so the
        // refusal must see through '..', a symbolic link and a hard link to the one file.
        QTest::addColumn<QString>("name"); // under the program folder
        QTest::newRow("its own name") << "Old/arch2009.dat";
        QTest::newRow("a path through ..") << "Old/../Old/arch2009.dat";
        QTest::newRow("a link") << "link.dat";
        QTest::newRow("a hard link") << "hard.dat";
    }
    void anArchiveOpenInAnotherInstanceIsNotOpened()
    {
        QFETCH(QString, name);
        TestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        const QString archive = makeArchive(db, QStringLiteral("arch2009.dat"));
        QVERIFY(!archive.isEmpty());
        // QFile::link makes a symbolic link and ::link a hard link; both point at the archive made
        // above.
        const QString path = db.programFolder() + QLatin1Char('/') + name;
        if (name == QLatin1String("link.dat"))
            QVERIFY(QFile::link(archive, path));
        else if (name == QLatin1String("hard.dat"))
            QVERIFY(::link(QFile::encodeName(archive).constData(),
                           QFile::encodeName(path).constData()) == 0);
        // A buffer row is written to the archive first, so that the count at the end can show the
        // refused switch left it alone.
        QString connection;
        {
            const QSqlDatabase a = OpenADOConnection(QString(), archive).value_or(QSqlDatabase());
            connection = a.connectionName();
            QVERIFY(QSqlQuery(a).exec(
                QStringLiteral("INSERT INTO tblInvoiceProductBuffer (InvoiceInternalUniqueID, "
                               "ProductInternalUniqueID) VALUES (1, 1)")));
        }
        CloseADOConnection(connection);
        // The contender opens the archive in its own process and holds it until its next request
        // or end().
        Contender other;
        QVERIFY(other.ready());
        other.open(archive);
        QCOMPARE(other.outcome(), QByteArray("opened"));
        const QString before = AppGlobals::MainConnectionName;

        auto& messages = ScriptedMessageService::install();
        // Declares the warning the refusal logs: it is not reported as unexpected, and the test
        // fails if it never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("already open")));
        QCOMPARE(switchToArchive(path), ArchiveOpenResult::Refused);
        QCOMPARE(messages.log.size(), 1);
        // The message must name the path as given, made absolute and written with native
        // separators, not the archive's own path.
        QVERIFY2(messages.log.first().text.startsWith(
                     QStringLiteral("The database file %1 is already open in Zap! Invoice")
                         .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()))),
                 qPrintable(messages.log.first().text));
        // The connection name, the file name and the open main connection all stay as they were
        // before the attempt.
        QCOMPARE(AppGlobals::MainConnectionName, before);
        QCOMPARE(AppGlobals::DatabaseFileName, AppGlobals::defaultDatabaseFileName());
        QVERIFY(MainConnection().isOpen());
        // The contender lets go first, so only this process has the archive open while the count
        // is read.
        QVERIFY(other.end());
        // Starts at -1, so a failed query cannot pass as the expected 1.
        int snapshots = -1;
        {
            const QSqlDatabase a = OpenADOConnection(QString(), archive).value_or(QSqlDatabase());
            connection = a.connectionName();
            QSqlQuery q(a);
            if (q.exec(QStringLiteral("SELECT count(*) FROM tblInvoiceProductBuffer")) && q.next())
                snapshots = q.value(0).toInt();
        }
        CloseADOConnection(connection);
        QCOMPARE(snapshots, 1);
    }

    // A second name of the database in use (a hard link) would give SQLite a second log of
    // it in this very program.
    void theDatabaseInUseUnderAnotherNameIsRefused()
    {
        TestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        // A hard link at other.dat gives the file in use a second name.
        const QString inUse = MainConnection().databaseName();
        const QString other = db.programFolder() + QStringLiteral("/other.dat");
        QVERIFY(::link(QFile::encodeName(inUse).constData(),
                       QFile::encodeName(other).constData()) == 0);
        auto& messages = ScriptedMessageService::install();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("already open")));
        QCOMPARE(switchToArchive(other), ArchiveOpenResult::Refused);
        QCOMPARE(messages.log.size(), 1);
        // The message ends with the canonical native name under which this program has the file
        // open, so the user sees which file it is.
        QVERIFY2(messages.log.first().text.endsWith(
                     QStringLiteral("(this program has it open as %1)")
                         .arg(QDir::toNativeSeparators(QFileInfo(inUse).canonicalFilePath()))),
                 qPrintable(messages.log.first().text));
        QCOMPARE(MainConnection().databaseName(), inUse);
    }

    // Switching moves the program's hold with it: the file left is free for another
    // instance (also when a list closed on it kept its connection for the next list), the
    // file switched to is not; a return refused because another instance has the default
    // database open leaves the archive in use.
    void theSwitchTakesTheHoldOfTheDatabaseAlong()
    {
        TestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        setProgramFolder(db.programFolder());
        {
            // The DataControl is opened and destroyed in this block, so any connection it leaves
            // behind is still on the default file when the switch happens.
            DataControl closedList;
            QVERIFY(closedList.openDatabase(AppGlobals::DatabaseFileName));
        }
        const QString archive = makeArchive(db, QStringLiteral("arch2009.dat"));
        QVERIFY(!archive.isEmpty());
        const QString defaultFile =
            db.programFolder() + QStringLiteral("/Db/") + AppGlobals::defaultDatabaseFileName();
        Contender other;
        QVERIFY(other.ready());
        // True only on the exact reply "opened"; any "refused: ..." or "running" reply counts as
        // held by this program.
        const auto opens = [&](const QString& file) {
            other.open(file);
            return other.outcome() == "opened";
        };
        // Before the switch this program holds the default file, so the other instance is refused.
        QVERIFY(!opens(defaultFile));

        QCOMPARE(switchToArchive(archive), ArchiveOpenResult::Opened);
        QVERIFY(!opens(archive));
        // This open also keeps the default file held by the contender until its next request, and
        // that hold makes the revert below fail.
        QVERIFY(opens(defaultFile));
        auto& messages = ScriptedMessageService::install();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("already open")));
        // The failed revert shows no message, only the expected warning, and every global stays on
        // the archive.
        const DbResult<void> refused = RevertToDefaultDatabase();
        QVERIFY(!refused);
        QVERIFY(messages.log.isEmpty());
        QCOMPARE(AppGlobals::DatabaseFolder, db.programFolder() + QStringLiteral("/Old/"));
        QCOMPARE(AppGlobals::DatabaseFileName, QStringLiteral("arch2009.dat"));
        QCOMPARE(MainConnection().databaseName(), archive);
        QCOMPARE(reportPath(), archive);

        // Once the contender lets go, the revert succeeds and the hold moves back: now the archive
        // opens elsewhere and the default file does not.
        QVERIFY(other.end());
        QVERIFY(RevertToDefaultDatabase());
        QVERIFY(opens(archive));
        QVERIFY(!opens(defaultFile));
    }

    // A database about to be replaced (named by itself or by a journal) is kept from other
    // instances while it is held, and a hold is refused on one another instance has open.
    void aFileBeingReplacedIsKeptFromOtherInstances()
    {
        TestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        setProgramFolder(db.programFolder());
        const QString archive = makeArchive(db, QStringLiteral("arch2010.dat"));
        QVERIFY(!archive.isEmpty());
        Contender other;
        QVERIFY(other.ready());
        {
            // The hold is named by the journal path "arch2010.dat-wal", yet it keeps the contender
            // from opening arch2010.dat itself.
            const DatabaseReplacementHold hold(archive + QStringLiteral("-wal"));
            QVERIFY(!hold.isRefused());
            other.open(archive);
            const QByteArray outcome = other.outcome();
            QVERIFY2(outcome.startsWith("refused"), outcome.constData());
        }
        // With the hold's scope ended, the contender opens the archive and keeps it open, so a
        // fresh hold on it is refused.
        other.open(archive);
        QCOMPARE(other.outcome(), QByteArray("opened"));
        QVERIFY(DatabaseReplacementHold(archive).isRefused());
    }

    // Cancelled, a file that is not there (named in message 906), and a named pipe, which is
    // refused at once instead of waiting for a program to write into it.
    void cancelledMissingOrNoFileChangesNothing()
    {
        TestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        const QString before = AppGlobals::MainConnectionName;
        auto& messages = ScriptedMessageService::install();
        // With no file answers queued, the scripted dialog cancels; no message is shown.
        QCOMPARE(OpenArchiveDatabase(nullptr), ArchiveOpenResult::Cancelled);
        QVERIFY(messages.messageTexts().isEmpty());
        const QString missing = db.programFolder() + QStringLiteral("/nothing.dat");
        const QString pipe = db.programFolder() + QStringLiteral("/pipe.dat");
        // Makes a named pipe with owner read and write. Opening it to read would wait for a
        // writer, so it has to be refused before any open.
        QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
        // The answers serve the next two dialogs in order: the missing file first, then the pipe.
        messages.fileAnswers << missing << pipe;
        QCOMPARE(OpenArchiveDatabase(nullptr), ArchiveOpenResult::Missing);
        QCOMPARE(OpenArchiveDatabase(nullptr), ArchiveOpenResult::Refused);
        // Exactly two messages, in order: the cancel added none.
        QCOMPARE(messages.messageTexts(),
                 (QStringList{QStringLiteral("The archive file %1 cannot be found.  Please check "
                                             "if a valid filename and path is specified.")
                                  .arg(missing),
                              QStringLiteral("%1 is a named pipe, not a file.  Please choose a "
                                             "file.")
                                  .arg(pipe)}));
        QCOMPARE(AppGlobals::MainConnectionName, before);
        QCOMPARE(AppGlobals::DatabaseFileName, AppGlobals::defaultDatabaseFileName());
    }

    void foreignFilesAreRefusedUntouched_data()
    {
        // Three kinds of file that are no usable archive: raw bytes, a SQLite file with only a
        // look-alike table, and a business database with one column renamed.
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
            // The narrow case only renames City in tblSalesPerson, so the check has to look at
            // columns and not only at tables.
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
            // The handle is reset before removeDatabase, because Qt warns when a connection is
            // removed while a QSqlDatabase still refers to it.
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
            // 4096 bytes all 'q', so the file has no SQLite header at all.
            f.write(QByteArray(4096, 'q'));
        }
        // The bytes are read before the attempt and compared after it, so any write to the refused
        // file fails the test.
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();
        const QString connection = AppGlobals::MainConnectionName;

        // Each kind must come back Unrecognized, with the main connection, the file name and its
        // open state unchanged.
        QCOMPARE(switchToArchive(path), ArchiveOpenResult::Unrecognized);
        QCOMPARE(AppGlobals::MainConnectionName, connection);
        QCOMPARE(AppGlobals::DatabaseFileName, AppGlobals::defaultDatabaseFileName());
        QVERIFY(MainConnection().isOpen());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }
};

// QTEST_MAIN builds the application object and runs each private slot above as a test, with init
// and cleanup around each one.
QTEST_MAIN(TestArchiveSwitch)
#include "tst_ArchiveSwitch.moc"
