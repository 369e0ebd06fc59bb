/*
 * Checks how ProgramFiles decides whether a path names one of the program's own files, so that
 * writing to it is refused, and whether a path may be read as a source. initTestCase builds one
 * temporary tree: the application folder, a folder marked as another program folder by its lock
 * file, a folder that only holds a database, a folder of the user's, and many symbolic links into
 * them. The data-driven slot compares ownFileDescription with the expected text and targetRefusal
 * with that text plus a request for another name. Every later slot reads that tree and the
 * application folder set in ProgramState, and some slots add files to the tree.
 */
#include "ProgramFiles.h"
#include "ProgramState.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

// Which files the program keeps for itself, in its own program folder and in any other.
class TestProgramFiles : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Every folder and link of the tests lives under m_dir, which QTemporaryDir deletes along with
    // the object; path turns a relative name such as "plain/a.pdf" into its absolute name inside
    // that folder.
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // Creates an empty file, making its parent folders first so deep names work in a fresh tree. A
    // failed QVERIFY here returns from this helper only: the test is marked failed, but the caller
    // goes on.
    void makeFile(const QString& name)
    {
        QVERIFY(QDir().mkpath(QFileInfo(path(name)).absolutePath()));
        QFile file(path(name));
        // Opening for writing creates the file, and it is closed with zero bytes when file goes
        // out of scope.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

private slots:
    // ours: the folder the program runs from, with nothing in it yet. other: a folder another
    // copy of the program has started from. books: one that holds the books but has no lock.
    // plain: a folder of the user's.
    void initTestCase()
    {
        // A failure in initTestCase skips every other slot, so a tree that cannot be built stops
        // the run here.
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("ours")));
        // The empty "ours" becomes the application folder; nothing inside it marks it, so the rows
        // that expect its files to be the program's rest on this call alone.
        ProgramState::setApplicationFolder(path(QStringLiteral("ours")));
        // The lock file alone makes "other" another program folder; "books" gets only a database
        // file, to show that a folder holding the books also counts without a lock.
        makeFile(QStringLiteral("other/.zapinvoice.lock"));
        makeFile(QStringLiteral("books/Db/riVororerOvezod.dat"));
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("plain")));
        // QFile::link takes the target first and the link's name second; "linked" is a symbolic
        // link to the whole "other" folder.
        QVERIFY(QFile::link(path(QStringLiteral("other")), path(QStringLiteral("linked"))));
        // A link with a harmless-looking suffix whose target is another folder's lock file, so it
        // must be judged by its target and not by its name.
        QVERIFY(QFile::link(path(QStringLiteral("other/.zapinvoice.lock")),
                            path(QStringLiteral("plain/link.pdf"))));
        // Links to files not made yet, in folders that are there, which a write through them
        // would make.
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("other/Db")));
        // This target does not exist yet, so the link dangles; a write through it would create the
        // log in "other", which is why it must still be refused.
        QVERIFY(QFile::link(path(QStringLiteral("other/errorlog.txt")),
                            path(QStringLiteral("plain/log.pdf"))));
        // A relative target is resolved from the link's own folder: plain/../other/Db/... is
        // other/Db/..., whose folder exists but whose file does not.
        QVERIFY(QFile::link(QStringLiteral("../other/Db/riVororerOvezod.dat"),
                            path(QStringLiteral("plain/books.pdf"))));
        // chain.pdf points to log.pdf, which points to other/errorlog.txt, so two hops lead to the
        // program's file; mine.pdf points to a plain/new.pdf that was never made, a file of the
        // user's.
        QVERIFY(QFile::link(QStringLiteral("log.pdf"), path(QStringLiteral("plain/chain.pdf"))));
        QVERIFY(QFile::link(QStringLiteral("new.pdf"), path(QStringLiteral("plain/mine.pdf"))));
        // Points at the program's own name in the application folder, though no such file is
        // there.
        QVERIFY(QFile::link(QStringLiteral("../ours/zapinvoice"),
                            path(QStringLiteral("plain/program.pdf"))));
        // A linked folder whose ".." is another folder than its name's.
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("other/sub")));
        // plain/sub is a link to other/sub, so the "sub/.." in up.pdf resolves on disk to "other"
        // and the link leads to other/errorlog.txt. A purely textual cleanup of the name would
        // give plain/errorlog.txt, a file of the user's.
        QVERIFY(QFile::link(QStringLiteral("../other/sub"), path(QStringLiteral("plain/sub"))));
        QVERIFY(QFile::link(QStringLiteral("sub/../errorlog.txt"),
                            path(QStringLiteral("plain/up.pdf"))));
        // Chains of links to another program folder's lock file.
        for (const int length : {40, 41}) {
            // Builds plain/c<length>-1 through plain/c<length>-<length>, each pointing to the next
            // and the last to other's lock file. With length 40, c40-1 leads to c40-2 and so on up
            // to c40-40, which leads to the lock: 40 links in all. The 41 chain is one past the 40
            // that the refusal text names.
            for (int i = 1; i <= length; ++i)
                QVERIFY(QFile::link(i == length ? QStringLiteral("../other/.zapinvoice.lock")
                                                : QStringLiteral("c%1-%2").arg(length).arg(i + 1),
                                    path(QStringLiteral("plain/c%1-%2").arg(length).arg(i))));
        }
    }

    // Each row gives a path relative to the temporary folder and the description expected of it,
    // or an empty one for a file of the user's.
    void ownFilesAreKnownInEveryProgramFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description"); // %1 the test's folder; "" for none
        // The lock text keeps %1 for the temporary folder. The two-argument arg fills %1 with a
        // literal "%1" and %2 with the folder's name in one pass, so lock.arg("%1", "ours") gives
        // "%1/ours/... on the program folder %1/ours.".
        const QString lock = QStringLiteral(
            "%1/%2/.zapinvoice.lock is the lock file that keeps the program from running "
            "twice on the program folder %1/%2.");
        QTest::newRow("the lock file of this program folder")
            << "ours/.zapinvoice.lock" << lock.arg("%1", "ours");
        // The name alone marks a lock file, even in the user's folder and with no such file on
        // disk.
        QTest::newRow("a lock file by its name, anywhere")
            << "plain/.zapinvoice.lock" << lock.arg("%1", "plain");
        QTest::newRow("another program folder's database")
            << "other/Db/riVororerOvezod.dat"
            << "%1/other/Db/riVororerOvezod.dat is a database of the program, kept in the "
               "program folder %1/other.";
        // A companion file of a database in Db counts as a database too; the journal-like name
        // added to the log further down does not.
        QTest::newRow("its settings database's log")
            << "other/Db/dbOptions.pre-wal"
            << "%1/other/Db/dbOptions.pre-wal is a database of the program, kept in the program "
               "folder %1/other.";
        QTest::newRow("its import error log")
            << "other/errorlog.txt"
            << "%1/other/errorlog.txt is the import error log of the program folder %1/other, "
               "which the program writes anew after an import.";
        QTest::newRow("its company logo")
            << "other/image/myCompanyLogo.bmp"
            << "%1/other/image/myCompanyLogo.bmp is the company logo of the program folder "
               "%1/other, which the program writes anew from the settings.";
        // The program file of the application folder is the program's, though it was never created
        // there.
        QTest::newRow("this program folder's program itself")
            << "ours/zapinvoice"
            << "%1/ours/zapinvoice is the program itself, installed in the program folder "
               "%1/ours.";
        QTest::newRow("another program folder's User's Guide")
            << "other/manual/manual.pdf"
            << "%1/other/manual/manual.pdf is the User's Guide, installed in the program folder "
               "%1/other.";
        QTest::newRow("its blank logo")
            << "other/image/imgBlankCompanyLogo.bmp"
            << "%1/other/image/imgBlankCompanyLogo.bmp is a picture that the program shows, "
               "installed in the program folder %1/other.";
        QTest::newRow("its sample list")
            << "other/Db/customer.csv"
            << "%1/other/Db/customer.csv is a sample import list, installed in the program folder "
               "%1/other.";
        // A description through a link names the path given and, in brackets, where it leads.
        QTest::newRow("a link to the program itself")
            << "plain/program.pdf"
            << "%1/plain/program.pdf (a link to %1/ours/zapinvoice) is the program itself, "
               "installed in the program folder %1/ours.";
        // "ours" holds nothing, yet being the application folder is enough for its log to be the
        // program's.
        QTest::newRow("this program folder's log, before any lock or import")
            << "ours/errorlog.txt"
            << "%1/ours/errorlog.txt is the import error log of the program folder %1/ours, "
               "which the program writes anew after an import.";
        // "books" has a database but no lock, and that is enough for a logo path in it to be the
        // program's.
        QTest::newRow("a folder that holds the books")
            << "books/image/myCompanyLogo.bmp"
            << "%1/books/image/myCompanyLogo.bmp is the company logo of the program folder "
               "%1/books, which the program writes anew from the settings.";
        // Through a linked folder the description names the folder as it was reached, %1/linked,
        // and not its target %1/other.
        QTest::newRow("through a linked folder")
            << "linked/errorlog.txt"
            << "%1/linked/errorlog.txt is the import error log of the program folder %1/linked, "
               "which the program writes anew after an import.";
        QTest::newRow("a link to a lock file")
            << "plain/link.pdf"
            << "%1/plain/link.pdf (a link to %1/other/.zapinvoice.lock) is the lock file that "
               "keeps the program from running twice on the program folder %1/other.";
        QTest::newRow("a link to another folder's log, not made yet")
            << "plain/log.pdf"
            << "%1/plain/log.pdf (a link to %1/other/errorlog.txt) is the import error log of the "
               "program folder %1/other, which the program writes anew after an import.";
        QTest::newRow("a link by a relative name to a database not made yet")
            << "plain/books.pdf"
            << "%1/plain/books.pdf (a link to %1/other/Db/riVororerOvezod.dat) is a database of "
               "the program, kept in the program folder %1/other.";
        QTest::newRow("a link to such a link")
            << "plain/chain.pdf"
            << "%1/plain/chain.pdf (a link to %1/other/errorlog.txt) is the import error log of "
               "the program folder %1/other, which the program writes anew after an import.";
        // Here the ".." is in the given path itself. It is resolved after plain/sub is followed,
        // so it reaches "other", and the text says "which leads to" rather than "a link to".
        QTest::newRow("a linked folder and then ..")
            << "plain/sub/../errorlog.txt"
            << "%1/plain/sub/../errorlog.txt (which leads to %1/other/errorlog.txt) is the import "
               "error log of the program folder %1/other, which the program writes anew after an "
               "import.";
        QTest::newRow("a link through a linked folder and then ..")
            << "plain/up.pdf"
            << "%1/plain/up.pdf (a link to %1/other/errorlog.txt) is the import error log of the "
               "program folder %1/other, which the program writes anew after an import.";
        // Forty links is exactly as many as the refusal text allows, so this chain is still
        // followed to the lock file.
        QTest::newRow("a chain of as many links as the system follows")
            << "plain/c40-1"
            << "%1/plain/c40-1 (a link to %1/other/.zapinvoice.lock) is the lock file that keeps "
               "the program from running twice on the program folder %1/other.";
        // A dangling link inside the user's folder names no program file, so it is not refused.
        QTest::newRow("a link to a file of the user's not made yet") << "plain/mine.pdf"
                                                                     << "";
        // The same names elsewhere are the user's.
        QTest::newRow("a log in a folder of the user's") << "plain/errorlog.txt"
                                                         << "";
        QTest::newRow("a database's name in a folder of the user's")
            << "plain/Db/riVororerOvezod.dat"
            << "";
        // The journal suffix marks a companion only of a database; added to the log's name, it
        // gives a file of the user's.
        QTest::newRow("a log's journal is no journal") << "other/errorlog.txt-wal"
                                                       << "";
        QTest::newRow("the program's name in a folder of the user's") << "plain/zapinvoice"
                                                                      << "";
        QTest::newRow("a guide's name in a folder of the user's") << "plain/manual/manual.pdf"
                                                                  << "";
        // Inside a program folder, a name the program does not keep is the user's.
        QTest::newRow("any other file of a program folder") << "other/report.pdf"
                                                            << "";
    }
    // The refusal of a path is its description followed by two spaces and a request for another
    // name, or empty when the description is empty. The default QSqlDatabase passed here is an
    // invalid connection.
    void ownFilesAreKnownInEveryProgramFolder()
    {
        QFETCH(QString, name);
        QFETCH(QString, description);
        // replace changes the fetched copy in place and fills every %1, so "%1/ours/errorlog.txt"
        // becomes the full path inside the temporary folder.
        const QString expected = description.replace(QLatin1String("%1"), m_dir.path());
        QCOMPARE(ProgramFiles::ownFileDescription(QSqlDatabase(), path(name)), expected);
        QCOMPARE(ProgramFiles::targetRefusal(QSqlDatabase(), path(name)),
                 expected.isEmpty() ? QString()
                                    : expected + QStringLiteral("  Please choose another file "
                                                                "name."));
    }

    // Every file that an install puts into a program folder is the program's: in the folder it
    // runs from, and in another that a copy of the program has started from.
    void everyInstalledFileIsTheProgramsOwn()
    {
        // Installs the build into a fresh folder with the cmake named at build time, so the check
        // covers whatever the install rules put there rather than a list kept in the test.
        const QString installed = path(QStringLiteral("installed"));
        QProcess install;
        install.start(QStringLiteral(ZAP_CMAKE),
                      {QStringLiteral("--install"), QStringLiteral(ZAP_BUILD_DIR),
                       QStringLiteral("--prefix"), installed});
        // Waits up to 120000 ms, two minutes; on a failure the install's error output becomes the
        // message.
        QVERIFY(install.waitForFinished(120000));
        QVERIFY2(install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0,
                 install.readAllStandardError().constData());
        QStringList files;
        // Hidden files are listed too, so a dot-named file from the install is checked as well.
        QDirIterator it(installed, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        // The two known files prove that the install put something there; an empty list would let
        // both loops pass with nothing checked.
        QVERIFY(files.contains(installed + QStringLiteral("/zapinvoice")));
        QVERIFY(files.contains(installed + QStringLiteral("/manual/manual.pdf")));

        // The guard puts the application folder back even when a QVERIFY below returns early, so
        // later slots still see "ours".
        const QString ours = ProgramState::ApplicationFolder;
        const auto restore = qScopeGuard([&] { ProgramState::setApplicationFolder(ours); });
        // First pass: the installed folder is the one the program runs from.
        ProgramState::setApplicationFolder(installed);
        for (const QString& file : std::as_const(files))
            QVERIFY2(!ProgramFiles::targetRefusal(QSqlDatabase(), file).isEmpty(),
                     qPrintable(file));
        // Second pass: with "ours" back as the application folder, the installed folder is only
        // another program folder, which the lock file made next marks as one.
        ProgramState::setApplicationFolder(ours);
        makeFile(QStringLiteral("installed/.zapinvoice.lock"));
        for (const QString& file : std::as_const(files))
            QVERIFY2(!ProgramFiles::targetRefusal(QSqlDatabase(), file).isEmpty(),
                     qPrintable(file));
    }

    // A chain of more links than the system follows leads nowhere the system would write: it is
    // refused, not judged by where the links lead.
    void tooManyLinksAreRefused()
    {
        const QString chain = path(QStringLiteral("plain/c41-1"));
        // c41-1 starts a chain of 41 links, one more than allowed. Its refusal names the given
        // path and asks for another folder or file name, unlike the own-file refusals.
        QCOMPARE(ProgramFiles::targetRefusal(QSqlDatabase(), chain),
                 chain + QStringLiteral(" leads through too many links: more than 40, or a loop.  "
                                        "Choose another folder or file name, then try again."));
    }

    // Another name of a file of the program folder it runs from (a hard link) is that file; a
    // hard link between files of the user's is no file of the program's.
    void hardLinksToThisFoldersFilesAreThem()
    {
        // The lock in "ours" exists for this slot only; it is removed at the end, so "ours" holds
        // no lock again.
        makeFile(QStringLiteral("ours/.zapinvoice.lock"));
        const QString lock = path(QStringLiteral("ours/.zapinvoice.lock"));
        const QString linked = path(QStringLiteral("plain/hard.pdf"));
        // ::link makes a hard link, a second name for the same file that no symbolic-link check
        // can see; it returns 0 on success.
        QVERIFY(::link(QFile::encodeName(lock).constData(),
                       QFile::encodeName(linked).constData()) == 0);
        makeFile(QStringLiteral("plain/mine.txt"));
        const QString mine = path(QStringLiteral("plain/also-mine.pdf"));
        QVERIFY(::link(QFile::encodeName(path(QStringLiteral("plain/mine.txt"))).constData(),
                       QFile::encodeName(mine).constData()) == 0);
        // The refusal names the hard link, the lock file it is another name of, and "ours" as the
        // program folder.
        QCOMPARE(ProgramFiles::targetRefusal(QSqlDatabase(), linked),
                 QStringLiteral("%1 (a hard link to %2) is the lock file that keeps the program "
                                "from running twice on the program folder %3.  Please choose "
                                "another file name.")
                     .arg(linked, lock, path(QStringLiteral("ours"))));
        // A hard link between two of the user's files is not refused.
        QCOMPARE(ProgramFiles::targetRefusal(QSqlDatabase(), mine), QString());
        QVERIFY(QFile::remove(lock));
    }

    // What is no file is refused as a target and as a source, by what it is.
    void pipesAndDevicesAreNoFiles()
    {
        const QString pipe = path(QStringLiteral("plain/pipe"));
        // mkfifo makes a named pipe that only its owner may read and write.
        QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
        // The pipe is refused both as a target and as a source because of its kind; the two texts
        // differ only in what they ask the user to do.
        QCOMPARE(ProgramFiles::targetRefusal(QSqlDatabase(), pipe),
                 pipe + QStringLiteral(" is a named pipe, not a file.  Choose another folder or "
                                       "file name, then try again."));
        QCOMPARE(ProgramFiles::sourceRefusal(pipe),
                 pipe + QStringLiteral(" is a named pipe, not a file.  Please choose a file."));
        // /dev/null is a device file on such systems, so it needs no setup.
        QCOMPARE(ProgramFiles::sourceRefusal(QStringLiteral("/dev/null")),
                 QStringLiteral("/dev/null is a device, not a file.  Please choose a file."));
        QCOMPARE(ProgramFiles::sourceRefusal(path(QStringLiteral("plain"))),
                 path(QStringLiteral("plain")) +
                     QStringLiteral(" is a folder, not a file.  Please choose a file."));
        // A path that does not exist is refused neither as a source nor as a target; only
        // something that exists and is no regular file is turned away.
        QCOMPARE(ProgramFiles::sourceRefusal(path(QStringLiteral("plain/missing.csv"))), QString());
        QCOMPARE(ProgramFiles::targetRefusal(QSqlDatabase(), path(QStringLiteral("plain/a.pdf"))),
                 QString());
    }
};

// Runs the slots under a QCoreApplication, since nothing here needs a window.
QTEST_GUILESS_MAIN(TestProgramFiles)
#include "tst_ProgramFiles.moc"
