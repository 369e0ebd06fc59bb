#include "DataTestDatabases.h"
#include "DatabaseHelpers.h"
#include "EndedRun.h"
#include "NextStart.h"
#include "PendingFile.h"
#include "ProgramState.h"
#include "ShippedDatabases.h"
#include "SyncFaults.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool writeText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

QByteArray fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(
        QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// The journal as another program reads it from the disk: the sqlite3 shell.
QStringList notesOnDisk(const QString& settings)
{
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"),
                {QStringLiteral("-readonly"), settings,
                 QStringLiteral("SELECT Path FROM tblPendingFile ORDER BY Path")});
    if (!shell.waitForFinished(60000) || shell.exitCode() != 0)
        return {QStringLiteral("<sqlite3 failed>")};
    return QString::fromUtf8(shell.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

QStringList notes(const QSqlDatabase& db)
{
    const DbResult<RecordSet> rows =
        readRecordSet(db, QStringLiteral("SELECT Path FROM tblPendingFile ORDER BY Path"), {});
    const RecordSet set = rows.value_or(RecordSet());
    QStringList paths;
    for (const QSqlRecord& row : set.rows())
        paths << row.value(0).toString();
    return paths;
}

// A group besides the user's own that the user may give a file, or -1.
gid_t anotherGroup()
{
    if (geteuid() == 0)
        return getegid() == 50 ? 51 : 50;
    gid_t groups[64];
    const int count = getgroups(64, groups);
    for (int i = 0; i < count; ++i) {
        if (groups[i] != getegid())
            return groups[i];
    }
    return gid_t(-1);
}

class Umask
{
public:
    explicit Umask(mode_t mask) : m_before(::umask(mask)) {}
    ~Umask() { ::umask(m_before); }

private:
    mode_t m_before;
};

const QRegularExpression kPendingName(QStringLiteral("^out\\.pdf\\.[A-Za-z0-9]{6}\\.partial$"));

} // namespace

// The files that the program writes beside their targets: their mode and group, the journal
// that names them, and what any end of the program leaves of them.
class TestPendingFiles : public QObject
{
    Q_OBJECT

private slots:
    void modeAndGroup_data();
    void modeAndGroup();
    void folderThatCannotBeSyncedAfterTheRename_data();
    void folderThatCannotBeSyncedAfterTheRename();
    void journalNamesTheFileUntilItIsPlacedOrRemoved();
    void longNameIsNotedAsItIsMade();
    void startRemovesWhatAKilledRunLeft();
    void startRemovesNothingButFilesOfItsOwn();
    void endOfTheProgramLeavesNothingAfterTheNextStart_data();
    void endOfTheProgramLeavesNothingAfterTheNextStart();
};

// A new file gets what the user's umask leaves of 0666, as any new file of the user's; a file
// that replaces one keeps its mode and group, whatever the umask.
void TestPendingFiles::modeAndGroup_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("oldMode"); // -1: no file there before
    QTest::addColumn<bool>("otherGroup");
    // The folder hands another group on to the files made in it (setgid).
    QTest::addColumn<bool>("setgidFolder");
    QTest::addColumn<int>("mode");
    QTest::newRow("new, umask 022") << 022 << -1 << false << false << 0644;
    QTest::newRow("new, umask 002") << 002 << -1 << false << false << 0664;
    QTest::newRow("new, umask 077") << 077 << -1 << false << false << 0600;
    QTest::newRow("replacing a private file") << 0 << 0600 << false << false << 0600;
    QTest::newRow("replacing a file of a shared group") << 022 << 0660 << true << false << 0660;
    QTest::newRow("replacing a file of another group, readable by all")
        << 077 << 0644 << true << false << 0644;
    QTest::newRow("replacing a file of the own group in a setgid folder")
        << 022 << 0640 << false << true << 0640;
}

void TestPendingFiles::modeAndGroup()
{
    QFETCH(int, mask);
    QFETCH(int, oldMode);
    QFETCH(bool, otherGroup);
    QFETCH(bool, setgidFolder);
    QFETCH(int, mode);
    const gid_t group = otherGroup ? anotherGroup() : getegid();
    if (group == gid_t(-1) || (setgidFolder && anotherGroup() == gid_t(-1)))
        QSKIP("the user belongs to no group besides the own");
    QTemporaryDir dir;
    if (setgidFolder) {
        const QByteArray folder = QFile::encodeName(dir.path());
        QCOMPARE(::chown(folder.constData(), uid_t(-1), anotherGroup()), 0);
        QCOMPARE(::chmod(folder.constData(), 02700), 0);
    }
    const QString target = dir.filePath(QStringLiteral("out.pdf"));
    const QByteArray name = QFile::encodeName(target);
    if (oldMode >= 0) {
        QVERIFY(writeText(target, "old"));
        QCOMPARE(::chown(name.constData(), uid_t(-1), group), 0);
        QCOMPARE(::chmod(name.constData(), mode_t(oldMode)), 0);
    }
    {
        const Umask masked{mode_t(mask)};
        PendingFile file(target);
        QVERIFY(file.isValid());
        QCOMPARE(::write(file.handle(), "new", 3), 3);
        FileFailure failure;
        QVERIFY2(file.moveInto(&failure), qPrintable(failure.description()));
    }
    struct stat written = {};
    QCOMPARE(::stat(name.constData(), &written), 0);
    QCOMPARE(int(written.st_mode & 07777), mode);
    QCOMPARE(written.st_gid, group);
    QCOMPARE(fileText(target), QByteArray("new"));
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("out.pdf")});
}

// After the rename the folder is synced, so that a power cut cannot take the new name back. A
// folder that the user may write in but not list cannot be opened for it, and the file system
// that holds it is synced instead; a file system that syncs no folders is no failure; a disk
// that fails is told, and the file is in place. Nothing of the write is left beside it.
void TestPendingFiles::folderThatCannotBeSyncedAfterTheRename_data()
{
    QTest::addColumn<int>("openFolder");
    QTest::addColumn<int>("syncFolder");
    QTest::addColumn<bool>("succeeds");
    QTest::newRow("a folder that may be written but not listed") << EACCES << 0 << true;
    QTest::newRow("a folder that may not be listed, on a failing disk") << EACCES << EIO << false;
    QTest::newRow("a file system that syncs no folders") << 0 << EINVAL << true;
    QTest::newRow("a failing disk") << 0 << EIO << false;
}

void TestPendingFiles::folderThatCannotBeSyncedAfterTheRename()
{
    QFETCH(int, openFolder);
    QFETCH(int, syncFolder);
    QFETCH(bool, succeeds);
    DataTestDatabases db;
    QVERIFY2(db.isValid(), qPrintable(db.error()));
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("out.pdf"));
    QVERIFY(writeText(target, "old"));
    bool moved = false;
    FileFailure failure;
    {
        PendingFile file(target);
        QVERIFY(file.isValid());
        QCOMPARE(::write(file.handle(), "new", 3), 3);
        const SyncFaults faults({0, openFolder, syncFolder});
        moved = file.moveInto(&failure);
    }
    QCOMPARE(moved, succeeds);
    QCOMPARE(failure.isInPlace(), !succeeds);
    if (!succeeds)
        QCOMPARE(failure.description(),
                 QStringLiteral("The disk failed while it saved the folder %1 with the new file in "
                                "it: Input/output error.  A power cut may still take the file "
                                "from there.")
                     .arg(dir.path()));
    QCOMPARE(fileText(target), QByteArray("new"));
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("out.pdf")});
    QCOMPARE(notes(db.options()), QStringList());
}

// The journal on disk names the file from before it is made until it is in its place, or gone
// with a write that was dropped; the target keeps its content until then.
void TestPendingFiles::journalNamesTheFileUntilItIsPlacedOrRemoved()
{
    DataTestDatabases db;
    QVERIFY2(db.isValid(), qPrintable(db.error()));
    const QString settings = db.options().databaseName();
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("out.pdf"));
    QVERIFY(writeText(target, "old"));

    for (const bool placed : {false, true}) {
        {
            PendingFile file(target);
            QVERIFY(file.isValid());
            QCOMPARE(QFileInfo(file.path()).absolutePath(), dir.path());
            QVERIFY2(kPendingName.match(QFileInfo(file.path()).fileName()).hasMatch(),
                     qPrintable(file.path()));
            QCOMPARE(notesOnDisk(settings), QStringList{file.path()});
            QCOMPARE(::write(file.handle(), "new", 3), 3);
            QCOMPARE(fileText(target), QByteArray("old"));
            FileFailure failure;
            if (placed)
                QVERIFY(file.moveInto(&failure));
        }
        QCOMPARE(notesOnDisk(settings), QStringList());
        QCOMPARE(fileText(target), placed ? QByteArray("new") : QByteArray("old"));
        QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("out.pdf")});
    }
}

// A name that must be cut to leave room for the program's ending and the journals' is cut
// between two characters, also before one outside the Basic Multilingual Plane: the journal
// names the file under the name it has on disk.
void TestPendingFiles::longNameIsNotedAsItIsMade()
{
    DataTestDatabases db;
    QVERIFY2(db.isValid(), qPrintable(db.error()));
    QTemporaryDir dir;
    // 229 bytes and a character of four: the cut falls inside its two UTF-16 units.
    const QString target =
        dir.filePath(QString(229, QLatin1Char('a')) + QStringLiteral("\U0001F600.pdf"));
    PendingFile file(target);
    QVERIFY(file.isValid());
    const QStringList made = entries(dir.path());
    QCOMPARE(made.size(), 1);
    QCOMPARE(file.path(), dir.filePath(made.first()));
    QCOMPARE(notesOnDisk(db.options().databaseName()), QStringList{file.path()});
    // Room is left for the longest journal SQLite keeps beside it.
    QVERIFY(QFile::encodeName(made.first() + QStringLiteral("-journal")).size() <= NAME_MAX);
}

// What the journal names is removed while it is still the program's file, with the journals
// SQLite kept beside it; a name that is a link or a folder now is left; a folder out of reach
// keeps its note for a later start, and so does the file this run is writing. A file named
// alike that the journal does not name stays.
void TestPendingFiles::startRemovesWhatAKilledRunLeft()
{
    DataTestDatabases db;
    QVERIFY2(db.isValid(), qPrintable(db.error()));
    QTemporaryDir dir;
    const auto path = [&dir](const QString& name) { return dir.filePath(name); };
    const QString export_ = path(QStringLiteral("list.pdf.Ab12Cd.partial"));
    const QString archive = path(QStringLiteral("Archive (Mar 05, 2024).Zz99Yy.partial"));
    const QString gone = path(QStringLiteral("gone.pdf.Qq11Ww.partial"));
    const QString link = path(QStringLiteral("link.pdf.Ll22Kk.partial"));
    const QString folder = path(QStringLiteral("folder.pdf.Ff33Gg.partial"));
    const QString unmounted = path(QStringLiteral("stick/x.pdf.Uu33Vv.partial"));
    QVERIFY(writeText(export_, "%PDF whole"));
    for (const char* ending : {"", "-wal", "-shm", "-journal"})
        QVERIFY(writeText(archive + QLatin1String(ending), "pages"));
    QVERIFY(writeText(path(QStringLiteral("user's.txt")), "the user's"));
    QVERIFY(QFile::link(path(QStringLiteral("user's.txt")), link));
    QVERIFY(writeText(link + QStringLiteral("-wal"), "the user's too"));
    QVERIFY(QDir(dir.path()).mkdir(QFileInfo(folder).fileName()));
    QVERIFY(writeText(path(QStringLiteral("alike.pdf.Mm44Nn.partial")), "the user's"));
    for (const QString& note : {export_, archive, gone, link, folder, unmounted})
        QVERIFY(executeStatement(
            db.options(), QStringLiteral("INSERT INTO tblPendingFile (Path) VALUES (?)"), {note}));
    PendingFile writing(path(QStringLiteral("now.pdf")));
    QVERIFY(writing.isValid());

    QVERIFY(PendingFiles::removeLeftovers(db.options()));

    QStringList left{QStringLiteral("user's.txt"),
                     QFileInfo(link).fileName(),
                     QFileInfo(link).fileName() + QStringLiteral("-wal"),
                     QFileInfo(folder).fileName(),
                     QStringLiteral("alike.pdf.Mm44Nn.partial"),
                     QFileInfo(writing.path()).fileName()};
    left.sort();
    QCOMPARE(entries(dir.path()), left);
    QCOMPARE(fileText(path(QStringLiteral("user's.txt"))), QByteArray("the user's"));
    QStringList kept{unmounted, writing.path()};
    kept.sort();
    QCOMPARE(notes(db.options()), kept);
}

// A note names what the program made only under a name of its own form, an absolute path whose
// name ends ".XXXXXX.partial", and of the user's: a note written by other hands that names
// anything else (the user's file, a database, the program's own files) is cleared and what it
// names stays. A note is cleared once its file is gone, however long its name.
void TestPendingFiles::startRemovesNothingButFilesOfItsOwn()
{
    DataTestDatabases db;
    QVERIFY2(db.isValid(), qPrintable(db.error()));
    QTemporaryDir dir;
    const auto path = [&dir](const QString& name) { return dir.filePath(name); };
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    const QStringList kept{path(QStringLiteral("notes.txt")),
                           path(QStringLiteral("books.dat")),
                           path(QStringLiteral("books.dat-wal")),
                           path(QStringLiteral("ends.Ab12Cd.partial.txt")),
                           path(QStringLiteral("sub/x.Ab12Cd.partial")),
                           path(QStringLiteral("theirs.Ab12Cd.partial"))};
    for (const QString& file : kept)
        QVERIFY(writeText(file, "the user's"));
    const bool othersFile =
        ::chown(QFile::encodeName(kept.last()).constData(), 65534, gid_t(-1)) == 0;
    // The journals of a file of that name would be longer than a name may be.
    const QString longName =
        path(QString(240, QLatin1Char('l')) + QStringLiteral(".Ab12Cd.partial"));
    QVERIFY(writeText(longName, "%PDF cut short"));
    QStringList programs;
    for (const QString& file : {db.options().databaseName(), db.main().databaseName(),
                                db.main().databaseName() + QStringLiteral("-wal")}) {
        if (QFileInfo::exists(file))
            programs << file;
    }
    QStringList named = kept.mid(0, 4);
    named << path(QStringLiteral("sub/../sub/x.Ab12Cd.partial"))
          << QStringLiteral("sub/x.Ab12Cd.partial") << longName
          << path(QString(300, QLatin1Char('n')) + QStringLiteral(".Ab12Cd.partial")) << programs;
    if (othersFile)
        named << kept.last();
    for (const QString& note : named)
        QVERIFY(executeStatement(
            db.options(), QStringLiteral("INSERT INTO tblPendingFile (Path) VALUES (?)"), {note}));

    QVERIFY(PendingFiles::removeLeftovers(db.options()));

    QCOMPARE(notes(db.options()), QStringList());
    for (const QString& file : kept)
        QCOMPARE(fileText(file), QByteArray("the user's"));
    QVERIFY(!QFileInfo::exists(longName));
    for (const QString& file : programs)
        QVERIFY2(QFileInfo::exists(file), qPrintable(file));
}

// A run ended by a signal that ends the program, or by exit(), while it writes: the file it
// wrote is gone at once (and the file it was to replace as it was); a kill leaves it, and the
// next start removes it. Either way nothing is left and the journal is empty after that start.
void TestPendingFiles::endOfTheProgramLeavesNothingAfterTheNextStart_data()
{
    EndedRun::addEnds({SIGTERM, SIGINT, SIGHUP, 0, SIGKILL});
}

void TestPendingFiles::endOfTheProgramLeavesNothingAfterTheNextStart()
{
    QFETCH(int, signal);
    QFETCH(bool, leftUntilTheStart);
    if (EndedRun::isThisOne()) {
        // The run: the settings of the program folder it is given, a file to replace there.
        const QString program = qEnvironmentVariable("ZAP_TEST_PROGRAM_FOLDER");
        ProgramState::setApplicationFolder(program);
        const DbResult<QSqlDatabase> settings =
            OpenADOConnection(ProgramState::defaultOptionsFileName(), QString());
        QVERIFY(settings);
        ProgramState::OptionsConnectionName = settings->connectionName();
        PendingFile file(program + QStringLiteral("/out.pdf"));
        QVERIFY(file.isValid());
        QCOMPARE(::write(file.handle(), "new", 3), 3);
        EndedRun::waitForTheEnd({file.path()});
    }
    QTemporaryDir program;
    ProgramState::setApplicationFolder(program.path());
    QVERIFY(ShippedDatabases::ensure(ProgramState::DatabaseFolder));
    const QString target = program.filePath(QStringLiteral("out.pdf"));
    QVERIFY(writeText(target, "old"));
    qputenv("ZAP_TEST_PROGRAM_FOLDER", QFile::encodeName(program.path()));

    EndedRun::Run run;
    const QStringList ready = run.startAndWait();
    QVERIFY2(ready.size() == 1, qPrintable(run.output()));
    const QString pending = ready.first();
    QVERIFY(QFileInfo::exists(pending));
    QVERIFY2(run.end(signal), qPrintable(run.output()));

    const QStringList before{QStringLiteral("Db"), QStringLiteral("out.pdf")};
    QStringList untilTheStart = before;
    if (leftUntilTheStart)
        untilTheStart << QFileInfo(pending).fileName();
    QCOMPARE(entries(program.path()), untilTheStart);
    QCOMPARE(fileText(target), QByteArray("old"));

    const QString settings = ProgramState::DatabaseFolder + ProgramState::defaultOptionsFileName();
    QCOMPARE(notesOnDisk(settings), QStringList{pending});
    QVERIFY(removeWhatAKilledRunLeft(program.path()));
    QCOMPARE(notesOnDisk(settings), QStringList());
    QCOMPARE(entries(program.path()), before);
    QCOMPARE(fileText(target), QByteArray("old"));
}

QTEST_GUILESS_MAIN(TestPendingFiles)
#include "tst_PendingFiles.moc"
