#include "AppGlobals.h"
#include "ArchiveSwitch.h"
#include "DatabaseHelpers.h"
#include "DateBoxes.h"
#include "DateText.h"
#include "DocumentArchive.h"
#include "EndedRun.h"
#include "FileHeldByAnotherProgram.h"
#include "ImportAndArchiveWindows.h"
#include "InstanceLock.h"
#include "KeyHandling.h"
#include "Messages.h"
#include "NextStart.h"
#include "ProgramFiles.h"
#include "ProgramTestMain.h"
#include "ProgressWindowProbe.h"
#include "ReadOnlyFile.h"
#include "RealFileDialog.h"
#include "ScriptedMessageService.h"
#include "SharedCommands.h"
#include "ShippedDatabases.h"
#include "SyncFaults.h"
#include "TestDatabases.h"
#include "WindowRegistry.h"
#include "frmArchive.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include <csignal>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kCutoff = QStringLiteral("2024/03/05");

// True when the program accepts the file as a business database.
bool isBusinessFile(const QString& path)
{
    QString name;
    {
        const DbResult<QSqlDatabase> db =
            ShippedDatabases::openChecked(path, ShippedDatabases::businessScript());
        if (!db)
            return false;
        name = db->connectionName();
    }
    CloseADOConnection(name);
    return true;
}

// What a database holds of documents: "ID:lines" per header, sorted, and
// the lines whose header is missing.
struct Documents
{
    QStringList invoices;
    QStringList quotations;
    int orphanLines = 0;
};

QStringList documentsOf(const QSqlDatabase& db, const QString& header, const QString& lines,
                        const QString& key, const QString& id)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT h.%3, (SELECT count(*) FROM %2 l WHERE l.%4 = h.%4) "
                          "FROM %1 h ORDER BY h.%3")
               .arg(header, lines, id, key));
    QStringList out;
    while (q.next())
        out << QStringLiteral("%1:%2").arg(q.value(0).toString()).arg(q.value(1).toInt());
    return out;
}

Documents documents(const QSqlDatabase& db)
{
    Documents d;
    d.invoices =
        documentsOf(db, "tblInvoice", "tblInvoiceProduct", "InvoiceInternalUniqueID", "InvoiceID");
    d.quotations = documentsOf(db, "tblQuotation", "tblQuotationProduct",
                               "QuotationInternalUniqueID", "QuotationID");
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT (SELECT count(*) FROM tblInvoiceProduct WHERE "
                          "InvoiceInternalUniqueID NOT IN (SELECT InvoiceInternalUniqueID FROM "
                          "tblInvoice)) + (SELECT count(*) FROM tblQuotationProduct WHERE "
                          "QuotationInternalUniqueID NOT IN (SELECT QuotationInternalUniqueID "
                          "FROM tblQuotation))"));
    d.orphanLines = q.next() ? q.value(0).toInt() : -1;
    return d;
}

// Documents on both sides of the cut-off, each with two lines, one of them
// dated the cut-off day itself; a line of each kind whose header is gone;
// and a customer, which both files keep.
void addFixture(const TestDatabases& db)
{
    const QStringList dates{"2023/12/31", "2024/03/04", "2024/03/05", "2024/03/06"};
    for (int i = 0; i < dates.size(); ++i) {
        const int key = i + 1;
        db.exec(QStringLiteral("INSERT INTO tblInvoice (InvoiceInternalUniqueID, InvoiceID, "
                               "OrderDate) VALUES (?, ?, ?)"),
                {key, QStringLiteral("I%1").arg(key), dates.at(i)});
        db.exec(QStringLiteral("INSERT INTO tblQuotation (QuotationInternalUniqueID, "
                               "QuotationID, QuotationDate) VALUES (?, ?, ?)"),
                {key, QStringLiteral("Q%1").arg(key), dates.at(i)});
        for (int product = 1; product <= 2; ++product) {
            db.exec(QStringLiteral("INSERT INTO tblInvoiceProduct (InvoiceInternalUniqueID, "
                                   "ProductInternalUniqueID) VALUES (?, ?)"),
                    {key, product});
            db.exec(QStringLiteral("INSERT INTO tblQuotationProduct (QuotationInternalUniqueID, "
                                   "ProductInternalUniqueID) VALUES (?, ?)"),
                    {key, product});
        }
    }
    db.exec(QStringLiteral("INSERT INTO tblInvoiceProduct (InvoiceInternalUniqueID, "
                           "ProductInternalUniqueID) VALUES (99, 1)"));
    db.exec(QStringLiteral("INSERT INTO tblQuotationProduct (QuotationInternalUniqueID, "
                           "ProductInternalUniqueID) VALUES (99, 1)"));
    db.exec(QStringLiteral("INSERT INTO tblCustomer (CustomerID, FirstName) VALUES ('C1', 'Ann')"));
}

const QStringList kAllInvoices{"I1:2", "I2:2", "I3:2", "I4:2"};
const QStringList kOldInvoices{"I1:2", "I2:2"};
const QStringList kNewInvoices{"I3:2", "I4:2"};
const QStringList kAllQuotations{"Q1:2", "Q2:2", "Q3:2", "Q4:2"};
const QStringList kOldQuotations{"Q1:2", "Q2:2"};
const QStringList kNewQuotations{"Q3:2", "Q4:2"};

struct ArchiveFixture
{
    TestDatabases db;
    ScriptedMessageService& messages = ScriptedMessageService::install();
    QTemporaryDir files;

    ArchiveFixture() { addFixture(db); }
    ~ArchiveFixture()
    {
        for (QWidget* w : WindowRegistry::loadedWindows())
            WindowRegistry::unload(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MessageService::install(nullptr);
    }

    QString path(const QString& name = QStringLiteral("Archive (Mar 05, 2024)")) const
    {
        return files.filePath(name);
    }

    // The documents of an archive file, read through a connection of its own.
    Documents archived(const QString& file, bool* isBusiness = nullptr) const
    {
        Documents d;
        QString name;
        {
            const QSqlDatabase archive =
                OpenADOConnection(QString(), file).value_or(QSqlDatabase());
            name = archive.connectionName();
            if (archive.isOpen())
                d = documents(archive);
        }
        CloseADOConnection(name);
        if (isBusiness)
            *isBusiness = isBusinessFile(file);
        return d;
    }

    QStringList folderEntries() const
    {
        return QDir(files.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
};

DocumentArchive::Request request(const QString& path, bool invoices = true, bool quotations = true)
{
    DocumentArchive::Request r;
    r.archivePath = path;
    r.cutoff = kCutoff;
    r.removeInvoices = invoices;
    r.removeQuotations = quotations;
    return r;
}

// The archive window with the cut-off 5 March 2024, its file chosen in the real dialog,
// which `user` answers, and its OK pressed with Enter: the archive path it showed, or "" when
// it did not close as accepted.
QString archiveThroughTheWindow(ArchiveFixture& f, const RealFileDialog::User& user)
{
    RealFileDialog::answerScriptedQuestions(f.messages, user);
    frmArchive window;
    window.dtpOrderOrQuotationDate->setDate(QDate(2024, 3, 5));
    window.cmdBrowseArchivePathAndName->click();
    const QString path = window.txtArchivePathAndName->text();
    window.show();
    QTest::keyClick(&window, Qt::Key_Return);
    return window.result() == QDialog::Accepted ? path : QString();
}

// An archive of an earlier run at `path` as a writer that was killed leaves it: the invoice B1
// in its file, and W1 only in its write-ahead log.
bool makeArchiveWithAChangeInItsLog(const QString& path)
{
    const QString writer = path + QStringLiteral(".writer");
    if (!ShippedDatabases::createFromScript(writer, ShippedDatabases::businessScript()))
        return false;
    sqlite3* db = nullptr;
    bool made = sqlite3_open_v2(QFile::encodeName(writer).constData(), &db, SQLITE_OPEN_READWRITE,
                                nullptr) == SQLITE_OK &&
                sqlite3_exec(db,
                             "PRAGMA wal_autocheckpoint=0;"
                             "INSERT INTO tblInvoice (InvoiceID, OrderDate) "
                             "VALUES ('B1', '2023/01/01');"
                             "PRAGMA wal_checkpoint(TRUNCATE);"
                             "INSERT INTO tblInvoice (InvoiceID, OrderDate) "
                             "VALUES ('W1', '2023/01/02');",
                             nullptr, nullptr, nullptr) == SQLITE_OK;
    // Copied while the writer has them open, as its kill would leave them.
    made = made && QFile::copy(writer, path) &&
           QFile::copy(writer + QStringLiteral("-wal"), path + QStringLiteral("-wal"));
    sqlite3_close(db);
    QFile::remove(writer);
    return made;
}

void whenModal(std::function<void(QWidget*)> action)
{
    QTimer::singleShot(0, [action] {
        QWidget* modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        action(modal);
    });
}

} // namespace

class tst_Archive : public QObject
{
    Q_OBJECT

private slots:
    void splitsDocumentsAtTheCutoff_data();
    void splitsDocumentsAtTheCutoff();
    void reportsStepsAndWatchesOnlyTheCopy();
    void replacesAnExistingFile();
    void refusesTheDatabasesInUse();
    void refusesADatabaseThatAnotherInstanceHasOpen();
    void refusesTheFilesTheProgramKeeps_data();
    void refusesTheFilesTheProgramKeeps();
    void failedCopyLeavesEverythingAndNoFile_data();
    void failedCopyLeavesEverythingAndNoFile();
    void failedRemovalKeepsEveryDocument();
    void archiveThroughALinkReplacesTheFileItLeadsTo_data();
    void archiveThroughALinkReplacesTheFileItLeadsTo();
    void replacedArchiveKeepsTheChangesOfItsLogUntilTheCopyIsInPlace_data();
    void replacedArchiveKeepsTheChangesOfItsLogUntilTheCopyIsInPlace();
    void endOfTheProgramLeavesNoCopyAfterTheNextStart_data();
    void endOfTheProgramLeavesNoCopyAfterTheNextStart();
    void windowBrowsesAndArchivesWithThePickersDate();
    void enterAfterBrowseArchives();
    void windowArchivesWithTheTypedDate();
    void archiveUnderTheNameOfferedIsListedByOpenArchive();
    void nameWithDoubleQuotesIsArchivedAndOpenedAsTyped();
    void windowRefusesAnotherProgramFoldersLockFile();
    void windowWithoutAFileShows801AndCloses();
    void windowShowsModalProgressWhileArchiving();
    void windowShowsAFailure();
    void archiveCommandOpensTheRegisteredWindow();
};

void tst_Archive::splitsDocumentsAtTheCutoff_data()
{
    QTest::addColumn<bool>("removeInvoices");
    QTest::addColumn<bool>("removeQuotations");
    QTest::addColumn<QStringList>("invoicesLeft");
    QTest::addColumn<QStringList>("quotationsLeft");

    QTest::newRow("both kinds") << true << true << kNewInvoices << kNewQuotations;
    QTest::newRow("invoices only") << true << false << kNewInvoices << kAllQuotations;
    QTest::newRow("quotations only") << false << true << kAllInvoices << kNewQuotations;
    QTest::newRow("neither") << false << false << kAllInvoices << kAllQuotations;
}

void tst_Archive::splitsDocumentsAtTheCutoff()
{
    QFETCH(bool, removeInvoices);
    QFETCH(bool, removeQuotations);
    QFETCH(QStringList, invoicesLeft);
    QFETCH(QStringList, quotationsLeft);
    // Every connection the run opens closes with no statement left on it.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("still in use")));

    ArchiveFixture f;
    QString error;
    QCOMPARE(DocumentArchive::create(f.db.main(),
                                     request(f.path(), removeInvoices, removeQuotations), &error),
             DocumentArchive::Outcome::Done);
    QVERIFY(error.isEmpty());

    const Documents current = documents(f.db.main());
    QCOMPARE(current.invoices, invoicesLeft);
    QCOMPARE(current.quotations, quotationsLeft);
    QCOMPARE(current.orphanLines, 2);

    bool isBusiness = false;
    const Documents archive = f.archived(f.path(), &isBusiness);
    QVERIFY(isBusiness);
    QCOMPARE(archive.invoices, kOldInvoices);
    QCOMPARE(archive.quotations, kOldQuotations);
    QCOMPARE(archive.orphanLines, 2);
    // Only the archive itself is left in the folder: no copy or journal beside it.
    QCOMPARE(f.folderEntries(), QStringList{"Archive (Mar 05, 2024)"});
    // It has the mode of any new file of the user's.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat made = {};
    QCOMPARE(::stat(QFile::encodeName(f.path()).constData(), &made), 0);
    QCOMPARE(made.st_mode & 0777, 0666 & ~mask);

    // The archive is a whole business database that the program can switch to.
    QString name;
    {
        const QSqlDatabase archiveDb =
            OpenADOConnection(QString(), f.path()).value_or(QSqlDatabase());
        name = archiveDb.connectionName();
        QSqlQuery q(archiveDb);
        QVERIFY(q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("ok"));
        QVERIFY(q.exec(QStringLiteral("SELECT FirstName FROM tblCustomer")) && q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("Ann"));
    }
    CloseADOConnection(name);
}

// Windows paint from inside a watched statement and read the current database:
// only the copy, the run's own connection, may be watched.
void tst_Archive::reportsStepsAndWatchesOnlyTheCopy()
{
    struct Recorder : ReportProgress
    {
        QStringList watched;
        int open = 0;
        QList<QPair<qint64, qint64>> steps;
        void statementStarted(const QSqlDatabase& db) override
        {
            watched << db.connectionName();
            ++open;
        }
        void statementFinished(const QSqlDatabase&) override { --open; }
        void advanced(qint64 done, qint64 total) override { steps.append({done, total}); }
    } recorder;

    ArchiveFixture f;
    ReportProgress* previous = ReportProgress::setWatcher(&recorder);
    QString error;
    const auto outcome = DocumentArchive::create(f.db.main(), request(f.path()), &error);
    ReportProgress::setWatcher(previous);
    QCOMPARE(outcome, DocumentArchive::Outcome::Done);

    QVERIFY(!recorder.watched.isEmpty());
    QVERIFY(!recorder.watched.contains(f.db.main().connectionName()));
    QCOMPARE(recorder.open, 0);
    // The copy's pages come first, to the last of them; the removal steps end the run.
    QVERIFY(!recorder.steps.isEmpty());
    const auto copied = recorder.steps.first();
    QVERIFY(copied.second > 0 && copied.first == copied.second);
    QCOMPARE(recorder.steps.last(), (QPair<qint64, qint64>(4, 4)));
    QCOMPARE(documents(f.db.main()).invoices, kNewInvoices);
}

void tst_Archive::replacesAnExistingFile()
{
    ArchiveFixture f;
    const QString target = f.path(QStringLiteral("old.dat"));
    QFile stale(target);
    QVERIFY(stale.open(QIODevice::WriteOnly) && stale.write("not a database") > 0);
    stale.close();
    QFile staleJournal(target + QStringLiteral("-wal"));
    QVERIFY(staleJournal.open(QIODevice::WriteOnly) && staleJournal.write("junk") > 0);
    staleJournal.close();

    // Not without the user's consent.
    QString error;
    QCOMPARE(DocumentArchive::create(f.db.main(), request(target), &error),
             DocumentArchive::Outcome::Refused);
    QVERIFY2(error.contains("already exists"), qPrintable(error));
    QCOMPARE(documents(f.db.main()).invoices, kAllInvoices);
    QVERIFY(stale.open(QIODevice::ReadOnly));
    QCOMPARE(stale.readAll(), QByteArray("not a database"));
    stale.close();

    DocumentArchive::Request agreed = request(target);
    agreed.replaceExisting = true;
    QCOMPARE(::chmod(QFile::encodeName(target).constData(), 0640), 0);
    QCOMPARE(DocumentArchive::create(f.db.main(), agreed, &error), DocumentArchive::Outcome::Done);
    bool isBusiness = false;
    QCOMPARE(f.archived(target, &isBusiness).invoices, kOldInvoices);
    QVERIFY(isBusiness);
    // It keeps the mode of the file it replaced.
    struct stat replaced = {};
    QCOMPARE(::stat(QFile::encodeName(target).constData(), &replaced), 0);
    QCOMPARE(replaced.st_mode & 07777, mode_t(0640));
}

void tst_Archive::refusesTheDatabasesInUse()
{
    ArchiveFixture f;
    const QString business = AppGlobals::DatabaseFolder + AppGlobals::defaultDatabaseFileName();
    const QString options = AppGlobals::DatabaseFolder + AppGlobals::defaultOptionsFileName();
    const QStringList refused{business, business + QStringLiteral("-wal"), options,
                              AppGlobals::DatabaseFolder + QStringLiteral("../Db/") +
                                  AppGlobals::defaultDatabaseFileName()};
    for (const QString& path : refused) {
        QString error;
        QCOMPARE(DocumentArchive::create(f.db.main(), request(path), &error),
                 DocumentArchive::Outcome::Refused);
        QVERIFY2(error.contains("Please choose another file name"), qPrintable(error));
    }
    QCOMPARE(documents(f.db.main()).invoices, kAllInvoices);
    QVERIFY(isBusinessFile(f.db.main().databaseName()));
    QCOMPARE(ProgramFiles::targetRefusal(f.db.main(), f.path()), QString());
}

// Written over a database that another instance has open (or over its log), the archive
// would pull that instance's books from under it; a hard link of the program's own
// database is that database.
void tst_Archive::refusesADatabaseThatAnotherInstanceHasOpen()
{
    ArchiveFixture f;
    const QString theirs = f.path(QStringLiteral("theirs.dat"));
    QVERIFY(ShippedDatabases::createFromScript(theirs, ShippedDatabases::businessScript()));
    QFile file(theirs);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    const QString link = f.path(QStringLiteral("to theirs.dat"));
    QVERIFY(QFile::link(theirs, link));
    const FileHeldByAnotherProgram other(theirs);
    if (!other.held())
        QSKIP("no other process can hold a file here");
    for (const QString& target : {theirs, theirs + QStringLiteral("-wal"), link}) {
        QString error;
        DocumentArchive::Request agreed = request(target);
        agreed.replaceExisting = true;
        QCOMPARE(DocumentArchive::create(f.db.main(), agreed, &error),
                 DocumentArchive::Outcome::Refused);
        QCOMPARE(error, QStringLiteral("The archive %1 cannot be written.  The file %1 is in use "
                                       "by another program.  Close it in the other program, "
                                       "then try again.")
                            .arg(QDir::toNativeSeparators(target)));
    }
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    QCOMPARE(documents(f.db.main()).invoices, kAllInvoices);

    const QString hardLink = f.path(QStringLiteral("ours.dat"));
    QVERIFY(::link(QFile::encodeName(f.db.main().databaseName()).constData(),
                   QFile::encodeName(hardLink).constData()) == 0);
    QString error;
    DocumentArchive::Request agreed = request(hardLink);
    agreed.replaceExisting = true;
    QCOMPARE(DocumentArchive::create(f.db.main(), agreed, &error),
             DocumentArchive::Outcome::Refused);
    QCOMPARE(error, QStringLiteral("The archive %1 cannot be written.  %1 (a hard link to %2) is "
                                   "a database of the program, kept in the program folder %3.  "
                                   "Please choose another file name.")
                        .arg(hardLink, f.db.main().databaseName(), f.db.programFolder()));
}

// The files that the program keeps for itself, here or in another program folder, and what
// is no file at all: the archive is refused with a message that names the file, which is kept
// as it was, and every document stays in the current database.
void tst_Archive::refusesTheFilesTheProgramKeeps_data()
{
    QTest::addColumn<QString>("target"); // <program>: this program folder; else in the test's
    QTest::addColumn<QString>("is");
    QTest::newRow("the running program's lock file")
        << "<program>/.zapinvoice.lock"
        << "is the lock file that keeps the program from running twice on the program folder";
    QTest::newRow("another program folder's lock file")
        << "other/.zapinvoice.lock"
        << "is the lock file that keeps the program from running twice on the program folder";
    QTest::newRow("the import error log") << "<program>/errorlog.txt"
                                          << "is the import error log of the program folder";
    QTest::newRow("another program folder's logo") << "other/image/myCompanyLogo.bmp"
                                                   << "is the company logo of the program folder";
    QTest::newRow("a named pipe") << "pipe.dat"
                                  << "is a named pipe, not a file.";
}

void tst_Archive::refusesTheFilesTheProgramKeeps()
{
    QFETCH(QString, target);
    QFETCH(QString, is);
    ArchiveFixture f;
    InstanceLock running(AppGlobals::ApplicationFolder);
    QCOMPARE(running.acquire(), InstanceLock::Outcome::Locked);
    const QString path = target.startsWith(QLatin1String("<program>"))
                             ? AppGlobals::ApplicationFolder + target.mid(9)
                             : f.path(target);
    if (target == QLatin1String("pipe.dat"))
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    // Another program folder, as another copy of the program leaves it.
    QVERIFY(QDir().mkpath(f.path(QStringLiteral("other/image"))));
    for (const QString& file : {f.path(QStringLiteral("other/.zapinvoice.lock")), path}) {
        QFile made(file);
        if (!QFileInfo::exists(file))
            QVERIFY(made.open(QIODevice::WriteOnly) &&
                    made.write("4711\nzapinvoice\nback-office\n"));
    }
    const auto content = [&] {
        QFile file(path);
        return QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly) ? file.readAll()
                                                                          : QByteArray();
    };
    const QByteArray before = content();

    QString error;
    DocumentArchive::Request agreed = request(path);
    agreed.replaceExisting = true;
    QCOMPARE(DocumentArchive::create(f.db.main(), agreed, &error),
             DocumentArchive::Outcome::Refused);
    const QString prefix = QStringLiteral("The archive %1 cannot be written.  %1 ").arg(path);
    QVERIFY2(error.startsWith(prefix + is), qPrintable(error));
    QCOMPARE(content(), before);
    QCOMPARE(QFileInfo(path).isFile(), target != QLatin1String("pipe.dat"));
    QCOMPARE(documents(f.db.main()).invoices, kAllInvoices);
    QCOMPARE(documents(f.db.main()).quotations, kAllQuotations);
}

// The archive's folder or name in the way: the place and the cause are told as an export
// tells them, and nothing changes.
void tst_Archive::failedCopyLeavesEverythingAndNoFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cause"); // %1 the folder of the test's files
    QTest::newRow("a missing folder") << "no such folder/a.dat"
                                      << "The folder %1/no such folder does not exist.";
    QTest::newRow("a file where the folder should be") << "plain/a.dat"
                                                       << "%1/plain is a file, not a folder.";
    QTest::newRow("a read-only folder")
        << "locked/a.dat"
        << "You have no permission to write in the folder %1/locked.";
    // A folder is no file to replace, whether or not the user agreed to replace one.
    QTest::newRow("a folder by the archive's name") << "taken"
                                                    << "%1/taken is a folder, not a file.";
    QTest::newRow("a folder by the archive's name, no replacing agreed")
        << "taken"
        << "%1/taken is a folder, not a file.";
}

void tst_Archive::failedCopyLeavesEverythingAndNoFile()
{
    QFETCH(QString, name);
    QFETCH(QString, cause);
    ArchiveFixture f;
    QFile plain(f.path(QStringLiteral("plain")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    QVERIFY(QDir(f.files.path()).mkpath(QStringLiteral("taken/inside")));
    QVERIFY(QDir(f.files.path()).mkdir(QStringLiteral("locked")));
    ReadOnlyFile locked(f.path(QStringLiteral("locked")));
    if (name.startsWith(QLatin1String("locked")) && !locked.isReadOnly())
        QSKIP("the file system lets this user write into a read-only folder");

    DocumentArchive::Request wanted = request(f.path(name));
    wanted.replaceExisting = !QByteArray(QTest::currentDataTag()).endsWith("no replacing agreed");
    QString error;
    QCOMPARE(DocumentArchive::create(f.db.main(), wanted, &error),
             DocumentArchive::Outcome::CopyFailed);
    QCOMPARE(error, QStringLiteral("The archive %1 could not be written.  %2  Nothing was "
                                   "removed from the current database.  Choose another folder "
                                   "or file name, then try again.")
                        .arg(f.path(name), cause.arg(f.files.path())));

    const Documents current = documents(f.db.main());
    QCOMPARE(current.invoices, kAllInvoices);
    QCOMPARE(current.quotations, kAllQuotations);
    QCOMPARE(f.folderEntries(), QStringList{QStringLiteral("plain")});
    QVERIFY(QDir(f.path(QStringLiteral("taken"))).exists(QStringLiteral("inside")));
    QCOMPARE(QDir(f.path(QStringLiteral("locked"))).entryList(QDir::Files), QStringList());
}

void tst_Archive::failedRemovalKeepsEveryDocument()
{
    ArchiveFixture f;
    // Refuses deleting old quotations; the copy deletes only newer ones, so
    // the archive is made and the current database's removal fails.
    QVERIFY(f.db.exec(QStringLiteral(
        "CREATE TRIGGER keep BEFORE DELETE ON tblQuotation WHEN OLD.QuotationDate < '2024/03/05' "
        "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END")));
    QString error;
    QCOMPARE(DocumentArchive::create(f.db.main(), request(f.path()), &error),
             DocumentArchive::Outcome::RemovalFailed);
    QVERIFY2(error.contains("disk I/O error") && error.contains("still holds every document"),
             qPrintable(error));

    const Documents current = documents(f.db.main());
    QCOMPARE(current.invoices, kAllInvoices);
    QCOMPARE(current.quotations, kAllQuotations);
    QCOMPARE(f.archived(f.path()).quotations, kOldQuotations);
}

// Saved under a name that is a link (to a backup disk), the archive is written where the link
// leads, as every export is: the link stays, the file it leads to is replaced, or made, with
// that file's mode, and the journals beside that file go; what lies beside the link is not
// the archive's.
void tst_Archive::archiveThroughALinkReplacesTheFileItLeadsTo_data()
{
    QTest::addColumn<bool>("fileThere");
    QTest::newRow("to an archive") << true;
    QTest::newRow("to where none is yet") << false;
}

void tst_Archive::archiveThroughALinkReplacesTheFileItLeadsTo()
{
    QFETCH(bool, fileThere);
    ArchiveFixture f;
    QVERIFY(QDir(f.files.path()).mkdir(QStringLiteral("backup")));
    const QString file = f.path(QStringLiteral("backup/archive.dat"));
    if (fileThere) {
        QVERIFY(ShippedDatabases::createFromScript(file, ShippedDatabases::businessScript()));
        QCOMPARE(::chmod(QFile::encodeName(file).constData(), 0640), 0);
        for (const char* ending : {"-wal", "-shm", "-journal"}) {
            QFile stale(file + QLatin1String(ending));
            QVERIFY(stale.open(QIODevice::WriteOnly) && stale.write("stale") > 0);
        }
    }
    const QString link = f.path();
    QVERIFY(QFile::link(QStringLiteral("backup/archive.dat"), link));
    QFile besideTheLink(link + QStringLiteral("-wal"));
    QVERIFY(besideTheLink.open(QIODevice::WriteOnly) && besideTheLink.write("the user's") > 0);
    besideTheLink.close();

    DocumentArchive::Request agreed = request(link);
    agreed.replaceExisting = true;
    QString error;
    QCOMPARE(DocumentArchive::create(f.db.main(), agreed, &error), DocumentArchive::Outcome::Done);

    char leadsTo[64] = {};
    QVERIFY(::readlink(QFile::encodeName(link).constData(), leadsTo, sizeof leadsTo - 1) > 0);
    QCOMPARE(QByteArray(leadsTo), QByteArray("backup/archive.dat"));
    QCOMPARE(QDir(f.path(QStringLiteral("backup"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("archive.dat")});
    struct stat written = {};
    QCOMPARE(::stat(QFile::encodeName(file).constData(), &written), 0);
    if (fileThere)
        QCOMPARE(written.st_mode & 07777, mode_t(0640));
    QVERIFY(besideTheLink.open(QIODevice::ReadOnly));
    QCOMPARE(besideTheLink.readAll(), QByteArray("the user's"));
    QCOMPARE(f.archived(file).invoices, kOldInvoices);
    QCOMPARE(documents(f.db.main()).invoices, kNewInvoices);
}

// An archive that replaces one of an earlier run whose last change lives only in its
// write-ahead log: the old file keeps that change whatever fails before the copy takes its
// place, and no journal of it is left beside the copy. Once the copy is in place, a disk that
// fails to keep it in its folder is told, and the documents stay; a folder that may be written
// but not listed is no failure.
void tst_Archive::replacedArchiveKeepsTheChangesOfItsLogUntilTheCopyIsInPlace_data()
{
    QTest::addColumn<int>("syncFile");
    QTest::addColumn<int>("openFolder");
    QTest::addColumn<int>("syncFolder");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QStringList>("archived");
    QTest::addColumn<QString>("error"); // %1 the archive, %2 its folder
    const auto outcome = [](DocumentArchive::Outcome o) { return int(o); };
    QTest::newRow("the copy takes its place")
        << 0 << 0 << 0 << outcome(DocumentArchive::Outcome::Done) << kOldInvoices << QString();
    QTest::newRow("the copy is not on disk")
        << EIO << 0 << 0 << outcome(DocumentArchive::Outcome::CopyFailed)
        << QStringList{"B1:0", "W1:0"}
        << "The archive %1 could not be written.  %1 cannot be written: Input/output error.  "
           "Nothing was removed from the current database.  Choose another folder or file name, "
           "then try again.";
    QTest::newRow("the disk fails to keep it in its folder")
        << 0 << 0 << EIO << outcome(DocumentArchive::Outcome::RemovalFailed) << kOldInvoices
        << "The archive %1 was written, but its disk reported a failure.  The disk failed while "
           "it saved the folder %2 with the new file in it: Input/output error.  A power cut may "
           "still take the file from there.  Nothing was removed from the current database.  "
           "Check the disk, then write the file again, or write it to another disk.";
    QTest::newRow("a folder that may be written but not listed")
        << 0 << EACCES << 0 << outcome(DocumentArchive::Outcome::Done) << kOldInvoices << QString();
}

void tst_Archive::replacedArchiveKeepsTheChangesOfItsLogUntilTheCopyIsInPlace()
{
    QFETCH(int, syncFile);
    QFETCH(int, openFolder);
    QFETCH(int, syncFolder);
    QFETCH(int, outcome);
    QFETCH(QStringList, archived);
    QFETCH(QString, error);
    ArchiveFixture f;
    const QString target = f.path();
    QVERIFY(makeArchiveWithAChangeInItsLog(target));
    // The file alone does not hold W1.
    const QString fileAlone = f.path(QStringLiteral("file alone"));
    QVERIFY(QFile::copy(target, fileAlone));
    QCOMPARE(f.archived(fileAlone).invoices, QStringList{"B1:0"});
    QVERIFY(QFile::remove(fileAlone));

    DocumentArchive::Request agreed = request(target);
    agreed.replaceExisting = true;
    QString said;
    DocumentArchive::Outcome outcomeMet;
    {
        const SyncFaults faults({syncFile, openFolder, syncFolder});
        outcomeMet = DocumentArchive::create(f.db.main(), agreed, &said);
    }
    QCOMPARE(int(outcomeMet), outcome);
    QCOMPARE(said, error.isEmpty() ? QString() : error.arg(target, f.files.path()));
    QCOMPARE(f.folderEntries(), QStringList{QFileInfo(target).fileName()});
    QCOMPARE(f.archived(target).invoices, archived);
    QCOMPARE(documents(f.db.main()).invoices,
             outcomeMet == DocumentArchive::Outcome::Done ? kNewInvoices : kAllInvoices);
}

// An archive run ended part-way, while SQLite has its copy open beside the chosen file: a signal
// that ends the program takes the copy and its journals with it; a kill leaves them, and the
// next start removes them. Every document stays in the current database.
void tst_Archive::endOfTheProgramLeavesNoCopyAfterTheNextStart_data()
{
    EndedRun::addEnds({SIGTERM, SIGINT, SIGHUP, SIGKILL});
}

void tst_Archive::endOfTheProgramLeavesNoCopyAfterTheNextStart()
{
    QFETCH(int, signal);
    QFETCH(bool, leftUntilTheStart);
    if (EndedRun::isThisOne()) {
        // The run stops once the copy's connection runs its first statement.
        struct StopInTheCopy : ReportProgress
        {
            QStringList where;
            void statementStarted(const QSqlDatabase& db) override
            {
                if (db.connectionName() != MainConnection().connectionName())
                    EndedRun::waitForTheEnd(where);
            }
            void statementFinished(const QSqlDatabase&) override {}
            void advanced(qint64, qint64) override {}
        } stop;
        ArchiveFixture f;
        stop.where = {f.db.programFolder(), f.files.path()};
        ReportProgress::setWatcher(&stop);
        QString error;
        DocumentArchive::create(f.db.main(), request(f.path()), &error);
        ReportProgress::setWatcher(nullptr);
        QFAIL("the archive ran to its end");
    }
    EndedRun::Run run;
    const QStringList folders = run.startAndWait();
    QCOMPARE(folders.size(), 2);
    const QString program = folders.at(0);
    const QString files = folders.at(1);
    const auto entries = [&files] {
        return QDir(files).entryList(QDir::Files | QDir::Hidden | QDir::System);
    };
    const QStringList copy = entries();
    QVERIFY2(!copy.isEmpty() && copy.first().endsWith(QLatin1String(".partial")),
             qPrintable(copy.join(QLatin1Char(' '))));
    QVERIFY2(run.end(signal), qPrintable(run.output()));
    QCOMPARE(entries(), leftUntilTheStart ? copy : QStringList());

    QVERIFY(removeWhatAKilledRunLeft(program));
    QCOMPARE(entries(), QStringList());
    ArchiveFixture f;
    const Documents books =
        f.archived(program + QStringLiteral("/Db/") + AppGlobals::defaultDatabaseFileName());
    QCOMPARE(books.invoices, kAllInvoices);
    QCOMPARE(books.quotations, kAllQuotations);
}

void tst_Archive::windowBrowsesAndArchivesWithThePickersDate()
{
    ArchiveFixture f;
    AppGlobals::ListWindowLeft = 1500;
    AppGlobals::ListWindowTop = 1200;
    frmArchive window;
    QCOMPARE(window.dtpOrderOrQuotationDate->date(), QDate::currentDate());
    QCOMPARE(window.txtArchivePathAndName->text(), MessageText(802));
    QVERIFY(window.chkRemoveInvoice->isChecked() && window.chkRemoveQuotation->isChecked());
    QCOMPARE(WindowRegistry::positionOf(&window), QPoint(1800, 1500));

    window.dtpOrderOrQuotationDate->setDate(QDate(2024, 3, 5));
    f.messages.fileAnswers << QString() << f.path();
    window.cmdBrowseArchivePathAndName->click();
    QCOMPARE(window.txtArchivePathAndName->text(), MessageText(802));
    window.cmdBrowseArchivePathAndName->click();
    QCOMPARE(window.txtArchivePathAndName->text(), f.path());
    const auto dialog = f.messages.requests(ScriptedMessageService::Kind::File).last().file;
    QCOMPARE(dialog.defaultName, QStringLiteral("Archive (Mar 05, 2024)"));
    QCOMPARE(dialog.mode, MessageService::FileMode::Save);
    QVERIFY(dialog.overwritePrompt);

    // The cut-off is the picker's date when OK is pressed.
    window.dtpOrderOrQuotationDate->setDate(QDate(2024, 3, 6));
    window.chkRemoveQuotation->setChecked(false);
    window.show();
    QTest::keyClick(&window, Qt::Key_Return);

    QCOMPARE(window.result(), int(QDialog::Accepted));
    QVERIFY(f.messages.messageTexts().isEmpty());
    QCOMPARE(documents(f.db.main()).invoices, (QStringList{"I4:2"}));
    QCOMPARE(documents(f.db.main()).quotations, kAllQuotations);
    QCOMPARE(f.archived(f.path()).quotations, (QStringList{"Q1:2", "Q2:2", "Q3:2"}));
}

// Enter on Browse... opens the file dialog; once a file is chosen the focus is on OK, and
// Enter archives rather than open the dialog again.
void tst_Archive::enterAfterBrowseArchives()
{
    ArchiveFixture f;
    InstallKeyHandling();
    int dialogs = 0;
    RealFileDialog::answerScriptedQuestions(f.messages, [&](QFileDialog& dialog) {
        ++dialogs;
        dialog.setDirectory(f.files.path());
        RealFileDialog::chooseTypeAndName(dialog, QString(), QString());
    });
    frmArchive window;
    window.dtpOrderOrQuotationDate->setDate(QDate(2024, 3, 5));
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.cmdBrowseArchivePathAndName->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(dialogs, 1);
    const QString written = f.path(QStringLiteral("Archive (Mar 05, 2024).dat"));
    QCOMPARE(window.txtArchivePathAndName->text(), written);
    // The window active again, as the window manager makes it once the dialog has gone.
    QTRY_VERIFY(!QApplication::activeModalWidget() || QApplication::activeModalWidget() == &window);
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(QApplication::focusWidget(), window.cmdOK);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(dialogs, 1);
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QCOMPARE(f.archived(written).invoices, kOldInvoices);
}

// The cut-off typed into the window's date box, month first as in the editors,
// is the one used, Enter running OK; a day that its month lacks is told and
// archives nothing.
void tst_Archive::windowArchivesWithTheTypedDate()
{
    ArchiveFixture f;
    frmArchive window;
    f.messages.fileAnswers << f.path();
    window.cmdBrowseArchivePathAndName->click();
    window.chkRemoveQuotation->setChecked(false);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    DateBox* box = window.dtpOrderOrQuotationDate;
    box->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(box->hasFocus());

    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2/30/24"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(window.isVisible());
    QCOMPARE(f.messages.messageTexts(),
             QStringList{QStringLiteral(
                 "\"2/30/24\" is not a date: the days of February 2024 are 1 to 29.")});
    QCOMPARE(documents(f.db.main()).invoices, kAllInvoices);

    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3/6/24"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QCOMPARE(f.messages.messageTexts().size(), 1);
    QCOMPARE(documents(f.db.main()).invoices, (QStringList{"I4:2"}));
    QCOMPARE(f.archived(f.path()).invoices, (QStringList{"I1:2", "I2:2", "I3:2"}));
}

// Through the real dialogs: the name offered is written with the archive filter's ending,
// and Open Archive, starting on that filter, lists the archive and opens it.
void tst_Archive::archiveUnderTheNameOfferedIsListedByOpenArchive()
{
    ArchiveFixture f;
    const QString written = f.path(QStringLiteral("Archive (Mar 05, 2024).dat"));
    QCOMPARE(archiveThroughTheWindow(f,
                                     [&](QFileDialog& dialog) {
                                         dialog.setDirectory(f.files.path());
                                         RealFileDialog::chooseTypeAndName(dialog, QString(),
                                                                           QString());
                                     }),
             written);
    QCOMPARE(f.folderEntries(), QStringList{QFileInfo(written).fileName()});
    QCOMPARE(f.archived(written).invoices, kOldInvoices);

    QString filterShown;
    QStringList listed;
    RealFileDialog::answerScriptedQuestions(f.messages, [&](QFileDialog& dialog) {
        filterShown = dialog.selectedNameFilter();
        dialog.setDirectory(f.files.path());
        // The files as the dialog shows them, in a list or with their details: a click on the
        // view it hides would leave the name box as the dialog offered it (the archive opened
        // last in this run, when there is one).
        QAbstractItemView* list = nullptr;
        if (dialog.viewMode() == QFileDialog::Detail)
            list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        else
            list = dialog.findChild<QListView*>(QStringLiteral("listView"));
        auto* files = dialog.findChild<QFileSystemModel*>();
        QVERIFY(list && list->isVisible() && files);
        const QModelIndex folder = files->index(f.files.path());
        QTRY_COMPARE_WITH_TIMEOUT(files->rowCount(folder), 1, 30000);
        const QModelIndex archive = files->index(0, 0, folder);
        listed << archive.data().toString();
        const QPoint at = list->visualRect(archive).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    });
    QCOMPARE(OpenArchiveDatabase(nullptr), ArchiveOpenResult::Opened);
    QCOMPARE(filterShown, QStringLiteral("Archive Database File (*.dat)"));
    QCOMPARE(listed, QStringList{QFileInfo(written).fileName()});
    QCOMPARE(AppGlobals::DatabaseFileName, QFileInfo(written).fileName());
    QCOMPARE(documents(MainConnection()).invoices, kOldInvoices);
}

// Through the real dialogs, a name typed with double quotes in a folder of its own: the
// archive is written there under that name, and Open Archive given the same text opens it.
void tst_Archive::nameWithDoubleQuotesIsArchivedAndOpenedAsTyped()
{
    ArchiveFixture f;
    QVERIFY(QDir(f.files.path()).mkdir(QStringLiteral("out4")));
    const QString typed = f.path(QStringLiteral("out4/say \"hi\""));
    const QString written = typed + QStringLiteral(".dat");
    QCOMPARE(archiveThroughTheWindow(f,
                                     [&](QFileDialog& dialog) {
                                         RealFileDialog::chooseTypeAndName(dialog, QString(),
                                                                           typed);
                                     }),
             written);
    QCOMPARE(f.folderEntries(), QStringList());
    QCOMPARE(QDir(f.path(QStringLiteral("out4"))).entryList(QDir::Files),
             QStringList{QFileInfo(written).fileName()});
    QCOMPARE(f.archived(written).invoices, kOldInvoices);

    RealFileDialog::answerScriptedQuestions(f.messages, [&](QFileDialog& dialog) {
        RealFileDialog::chooseTypeAndName(dialog, QString(), written);
    });
    QCOMPARE(OpenArchiveDatabase(nullptr), ArchiveOpenResult::Opened);
    QCOMPARE(AppGlobals::DatabaseFolder, f.path(QStringLiteral("out4/")));
    QCOMPARE(AppGlobals::DatabaseFileName, QStringLiteral("say \"hi\".dat"));
    QCOMPARE(documents(MainConnection()).invoices, kOldInvoices);
    QCOMPARE(f.messages.messageTexts(), QStringList());
}

// Browse refuses another program folder's lock file, chosen under "All Files", before it asks
// whether to replace it; the window then has no file, and its OK archives nothing.
void tst_Archive::windowRefusesAnotherProgramFoldersLockFile()
{
    ArchiveFixture f;
    const QString lock = f.path(QStringLiteral("other/.zapinvoice.lock"));
    QVERIFY(QDir().mkpath(QFileInfo(lock).absolutePath()));
    {
        QFile file(lock);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("4711\nzapinvoice\nback-office\n"));
    }
    QCOMPARE(archiveThroughTheWindow(f,
                                     [&](QFileDialog& dialog) {
                                         RealFileDialog::chooseTypeAndName(
                                             dialog, QStringLiteral("All Files (*)"), lock);
                                         dialog.reject();
                                     }),
             MessageText(802));
    QCOMPARE(f.messages.messageTexts(),
             QStringList({QStringLiteral("%1 is the lock file that keeps the program from running "
                                         "twice on the program folder %2.  Please choose another "
                                         "file name.")
                              .arg(lock, QFileInfo(lock).absolutePath()),
                          MessageText(801)}));
    QVERIFY(f.messages.requests(ScriptedMessageService::Kind::YesNo).isEmpty());
    QFile file(lock);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("4711\nzapinvoice\nback-office\n"));
    QCOMPARE(documents(f.db.main()).invoices, kAllInvoices);
}

void tst_Archive::windowWithoutAFileShows801AndCloses()
{
    ArchiveFixture f;
    frmArchive window;
    window.show();
    window.cmdOK->click();
    QCOMPARE(f.messages.messageTexts(), QStringList{MessageText(801)});
    QVERIFY(!window.isVisible());
    QCOMPARE(documents(f.db.main()).invoices, kAllInvoices);
    QCOMPARE(f.folderEntries(), QStringList{});
}

void tst_Archive::windowShowsModalProgressWhileArchiving()
{
    ArchiveFixture f;
    frmArchive window;
    window.dtpOrderOrQuotationDate->setDate(QDate(2024, 3, 5));
    window.txtArchivePathAndName->setText(f.path());
    window.show();
    ProgressWindowProbe probe;
    QTest::keyClick(&window, Qt::Key_Return);

    QCOMPARE(probe.text, QStringLiteral("Archiving the documents…"));
    QVERIFY(probe.modal);
    QVERIFY2(probe.furthest > 0, "the bar never moved");
    QVERIFY(ProgressWindowProbe::gone());
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QVERIFY(f.messages.messageTexts().isEmpty());
    QCOMPARE(f.archived(f.path()).invoices, kOldInvoices);
}

void tst_Archive::windowShowsAFailure()
{
    ArchiveFixture f;
    frmArchive window;
    window.dtpOrderOrQuotationDate->setDate(QDate(2024, 3, 5));
    f.messages.fileAnswers << AppGlobals::DatabaseFolder + AppGlobals::defaultDatabaseFileName();
    window.cmdBrowseArchivePathAndName->click();
    window.show();
    window.cmdOK->click();
    const QStringList texts = f.messages.messageTexts();
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts.first().contains("is a database of the program"), qPrintable(texts.first()));
    QCOMPARE(documents(f.db.main()).invoices, kAllInvoices);
}

void tst_Archive::archiveCommandOpensTheRegisteredWindow()
{
    ArchiveFixture f;
    RegisterImportAndArchiveWindows();
    QString opened;
    whenModal([&](QWidget* window) {
        opened = window->objectName();
        window->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    });
    OpenArchiveWizard();
    QCOMPARE(opened, QStringLiteral("frmArchive"));
    QCOMPARE(documents(f.db.main()).invoices, kAllInvoices);
    QCOMPARE(f.folderEntries(), QStringList{});
}

ZAP_TEST_MAIN(tst_Archive)
#include "tst_Archive.moc"
