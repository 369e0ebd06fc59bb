/*
 * Tests that SafeFileWrite puts new content in place only once it is fully written and committed,
 * and that on any failure the previous file, its mode and the folder's listing stay as they were.
 * Each slot builds its scene in a QTemporaryDir. It writes either through the static writeAll() or
 * through an instance's open(), device() and commit() in that order, then checks the target's
 * bytes, the folder's entries and the FileFailure cause and description. FileSizeLimit caps file
 * sizes for the scope of a block to force disk-full errors, and FileHeldByAnotherProgram keeps a
 * file open. RunOfItsOwn lets one test rerun this binary under strace and read back the system
 * calls a single write makes.
 */
#include "FileHeldByAnotherProgram.h"
#include "FileSizeLimit.h"
#include "RunOfItsOwn.h"
#include "SafeFileWrite.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as "<missing>" rather than as empty, so a comparison
    // against expected bytes fails with a readable value.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class TestSafeFileWrite : public QObject
{
    Q_OBJECT

private slots:
    void replacesTheFile();
    void folderIsSyncedAfterTheRename();
    void fullDiskKeepsThePreviousFile_data();
    void fullDiskKeepsThePreviousFile();
    void unopenableTargetIsRefused();
    void failureNamesItsCause_data();
    void failureNamesItsCause();
    void fileHeldByAnotherProgramIsLeftAlone();
    void pipeOrDeviceIsRefusedAtOnce_data();
    void pipeOrDeviceIsRefusedAtOnce();
    void chainsOfLinksAreFollowedAsTheSystemFollowsThem_data();
    void chainsOfLinksAreFollowedAsTheSystemFollowsThem();
    void linkIntoAFolderThatRefusesNamesThatFolder();
};

void TestSafeFileWrite::replacesTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("out.txt");
    // The first write creates the file, so the chmod below acts on an existing target whose mode
    // the replacement must carry over.
    QVERIFY(SafeFileWrite::writeAll(path, "first", nullptr));
    // The file it replaces keeps its mode.
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0604), 0);
    // Written in pieces through the device, as the exporters do.
    SafeFileWrite file(path);
    QVERIFY(file.open());
    for (int i = 0; i < 1000; ++i)
        file.device().write(QByteArray::number(i) + '\n');
    // Until commit() the target still reads "first": none of the 1000 numbers written through
    // device() has reached it yet.
    QCOMPARE(readFile(path), QByteArray("first"));
    QVERIFY2(file.commit(), qPrintable(file.errorString()));
    QVERIFY(readFile(path).endsWith("998\n999\n"));
    // Only out.txt is left after the commit, so no pending file stays behind in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"out.txt"});
    struct stat written = {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &written), 0);
    // The mask keeps the permission, setuid, setgid and sticky bits and drops the file-type bits,
    // so the value compares directly with the 0604 set by chmod above.
    QCOMPARE(int(written.st_mode & 07777), 0604);
}

// Reported as written, the file survives a power cut: the system calls show the new file
// synced before it takes the target's name, and the folder synced after, so that the folder
// on disk holds the new name.
void TestSafeFileWrite::folderIsSyncedAfterTheRename()
{
    // In the child that strace starts, RunOfItsOwn::isThisOne() is true and the test only makes
    // the write, to the target handed down in ZAP_TEST_TARGET; all checks run in the parent.
    if (RunOfItsOwn::isThisOne()) {
        QVERIFY(SafeFileWrite::writeAll(qEnvironmentVariable("ZAP_TEST_TARGET"), "new", nullptr));
        return;
    }
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    if (strace.isEmpty())
        QSKIP("strace is not installed");
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("out.pdf"));
    // The target exists before the traced run, so the child replaces a file instead of creating
    // one.
    QVERIFY(SafeFileWrite::writeAll(target, "old", nullptr));
    const QString log = dir.filePath(QStringLiteral("calls"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(RunOfItsOwn::kMark), QStringLiteral("1"));
    environment.insert(QStringLiteral("ZAP_TEST_TARGET"), target);
    QProcess run;
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    // -f follows any child the program starts, -qq quiets strace's own notices, -s 4096 keeps long
    // paths whole so the patterns below see full names, and -o sends the trace to the log. -e
    // limits it to the open, rename and sync calls. The traced program is this binary, given only
    // this test function's name so that just this slot runs.
    run.start(strace, {QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-s"),
                       QStringLiteral("4096"), QStringLiteral("-o"), log, QStringLiteral("-e"),
                       QStringLiteral("trace=openat,rename,renameat,renameat2,fsync,fdatasync"),
                       QCoreApplication::applicationFilePath(),
                       QString::fromLatin1(QTest::currentTestFunction())});
    QVERIFY(run.waitForFinished(60000));
    const QString printed = QString::fromLocal8Bit(run.readAll());
    // When strace may not attach it reports a ptrace error, and the test is skipped instead of
    // failed.
    if (printed.contains(QLatin1String("ptrace")))
        QSKIP("strace may not trace here");
    QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, qPrintable(printed));
    QCOMPARE(readFile(target), QByteArray("new"));

    QFile calls(log);
    QVERIFY(calls.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLocal8Bit(calls.readAll()).split(u'\n');
    // Matches a path inside strace's double quotes, escaped so that characters such as the dot in
    // a file name match only themselves.
    const auto quoted = [](const QString& path) {
        return QRegularExpression::escape(QLatin1Char('"') + path + QLatin1Char('"'));
    };
    // The descriptor that an openat() of `path` gave, from line `from` on.
    const auto opened = [&](const QString& path, qsizetype from, qsizetype* at) {
        // The pattern demands a line ending in "= N", so failed opens that end in "= -1" with an
        // error name never match. The descriptor comes back as text and its line through at, or an
        // empty string when no such open follows.
        const QRegularExpression open(
            QStringLiteral("openat\\(AT_FDCWD, %1, .*\\) += (\\d+)$").arg(quoted(path)));
        for (qsizetype i = from; i < lines.size(); ++i) {
            if (const auto match = open.match(lines.at(i)); match.hasMatch()) {
                *at = i;
                return match.captured(1);
            }
        }
        return QString();
    };
    // Only a successful fsync of that descriptor counts, searched from from up to but not
    // including to; the fdatasync calls in the trace do not match.
    const auto synced = [&](const QString& descriptor, qsizetype from, qsizetype to) {
        const QRegularExpression sync(QStringLiteral("fsync\\(%1\\) += 0$").arg(descriptor));
        for (qsizetype i = from; i < to && i < lines.size(); ++i) {
            if (sync.match(lines.at(i)).hasMatch())
                return true;
        }
        return false;
    };
    // Matches a successful rename, renameat or renameat2 whose source ends in ".partial" and whose
    // later arguments contain the quoted target; group 2 is the pending file's path.
    const QRegularExpression rename(
        QStringLiteral("rename(at2?)?\\(.*\"(.+\\.partial)\", .*%1.*\\) += 0$")
            .arg(quoted(target)));
    qsizetype renamed = -1;
    QString pending;
    // The loop stops at the first such rename, since renamed no longer stays below zero.
    for (qsizetype i = 0; i < lines.size() && renamed < 0; ++i) {
        if (const auto match = rename.match(lines.at(i)); match.hasMatch()) {
            renamed = i;
            pending = match.captured(2);
        }
    }
    QVERIFY2(renamed >= 0, qPrintable(lines.join(u'\n')));
    qsizetype made = -1;
    // The pending file's open is searched from the top of the trace and has to come before the
    // rename.
    const QString file = opened(pending, 0, &made);
    QVERIFY(!file.isEmpty() && made < renamed);
    QVERIFY2(synced(file, made, renamed), "the file is not synced before it is renamed");
    qsizetype folderOpened = -1;
    // The folder's open is searched only from the rename on, so a folder sync made before the
    // rename does not satisfy the check.
    const QString folder = opened(dir.path(), renamed, &folderOpened);
    QVERIFY2(!folder.isEmpty() && synced(folder, folderOpened, lines.size()),
             "the folder is not synced after the rename");
}

// Each row writes size bytes under a file-size limit of room bytes. 1024 bytes against 100 fit a
// write buffer, so the refusal can only surface at commit; 200 KiB against 64 KiB is refused
// part-way; 10 bytes against 0 is refused at the first byte.
void TestSafeFileWrite::fullDiskKeepsThePreviousFile_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("room");
    // Small enough to wait in the buffer until the commit: the case QSaveFile misses.
    QTest::newRow("buffered until the commit") << 1024 << 100;
    QTest::newRow("refused while writing") << 200 * 1024 << 64 * 1024;
    QTest::newRow("no room at all") << 10 << 0;
}

void TestSafeFileWrite::fullDiskKeepsThePreviousFile()
{
    QFETCH(int, size);
    QFETCH(int, room);
    QTemporaryDir dir;
    const QString path = dir.filePath("kept.txt");
    QVERIFY(SafeFileWrite::writeAll(path, "previous content", nullptr));
    QString error;
    bool written = true;
    {
        // The limit holds only inside this block, so the setup write above and the reads below run
        // without it.
        FileSizeLimit full(rlim_t(room + 0));
        written = SafeFileWrite::writeAll(path, QByteArray(size, 'x'), &error);
    }
    QVERIFY(!written);
    // The system's reason, also when the write stopped part-way.
    QCOMPARE(error, QStringLiteral("File too large"));
    QCOMPARE(readFile(path), QByteArray("previous content"));
    // No pending file is left beside the kept one.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"kept.txt"});
}

void TestSafeFileWrite::unopenableTargetIsRefused()
{
    QTemporaryDir dir;
    QString error;
    // A path through folders that do not exist cannot be opened, and the failure must come with a
    // reason.
    QVERIFY(!SafeFileWrite::writeAll(dir.filePath("no/such/folder/out.txt"), "x", &error));
    QVERIFY(!error.isEmpty());
    // A folder is no file to replace.
    QVERIFY(!SafeFileWrite::writeAll(dir.path(), "x", &error));
    // The refused folder is still there, still a folder.
    QVERIFY(QFileInfo(dir.path()).isDir());
}

// What is in the way of a file, as the user is told it. (Root passes every permission:
// those are checked by hand.)
void TestSafeFileWrite::failureNamesItsCause_data()
{
    // A description holds %1 where the test puts the temporary folder. gone.pdf is a link to
    // no/where/out.pdf, so the missing folder reported is resolved from the link's own folder.
    // Only full.pdf gets a 10-byte size limit in the test.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("cause");
    QTest::addColumn<QString>("description"); // %1 the temporary folder
    QTest::newRow("a missing folder") << "no/such/out.xls" << int(FileFailure::Cause::MissingFolder)
                                      << "The folder %1/no/such does not exist.";
    QTest::newRow("a link into a missing folder")
        << "gone.pdf" << int(FileFailure::Cause::MissingFolder)
        << "The folder %1/no/where does not exist.";
    QTest::newRow("a file where a folder should be")
        << "afile.txt/out.pdf" << int(FileFailure::Cause::NotAFolder)
        << "%1/afile.txt is a file, not a folder.";
    QTest::newRow("a folder's name")
        << "folder" << int(FileFailure::Cause::IsAFolder) << "%1/folder is a folder, not a file.";
    QTest::newRow("a full disk") << "full.pdf" << int(FileFailure::Cause::DiskFull)
                                 << "There is no room left for %1/full.pdf on its disk.";
}

void TestSafeFileWrite::failureNamesItsCause()
{
    QFETCH(QString, name);
    QFETCH(int, cause);
    QFETCH(QString, description);
    QTemporaryDir dir;
    // Every row shares this scene: afile.txt as a plain file, an empty folder named folder, and
    // gone.pdf as a relative link that leads nowhere.
    QVERIFY(SafeFileWrite::writeAll(dir.filePath("afile.txt"), "x", nullptr));
    QVERIFY(QDir(dir.path()).mkdir("folder"));
    QVERIFY(QFile::link(QStringLiteral("no/where/out.pdf"), dir.filePath("gone.pdf")));
    SafeFileWrite file(dir.filePath(name));
    bool written = true;
    {
        // Other rows run without a size limit, so their failure comes from the path alone; the
        // full row gets 10 bytes against a 100-byte write.
        FileSizeLimit full(name.startsWith("full") ? 10 : RLIM_INFINITY);
        // The steps short-circuit, so whichever of open, write or commit fails first is what
        // failure() has to describe.
        written = file.open() && file.device().write(QByteArray(100, 'x')) == 100 && file.commit();
    }
    QVERIFY(!written);
    QCOMPARE(int(file.failure().cause()), cause);
    QCOMPARE(file.failure().description(), description.arg(dir.path()));
    // A link that leads nowhere stays as it was: the file it names is not made in its place.
    QVERIFY(QFileInfo(dir.filePath("gone.pdf")).isSymLink());
}

void TestSafeFileWrite::fileHeldByAnotherProgramIsLeftAlone()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("open.doc");
    QVERIFY(SafeFileWrite::writeAll(path, "the document as the other program has it", nullptr));
    {
        // For this block the file is held open as another program would hold it, and open() has to
        // refuse while the hold lasts.
        FileHeldByAnotherProgram other(path);
        QVERIFY(other.held());
        SafeFileWrite file(path);
        QVERIFY(!file.open());
        QCOMPARE(file.failure().cause(), FileFailure::Cause::InUse);
        QCOMPARE(file.failure().description(),
                 QStringLiteral("The file %1 is in use by another program.").arg(path));
        // The refused open leaves the other program's content as it was.
        QCOMPARE(readFile(path), QByteArray("the document as the other program has it"));
    }
    // Once the other program lets go, the file is replaced as usual.
    QVERIFY(SafeFileWrite::writeAll(path, "new", nullptr));
    // The hold ends with the block, and then the same path is replaced normally.
    QCOMPARE(readFile(path), QByteArray("new"));
}

// A named pipe waits for a reader, and a device is no file to replace: both are refused
// before anything is opened, and stay as they were.
void TestSafeFileWrite::pipeOrDeviceIsRefusedAtOnce_data()
{
    // Each row makes the named pipe, the device row too, and "<pipe>" is replaced by its path in
    // both the target and the expected message.
    QTest::addColumn<QString>("target"); // <pipe>: a named pipe in the test's folder
    QTest::addColumn<QString>("told");
    QTest::newRow("a named pipe") << "<pipe>"
                                  << "<pipe> is a named pipe, not a file.";
    QTest::newRow("a device") << "/dev/full"
                              << "/dev/full is a device, not a file.";
}

void TestSafeFileWrite::pipeOrDeviceIsRefusedAtOnce()
{
    QFETCH(QString, target);
    QFETCH(QString, told);
    QTemporaryDir dir;
    const QString pipe = dir.filePath("pipe");
    QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
    const QString path = QString(target).replace("<pipe>", pipe);
    // Only the device row can be skipped, as the pipe was just made.
    if (!QFileInfo::exists(path))
        QSKIP("this system has no such device");
    QString error;
    // Opening a named pipe for writing blocks until a reader appears, so the refusal must come
    // before any open or this call would hang.
    QVERIFY(!SafeFileWrite::writeAll(path, QByteArray(100, 'x'), &error));
    QCOMPARE(error, told.replace("<pipe>", pipe));
    SafeFileWrite file(path);
    QVERIFY(!file.open());
    QCOMPARE(file.failure().cause(), FileFailure::Cause::NotAFile);
    QVERIFY(QFileInfo::exists(path) && !QFileInfo(path).isFile());
    // Nothing named after the target with an added extension, such as a pending file, appears
    // beside it.
    QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList({QFileInfo(path).fileName() + ".*"}),
             QStringList());
}

// A chain of as many links as the system follows is written through, to the file at its end;
// one more is refused before anything is opened or made, whatever was checked before the write.
void TestSafeFileWrite::chainsOfLinksAreFollowedAsTheSystemFollowsThem_data()
{
    // 40 matches the limit in the message expected below; 41 passes it by one.
    QTest::addColumn<int>("links");
    QTest::newRow("as many as the system follows") << 40;
    QTest::newRow("one more") << 41;
}

void TestSafeFileWrite::chainsOfLinksAreFollowedAsTheSystemFollowsThem()
{
    QFETCH(int, links);
    QTemporaryDir dir;
    const QString end = dir.filePath("end.txt");
    QVERIFY(SafeFileWrite::writeAll(end, "old", nullptr));
    // Builds relative links c1 -> c2 -> … -> c<links> -> end.txt; for links 3 that is c1 -> c2, c2
    // -> c3, c3 -> end.txt, so c1 reaches end.txt through exactly links links.
    for (int i = 1; i <= links; ++i)
        QVERIFY(
            QFile::link(i == links ? QStringLiteral("end.txt") : QStringLiteral("c%1").arg(i + 1),
                        dir.filePath(QStringLiteral("c%1").arg(i))));
    // A listing of every entry, hidden and system ones included, taken before the write, so any
    // entry added or removed shows up.
    const QStringList before =
        QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    SafeFileWrite file(dir.filePath("c1"));
    const bool written = file.open() && file.device().write("new") == 3 && file.commit();
    // Only the 40-link chain may be written through.
    QCOMPARE(written, links == 40);
    QCOMPARE(readFile(end), QByteArray(written ? "new" : "old"));
    if (!written) {
        QCOMPARE(file.failure().cause(), FileFailure::Cause::TooManyLinks);
        QCOMPARE(file.errorString(), dir.filePath("c1") + QStringLiteral(" leads through too many "
                                                                         "links: more than 40, "
                                                                         "or a loop."));
    }
    // c1 stays a link in both rows: the write goes to the file at the chain's end, never replacing
    // the first link with a plain file.
    QVERIFY(QFileInfo(dir.filePath("c1")).isSymLink());
    QCOMPARE(QDir(dir.path())
                 .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
             before);
}

// A write through a link into a folder that the user may not write in names that folder, not
// the one the link stands in.
void TestSafeFileWrite::linkIntoAFolderThatRefusesNamesThatFolder()
{
    // The system lets root write anywhere.
    if (::geteuid() == 0)
        QSKIP("Permissions do not bind root.");
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("locked"));
    // The owner can list and enter locked but not create files in it.
    QVERIFY(QFile::setPermissions(dir.filePath("locked"), QFile::ReadOwner | QFile::ExeOwner));
    // Gives write permission back when the test ends. The guard is declared after dir, so it runs
    // before the temporary folder is removed, letting that removal succeed.
    const auto unlock = qScopeGuard([&dir] {
        QFile::setPermissions(dir.filePath("locked"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    // out.pdf sits in the writable temporary folder and leads into locked, so the folder that
    // refuses the write is the link's target folder.
    QVERIFY(QFile::link(QStringLiteral("locked/out.pdf"), dir.filePath("out.pdf")));
    SafeFileWrite file(dir.filePath("out.pdf"));
    QVERIFY(!file.open());
    QCOMPARE(file.failure().cause(), FileFailure::Cause::NoPermission);
    QCOMPARE(file.failure().description(),
             QStringLiteral("You have no permission to write in the folder %1.")
                 .arg(dir.filePath("locked")));
    // Nothing was created inside locked.
    QVERIFY(QDir(dir.filePath("locked")).isEmpty());
}

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication; naming a slot on the command line,
// as the strace run does, runs only that slot.
QTEST_GUILESS_MAIN(TestSafeFileWrite)
#include "tst_safefilewrite.moc"
