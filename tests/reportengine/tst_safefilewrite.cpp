#include "FileHeldByAnotherProgram.h"
#include "FileSizeLimit.h"
#include "SafeFileWrite.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class TestSafeFileWrite : public QObject
{
    Q_OBJECT

private slots:
    void replacesTheFile();
    void fullDiskKeepsThePreviousFile_data();
    void fullDiskKeepsThePreviousFile();
    void unopenableTargetIsRefused();
    void failureNamesItsCause_data();
    void failureNamesItsCause();
    void fileHeldByAnotherProgramIsLeftAlone();
    void pipeOrDeviceIsRefusedAtOnce_data();
    void pipeOrDeviceIsRefusedAtOnce();
};

void TestSafeFileWrite::replacesTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("out.txt");
    QVERIFY(SafeFileWrite::writeAll(path, "first", nullptr));
    // Written in pieces through the device, as the exporters do.
    SafeFileWrite file(path);
    QVERIFY(file.open());
    for (int i = 0; i < 1000; ++i)
        file.device().write(QByteArray::number(i) + '\n');
    QCOMPARE(readFile(path), QByteArray("first"));
    QVERIFY2(file.commit(), qPrintable(file.errorString()));
    QVERIFY(readFile(path).endsWith("998\n999\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"out.txt"});
}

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
        FileSizeLimit full(rlim_t(room + 0));
        written = SafeFileWrite::writeAll(path, QByteArray(size, 'x'), &error);
    }
    QVERIFY(!written);
    // The system's reason, also when the write stopped part-way.
    QCOMPARE(error, QStringLiteral("File too large"));
    QCOMPARE(readFile(path), QByteArray("previous content"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"kept.txt"});
}

void TestSafeFileWrite::unopenableTargetIsRefused()
{
    QTemporaryDir dir;
    QString error;
    QVERIFY(!SafeFileWrite::writeAll(dir.filePath("no/such/folder/out.txt"), "x", &error));
    QVERIFY(!error.isEmpty());
    // A folder is no file to replace.
    QVERIFY(!SafeFileWrite::writeAll(dir.path(), "x", &error));
    QVERIFY(QFileInfo(dir.path()).isDir());
}

// What is in the way of a file, as the user is told it. (Root passes every permission:
// those are checked by hand.)
void TestSafeFileWrite::failureNamesItsCause_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("cause");
    QTest::addColumn<QString>("description"); // %1 the temporary folder
    QTest::newRow("a missing folder") << "no/such/out.xls" << int(FileFailure::Cause::MissingFolder)
                                      << "The folder %1/no/such does not exist.";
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
    QVERIFY(SafeFileWrite::writeAll(dir.filePath("afile.txt"), "x", nullptr));
    QVERIFY(QDir(dir.path()).mkdir("folder"));
    SafeFileWrite file(dir.filePath(name));
    bool written = true;
    {
        FileSizeLimit full(name.startsWith("full") ? 10 : RLIM_INFINITY);
        written = file.open() && file.device().write(QByteArray(100, 'x')) == 100 && file.commit();
    }
    QVERIFY(!written);
    QCOMPARE(int(file.failure().cause()), cause);
    QCOMPARE(file.failure().description(), description.arg(dir.path()));
}

void TestSafeFileWrite::fileHeldByAnotherProgramIsLeftAlone()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("open.doc");
    QVERIFY(SafeFileWrite::writeAll(path, "the document as the other program has it", nullptr));
    {
        FileHeldByAnotherProgram other(path);
        QVERIFY(other.held());
        SafeFileWrite file(path);
        QVERIFY(!file.open());
        QCOMPARE(file.failure().cause(), FileFailure::Cause::InUse);
        QCOMPARE(file.failure().description(),
                 QStringLiteral("The file %1 is in use by another program.").arg(path));
        QCOMPARE(readFile(path), QByteArray("the document as the other program has it"));
    }
    // Once the other program lets go, the file is replaced as usual.
    QVERIFY(SafeFileWrite::writeAll(path, "new", nullptr));
    QCOMPARE(readFile(path), QByteArray("new"));
}

// A named pipe waits for a reader, and a device is no file to replace: both are refused
// before anything is opened, and stay as they were.
void TestSafeFileWrite::pipeOrDeviceIsRefusedAtOnce_data()
{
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
    if (!QFileInfo::exists(path))
        QSKIP("this system has no such device");
    QString error;
    QVERIFY(!SafeFileWrite::writeAll(path, QByteArray(100, 'x'), &error));
    QCOMPARE(error, told.replace("<pipe>", pipe));
    SafeFileWrite file(path);
    QVERIFY(!file.open());
    QCOMPARE(file.failure().cause(), FileFailure::Cause::NotAFile);
    QVERIFY(QFileInfo::exists(path) && !QFileInfo(path).isFile());
    QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList({QFileInfo(path).fileName() + ".*"}),
             QStringList());
}

QTEST_GUILESS_MAIN(TestSafeFileWrite)
#include "tst_safefilewrite.moc"
