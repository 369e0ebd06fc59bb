#include "AppGlobals.h"
#include "ContenderProcess.h"
#include "DamagedPages.h"
#include "DatabaseHelpers.h"
#include "DiskWaits.h"
#include "FileSizeLimit.h"
#include "ModalBoxes.h"
#include "OptionsRecord.h"
#include "ProgramState.h"
#include "ReadOnlyFile.h"
#include "ScriptedMessageService.h"
#include "SessionManagerLoss.h"
#include "SessionManagerMessages.h"
#include "ShippedDatabases.h"
#include "StartUp.h"
#include "UnsavedChangesOwner.h"
#include "frmAbout.h"
#include "frmMain.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImageReader>
#include <QLabel>
#include <QLockFile>
#include <QPushButton>
#include <QScopeGuard>
#include <QSocketNotifier>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

#include <cerrno>
#include <csignal>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A record window stand-in that remembers whether shutdown made it drop its work.
class FakeEditor : public QWidget, public UnsavedChangesOwner
{
public:
    bool discarded = false;
    bool settleUnsavedWork(Settling) override { return true; }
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

// The objects that print the layout's own text; every other data field
// prints a document's value and so carries a locked "*" placeholder.
const QStringList kLayoutTextObjects = {"txtReportName",
                                        "txtCompanyName",
                                        "txtCompanyAddress",
                                        "txtCompanyCityStateAndPostalCode",
                                        "txtCompanyPhoneAndFax",
                                        "txtCompanyEmailAndWebsiteAddress",
                                        "txtVATRegistrationNumber",
                                        "txtQuotationConfirmation",
                                        "txtSalesPersonSignature",
                                        "txtCustomerSignature",
                                        "txtThankYou"};

// "table object 'text'" for each text object whose placeholder is wrong: a
// value field without "*", or a label or layout text with it.
QStringList wrongPlaceholders(const QSqlDatabase& db)
{
    QStringList wrong;
    for (const char* table :
         {"tblInvoiceLayout", "tblQuotationLayout", "tblPOLayout", "tblDeliveryNoteLayout"}) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT DataFieldInternalName, DataFieldPrintOutName FROM %1 "
                                   "WHERE DataFieldInternalName LIKE 'lbl%' OR "
                                   "DataFieldInternalName LIKE 'txt%'")
                        .arg(QLatin1String(table))))
            return {q.lastError().text()};
        while (q.next()) {
            const QString name = q.value(0).toString();
            const QString text = q.value(1).toString();
            const bool value = name.startsWith(QLatin1String("txt")) &&
                               !kLayoutTextObjects.contains(name, Qt::CaseInsensitive);
            if (text.startsWith(QLatin1Char('*')) != value)
                wrong << QStringLiteral("%1 %2 '%3'").arg(QLatin1String(table), name, text);
        }
    }
    return wrong;
}

} // namespace

class TestStartUp : public QObject
{
    Q_OBJECT

    // Nothing here checks what a power cut leaves: the start-ups need not wait for the disk.
    DiskWaits m_diskWaits{false};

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

    // A second program folder that reaches the database of a running instance: the second
    // start is refused with what to do and opens nothing, so the invoice that the first has
    // open keeps the line added since it was saved. Once the first has ended, the start
    // goes on (and puts that invoice back as last saved, as after a kill).
    void databaseOpenInAnotherInstanceIsNotOpened_data()
    {
        QTest::addColumn<QString>("reach");
        QTest::newRow("its Db folder is a link to the other's") << "folder link";
        QTest::newRow("its database is a link to the other's") << "file link";
        QTest::newRow("its database is a hard link of the other's") << "hard link";
    }
    void databaseOpenInAnotherInstanceIsNotOpened()
    {
        QFETCH(QString, reach);
        QTemporaryDir dir;
        const QString first = dir.filePath(QStringLiteral("first"));
        const QString second = dir.filePath(QStringLiteral("second"));
        const QString file = QStringLiteral("/Db/") + AppGlobals::defaultDatabaseFileName();
        QVERIFY(ShippedDatabases::ensure(first + QStringLiteral("/Db")));
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("first"));
            db.setDatabaseName(first + file);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("INSERT INTO tblInvoice (InvoiceInternalUniqueID, "
                                          "InvoiceID) VALUES (1, 'INV1')")));
            QVERIFY(q.exec(QStringLiteral("INSERT INTO tblInvoiceProduct "
                                          "(InvoiceInternalUniqueID, ProductInternalUniqueID, "
                                          "PurchasedQuantity) VALUES (1, 1, 2)")));
            QVERIFY(
                q.exec(QStringLiteral("INSERT INTO tblOpenDocument VALUES ('tblInvoice', 1, 1)")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("first"));
        if (reach == QLatin1String("folder link")) {
            QVERIFY(QDir().mkpath(second));
            QVERIFY(QFile::link(first + QStringLiteral("/Db"), second + QStringLiteral("/Db")));
        } else {
            QVERIFY(QDir().mkpath(second + QStringLiteral("/Db")));
            if (reach == QLatin1String("file link"))
                QVERIFY(QFile::link(first + file, second + file));
            else
                QVERIFY(::link(QFile::encodeName(first + file).constData(),
                               QFile::encodeName(second + file).constData()) == 0);
        }
        Contender running;
        QVERIFY(running.ready());
        running.open(first + file);
        QCOMPARE(running.outcome(), QByteArray("opened"));

        setProgramFolder(second);
        auto& messages = ScriptedMessageService::install();
        bool listShown = false;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("already open")));
        QVERIFY(!RunStartUp({nullptr, [&](const QString&) { listShown = true; }}, 0));
        QString told =
            QStringLiteral("The program cannot start.\n\nThe database file %1 is already open in "
                           "Zap! Invoice, perhaps through another program folder or a link.\n\n"
                           "Work on it where it is open, or close it there (end that Zap! Invoice "
                           "or leave the archive), then try again. To run Zap! Invoice twice, give "
                           "each program folder a database of its own instead of a link to "
                           "another's.")
                .arg(QDir::toNativeSeparators(second + file));
        if (reach != QLatin1String("hard link"))
            told += QStringLiteral("\n\n(%1 leads to %2)")
                        .arg(QDir::toNativeSeparators(second + file),
                             QDir::toNativeSeparators(QFileInfo(first + file).canonicalFilePath()));
        QCOMPARE(messages.messageTexts(), QStringList{told});
        QVERIFY(!listShown);
        QCOMPARE(rowsIn(first + file, QStringLiteral("tblInvoiceProduct")), 1);
        QCOMPARE(rowsIn(first + file, QStringLiteral("tblOpenDocument")), 1);

        QVERIFY(running.end());
        releaseInstanceLock();
        ScriptedMessageService::install();
        QVERIFY(RunStartUp({nullptr, [&](const QString&) { listShown = true; }}, 0));
        QVERIFY(listShown);
        // Read by its own name once the program has let it go: a hard link is another name.
        closeConnections();
        QCOMPARE(rowsIn(first + file, QStringLiteral("tblInvoiceProduct")), 0);
    }

    // A fresh program folder gets the blank logo as its company logo, the bitmap that Clear in
    // the settings writes, so that no document prints "image not found" in its place. A logo
    // that is there, or a link under its name, is kept, and a folder without the blank logo
    // starts without one.
    void freshProgramFolderGetsTheBlankLogo_data()
    {
        QTest::addColumn<QString>("there"); // at image/myCompanyLogo.bmp: "", "logo" or "link"
        QTest::addColumn<bool>("blankShipped");
        QTest::newRow("fresh folder") << "" << true;
        QTest::newRow("a logo chosen") << "logo" << true;
        QTest::newRow("a link to a logo not there") << "link" << true;
        QTest::newRow("no blank logo") << "" << false;
    }
    void freshProgramFolderGetsTheBlankLogo()
    {
        QFETCH(QString, there);
        QFETCH(bool, blankShipped);
        QTemporaryDir dir;
        setProgramFolder(dir.path());
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("image")));
        const QString shipped =
            QFINDTESTDATA(QStringLiteral("../../resources/image/imgBlankCompanyLogo.bmp"));
        QVERIFY(!shipped.isEmpty());
        if (blankShipped)
            QVERIFY(QFile::copy(shipped,
                                dir.filePath(QStringLiteral("image/imgBlankCompanyLogo.bmp"))));
        const QString logo = dir.filePath(QStringLiteral("image/myCompanyLogo.bmp"));
        const QByteArray chosen("not the blank logo");
        if (there == QLatin1String("logo")) {
            QFile file(logo);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(chosen) == chosen.size());
        } else if (there == QLatin1String("link")) {
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("usb/logo.bmp")), logo));
        }
        auto& messages = ScriptedMessageService::install();
        QVERIFY(RunStartUp({}, 0));
        QVERIFY(messages.log.isEmpty());

        const QFileInfo written(logo);
        if (there == QLatin1String("logo")) {
            QFile file(logo);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), chosen);
        } else if (there == QLatin1String("link")) {
            QVERIFY(written.isSymLink() && !written.exists());
        } else if (!blankShipped) {
            QVERIFY(!written.exists());
        } else {
            QCOMPARE(QImageReader(logo).format(), QByteArray("bmp"));
            const QImage image(logo);
            const QImage blank(shipped);
            QCOMPARE(image.size(), QSize(100, 100));
            QCOMPARE(image.convertToFormat(QImage::Format_RGB32),
                     blank.scaled(100, 100).convertToFormat(QImage::Format_RGB32));
        }
    }

    // An empty lock file that no instance holds (a power cut right after it was made) is
    // no running program: start-up takes it and goes on.
    void leftOverLockFileDoesNotStopStartUp()
    {
        QTemporaryDir dir;
        setProgramFolder(dir.path());
        QFile leftOver(dir.filePath(QStringLiteral(".zapinvoice.lock")));
        QVERIFY(leftOver.open(QIODevice::WriteOnly));
        leftOver.close();
        auto& messages = ScriptedMessageService::install();
        QString shown;
        QVERIFY(RunStartUp({nullptr, [&](const QString& list) { shown = list; }}, 0));
        QVERIFY(messages.log.isEmpty());
        QVERIFY(!shown.isEmpty());
        QVERIFY(QFileInfo(leftOver.fileName()).size() > 0);
    }

    // What a killed run left beside a file it was writing in a folder of the user's is gone
    // once the program has started again, before the list shows; a file named alike that the
    // program does not note as its own stays.
    void startRemovesWhatAKilledRunWasWriting()
    {
        QTemporaryDir dir;
        setProgramFolder(dir.path());
        QVERIFY(RunStartUp({}, 0));
        QTemporaryDir out;
        const QString left = out.filePath(QStringLiteral("list.pdf.Ab12Cd.partial"));
        const QString alike = out.filePath(QStringLiteral("notes.pdf.Zz99Yy.partial"));
        for (const QString& file : {left, alike}) {
            QFile made(file);
            QVERIFY(made.open(QIODevice::WriteOnly) && made.write("%PDF") == 4);
        }
        QVERIFY(executeStatement(OptionsConnection(),
                                 QStringLiteral("INSERT INTO tblPendingFile (Path) VALUES (?)"),
                                 {left}));
        closeConnections();
        releaseInstanceLock();
        auto& messages = ScriptedMessageService::install();
        bool leftAtTheList = true;
        QVERIFY(RunStartUp(
            {nullptr, [&](const QString&) { leftAtTheList = QFileInfo::exists(left); }}, 0));
        QVERIFY(messages.log.isEmpty());
        QVERIFY(!leftAtTheList);
        QVERIFY(QFileInfo::exists(alike));
    }

    // Something in the place of what the program keeps in its program folder (which
    // stops root too): what and where is told with what to do, not that the program runs
    // already nor that a file is damaged; what was in the way stays as it was.
    void somethingInTheWayIsToldWithItsCure_data()
    {
        QTest::addColumn<QString>("inTheWay"); // under the program folder; "/" a folder
        QTest::addColumn<QString>("told");     // %1 the program folder
        QTest::newRow("the program folder is a file")
            << ""
            << "The lock file %1/.zapinvoice.lock, which keeps the program from running twice, "
               "cannot be made. %1 is a file, not a folder.\n\nStart the program from its "
               "program folder (the folder that holds Db, image and manual), in a place that you "
               "can write in.";
        QTest::newRow("a folder in the lock file's place")
            << ".zapinvoice.lock/"
            << "The lock file %1/.zapinvoice.lock, which keeps the program from running twice, "
               "cannot be made. %1/.zapinvoice.lock is a folder, not a file.\n\nMove "
               "%1/.zapinvoice.lock out of the program folder or rename it, then start the "
               "program again.";
        QTest::newRow("a file in the place of Db")
            << "Db"
            << "The folder %1/Db/, which holds the databases, cannot be made. %1/Db is a file, not "
               "a folder.\n\nMove %1/Db out of the program folder or rename it, then start the "
               "program again.";
        QTest::newRow("a folder in the database file's place")
            << "Db/riVororerOvezod.dat/"
            << "The database file %1/Db/riVororerOvezod.dat cannot be opened: it is a folder, not "
               "a file.\n\nMove that folder out of the way or rename it, then put back the "
               "file from your latest backup and try again.\n\n(unable to open database file)";
    }
    void somethingInTheWayIsToldWithItsCure()
    {
        QFETCH(QString, inTheWay);
        QFETCH(QString, told);
        QTemporaryDir dir;
        const QString program = dir.filePath(QStringLiteral("program"));
        const QString path = QDir(program).filePath(inTheWay);
        if (inTheWay.endsWith(QLatin1Char('/'))) {
            QVERIFY(QDir().mkpath(path));
        } else {
            QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
            QFile file(inTheWay.isEmpty() ? program : path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        setProgramFolder(program);
        auto& messages = ScriptedMessageService::install();
        if (told.startsWith(QLatin1String("The database file")))
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".")));
        QVERIFY(!RunStartUp({nullptr, nullptr}, 0));
        QCOMPARE(messages.messageTexts(),
                 QStringList{QStringLiteral("The program cannot start.\n\n") + told.arg(program)});
        QCOMPARE(QFileInfo(inTheWay.isEmpty() ? program : path).isDir(),
                 inTheWay.endsWith(QLatin1Char('/')));
    }

    void createsDatabasesEmptiesBuffersAndOpensTheStartList()
    {
        QTemporaryDir dir;
        setProgramFolder(dir.path());
        // A previous run left line snapshots behind.
        QVERIFY(ShippedDatabases::ensure(dir.filePath(QStringLiteral("Db"))));
        QString leftOver;
        {
            const QSqlDatabase db =
                OpenADOConnection(QString(), dbPath(dir)).value_or(QSqlDatabase());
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

    void filesWithoutWhatTheProgramUsesAreRefusedUntouched_data()
    {
        QTest::addColumn<QString>("file");
        // SQL on the shipped file; "junk": not a database; "foreign": another SQLite file;
        // "read-only": a file that may not be written, "read-only folder": its folder;
        // "damaged <table>": damage in that table's pages, which start-up reads first after
        // the schema; "full disk": no file may grow
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("problem");
        const QString business = AppGlobals::defaultDatabaseFileName();
        const QString options = AppGlobals::defaultOptionsFileName();
        QTest::newRow("not a database") << business << "junk"
                                        << "cannot be opened: it is damaged, locked or not a "
                                           "database of Zap! Invoice.";
        QTest::newRow("another program's database")
            << business << "foreign"
            << "cannot be used: it is not a database of Zap! Invoice.";
        QTest::newRow("a table missing") << business << "DROP TABLE tblSupplier"
                                         << "cannot be used: the table tblSupplier is missing.";
        QTest::newRow("a column missing, older schema")
            << business
            << "DROP TABLE tblOpenDocument; PRAGMA user_version = 1; "
               "ALTER TABLE tblInvoice RENAME COLUMN TrackID TO TrackRef"
            << "cannot be used: the column TrackID of the table tblInvoice is missing.";
        QTest::newRow("journal missing at the present version")
            << business << "DROP TABLE tblOpenDocument"
            << "cannot be used: the table tblOpenDocument is missing.";
        QTest::newRow("settings column missing")
            << options << "ALTER TABLE tblOptions RENAME COLUMN DefaultFooter TO Footer"
            << "cannot be used: the column DefaultFooter of the table tblOptions is missing.";
        QTest::newRow("read-only") << business << "read-only"
                                   << "cannot be used: it is read-only.\n\nAllow writing to the "
                                      "file";
        QTest::newRow("read-only folder")
            << business << "read-only folder"
            << "cannot be used: its folder is read-only.\n\nAllow writing to the file and to its "
               "folder";
        QTest::newRow("damaged") << business << "damaged tblOpenDocument"
                                 << "cannot be used: it is damaged.\n\nPut back the file from "
                                    "your latest backup";
        QTest::newRow("settings damaged")
            << options << "damaged tblOptions"
            << "cannot be used: it is damaged.\n\nPut back the file from your latest backup";
        // The first read makes the index of the write-ahead log, which SQLite reports as a
        // "disk I/O error" when the disk has no room for it.
        QTest::newRow("full disk") << business << "full disk"
                                   << "cannot be written: its disk is full.\n\nMake room on the "
                                      "disk, then try again.\n\n(disk I/O error)";
    }
    void filesWithoutWhatTheProgramUsesAreRefusedUntouched()
    {
        QFETCH(QString, file);
        QFETCH(QString, change);
        QFETCH(QString, problem);
        QTemporaryDir dir;
        setProgramFolder(dir.path());
        QVERIFY(ShippedDatabases::ensure(dir.filePath(QStringLiteral("Db"))));
        const QString path = dir.filePath(QStringLiteral("Db/") + file);
        std::optional<ReadOnlyFile> readOnly;
        if (change.startsWith(QLatin1String("read-only"))) {
            readOnly.emplace(change.endsWith(QLatin1String("folder")) ? QFileInfo(path).path()
                                                                      : path);
            if (!readOnly->isReadOnly())
                QSKIP("the file system lets this user write a read-only file");
        } else if (change.startsWith(QLatin1String("damaged "))) {
            // The table and its indexes.
            QVERIFY(damagePages(
                path, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE tbl_name = '%1'")
                          .arg(change.mid(8))));
        } else if (change == QLatin1String("junk")) {
            QFile junk(path);
            QVERIFY(junk.open(QIODevice::WriteOnly));
            junk.write(QByteArray(2048, 'z'));
        } else if (change != QLatin1String("full disk")) {
            if (change == QLatin1String("foreign")) {
                QVERIFY(QFile::remove(path));
                change = QStringLiteral("CREATE TABLE notes (x)");
            }
            {
                QSqlDatabase db =
                    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("change"));
                db.setDatabaseName(path);
                QVERIFY(db.open());
                for (const QString& statement : change.split(QStringLiteral("; ")))
                    QVERIFY2(QSqlQuery(db).exec(statement), qPrintable(statement));
                db.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("change"));
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();

        auto& messages = ScriptedMessageService::install();
        bool listShown = false;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".")));
        {
            // Room for the lock's text, none for the log's index.
            std::optional<FileSizeLimit> full;
            if (change == QLatin1String("full disk"))
                full.emplace(4096);
            QVERIFY(!RunStartUp({nullptr, [&](const QString&) { listShown = true; }}, 0));
        }
        QVERIFY(!listShown);
        QCOMPARE(messages.log.size(), 1);
        const QString text = messages.log.first().text;
        QVERIFY2(text.startsWith(QStringLiteral("The program cannot start.\n\nThe database file ") +
                                 QDir::toNativeSeparators(path) + QLatin1Char(' ') + problem),
                 qPrintable(text));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }

    // A start refused after it has opened the business database lets go of every database
    // before it says why: another instance that wants that file (one leaving an archive for
    // its own database) gets it while the message is up.
    void refusedStartHoldsNoDatabaseWhileItSaysWhy_data()
    {
        QTest::addColumn<QString>("settings"); // what keeps the settings file from being used
        QTest::newRow("open in another instance") << "held";
        QTest::newRow("damaged") << "damaged";
        QTest::newRow("without what the program uses") << "column missing";
    }
    void refusedStartHoldsNoDatabaseWhileItSaysWhy()
    {
        QFETCH(QString, settings);
        QTemporaryDir dir;
        setProgramFolder(dir.path());
        QVERIFY(ShippedDatabases::ensure(dir.filePath(QStringLiteral("Db"))));
        const QString options =
            dir.filePath(QStringLiteral("Db/") + AppGlobals::defaultOptionsFileName());
        Contender holder;
        Contender returning;
        QVERIFY(holder.ready() && returning.ready());
        if (settings == QLatin1String("held")) {
            holder.open(options);
            QCOMPARE(holder.outcome(), QByteArray("opened"));
        } else if (settings == QLatin1String("damaged")) {
            QVERIFY(damagePages(options, QStringLiteral("SELECT rootpage FROM sqlite_master "
                                                        "WHERE tbl_name = 'tblOptions'")));
        } else {
            {
                QSqlDatabase db =
                    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("change"));
                db.setDatabaseName(options);
                QVERIFY(db.open());
                QVERIFY(QSqlQuery(db).exec(QStringLiteral(
                    "ALTER TABLE tblOptions RENAME COLUMN DefaultFooter TO Footer")));
                db.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("change"));
        }
        auto& messages = ScriptedMessageService::install();
        QByteArray whileShown;
        messages.whileMessageOpen = [&](const QString&) {
            returning.open(dbPath(dir));
            whileShown = returning.outcome();
        };
        QVERIFY(!RunStartUp({nullptr, nullptr}, 0));
        QCOMPARE(messages.log.size(), 1);
        QVERIFY2(messages.log.first().text.contains(options),
                 qPrintable(messages.log.first().text));
        QCOMPARE(whileShown, QByteArray("opened"));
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

    // The shipped layouts lock the objects that print a document's value and
    // leave the company block and labels editable; a settings file of schema
    // version 1, a layout of the user's own included, gets the same.
    void valueFieldsOfTheLayoutsCarryLockedPlaceholders()
    {
        QTemporaryDir dir;
        setProgramFolder(dir.path());
        QVERIFY(RunStartUp({}, 0));
        QSqlDatabase options = OptionsConnection();
        QCOMPARE(wrongPlaceholders(options), QStringList{});

        QSqlQuery q(options);
        QVERIFY(q.exec("UPDATE tblInvoiceLayout SET DataFieldPrintOutName = "
                       "substr(DataFieldPrintOutName, 2) WHERE DataFieldPrintOutName LIKE '*%'"));
        QVERIFY(q.exec("INSERT INTO tblInvoiceLayout (LayoutName, LayoutType, "
                       "DataFieldInternalName, DataFieldPrintOutName) VALUES "
                       "('Mine', 'Invoice', 'txtCustomerBAName', 'Customer Name'), "
                       "('Mine', 'Invoice', 'txtCompanyName', 'My Shop')"));
        QVERIFY(q.exec("PRAGMA user_version = 1"));
        QVERIFY(!wrongPlaceholders(options).isEmpty());
        closeConnections();
        releaseInstanceLock();

        QVERIFY(RunStartUp({}, 0));
        options = OptionsConnection();
        QCOMPARE(wrongPlaceholders(options), QStringList{});
        QSqlQuery v(options);
        QVERIFY(v.exec("PRAGMA user_version") && v.next());
        QCOMPARE(v.value(0).toInt(), 3);
        QVERIFY(v.exec("SELECT DataFieldPrintOutName FROM tblInvoiceLayout WHERE LayoutName = "
                       "'Mine' ORDER BY DataFieldInternalName"));
        QStringList mine;
        while (v.next())
            mine << v.value(0).toString();
        QCOMPARE(mine, (QStringList{"My Shop", "*Customer Name"}));
    }

    // The connection of a session manager that has gone, once silenced, has nothing more to
    // read: what watches it is not woken for ever by its end.
    void aLostSessionManagersConnectionIsSilenced()
    {
        int ends[2];
        QCOMPARE(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
        ::close(ends[1]);
        pollfd watched{ends[0], POLLIN, 0};
        QCOMPARE(::poll(&watched, 1, 0), 1);
        QVERIFY(SilenceDescriptor(ends[0]));
        watched.revents = 0;
        QCOMPARE(::poll(&watched, 1, 0), 0);
        ::close(ends[0]);
    }

    // A write into a connection whose reader has gone (a session manager that died with a
    // request unread) fails once the program has started, and the program goes on: SIGPIPE,
    // at its default as a program starts, would have ended it there and then. Start-up catches
    // it rather than ignore it, so that a program it starts has it at its default again.
    void aWriteToAConnectionWhoseReaderHasGoneFails()
    {
        // An earlier QProcess of this test program has it ignored.
        struct sigaction byDefault = {};
        byDefault.sa_handler = SIG_DFL;
        struct sigaction before = {};
        QCOMPARE(::sigaction(SIGPIPE, &byDefault, &before), 0);
        const auto restore = qScopeGuard([&before] { ::sigaction(SIGPIPE, &before, nullptr); });
        QTemporaryDir dir;
        setProgramFolder(dir.path());
        QVERIFY(RunStartUp({}, 0));
        struct sigaction started = {};
        QCOMPARE(::sigaction(SIGPIPE, nullptr, &started), 0);
        // At its default, the write below would end this test program.
        QVERIFY(started.sa_handler != SIG_DFL && started.sa_handler != SIG_IGN);
        int ends[2];
        QCOMPARE(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
        ::close(ends[1]);
        errno = 0;
        QCOMPARE(::write(ends[0], "x", 1), ssize_t(-1));
        QCOMPARE(errno, EPIPE);
        ::close(ends[0]);
    }

    // What comes on a connection read only while nothing waits is left unread while code
    // waits for a window, and read as soon as the wait is over.
    void aConnectionIsReadOnlyWhileNothingWaits()
    {
        int ends[2];
        QCOMPARE(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
        int told = 0;
        QSocketNotifier reader(ends[0], QSocketNotifier::Read);
        connect(&reader, &QSocketNotifier::activated, this, [&told, &ends] {
            ++told;
            char c;
            QCOMPARE(::read(ends[0], &c, 1), ssize_t(1));
        });
        ReadOnlyWhen(ends[0], [] { return !ProgramWait::any(); });
        {
            const ProgramWait waiting;
            QCOMPARE(::write(ends[1], "x", 1), ssize_t(1));
            QTRY_VERIFY(!reader.isEnabled());
            QCOMPARE(told, 0);
        }
        QTRY_COMPARE(told, 1);
        QVERIFY(reader.isEnabled());
        ReadOnlyWhen(ends[0], {});
        ::close(ends[0]);
        ::close(ends[1]);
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
