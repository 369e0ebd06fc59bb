#include "FileSizeLimit.h"
#include "InstanceLock.h"

#include <QDir>
#include <QLockFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

namespace {

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A text with %1 the lock file and %2 the program folder put in.
QString filled(const QString& text, const QString& lockFile, const QString& folder)
{
    return QString(text)
        .replace(QStringLiteral("%1"), QDir::toNativeSeparators(lockFile))
        .replace(QStringLiteral("%2"), QDir::toNativeSeparators(folder));
}

} // namespace

class TestInstanceLock : public QObject
{
    Q_OBJECT

private slots:
    // What a folder can hold where the lock file goes, and what start-up is told of it.
    void lockFileInTheWay_data()
    {
        QTest::addColumn<QByteArray>("content"); // "<folder>" for a folder of that name
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("refusal");

        const int locked = int(InstanceLock::Outcome::Locked);
        const int refused = int(InstanceLock::Outcome::Refused);
        // A power cut between making the file and writing it, or any text but a lock's.
        QTest::newRow("empty, left behind") << QByteArray() << locked << QString();
        QTest::newRow("not a lock's content") << QByteArray("garbage\n") << locked << QString();
        QTest::newRow("a process of this computer that has ended")
            << QByteArray("999999999\nzapinvoice\n") + QSysInfo::machineHostName().toUtf8() + "\n"
            << locked << QString();
        QTest::newRow("another computer's")
            << QByteArray("4711\nzapinvoice\nback-office\n\n\n") << refused
            << QStringLiteral("The lock file %1 says that the program is running on the computer "
                              "\"back-office\", which uses the same program folder.\n\nIf the "
                              "program is not running there, remove the file %1, then start the "
                              "program again.");
        QTest::newRow("a folder of that name")
            << QByteArray("<folder>") << refused
            << QStringLiteral("The lock file %1 was left behind by a run of the program that did "
                              "not end in order, and it cannot be removed. %1 is a folder, not a "
                              "file.\n\nRemove %1, then start the program again.");
    }
    void lockFileInTheWay()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, outcome);
        QFETCH(QString, refusal);
        QTemporaryDir dir;
        const QString path = InstanceLock::fileNameIn(dir.path());
        if (content == "<folder>")
            QVERIFY(QDir(dir.path()).mkdir(QFileInfo(path).fileName()));
        else
            writeFile(path, content);

        InstanceLock lock(dir.path());
        QCOMPARE(int(lock.acquire()), outcome);
        QCOMPARE(lock.refusal(), filled(refusal, path, dir.path()));
        if (outcome == int(InstanceLock::Outcome::Locked)) {
            // The lock is this instance's now: a second one is refused as running.
            InstanceLock second(dir.path());
            QCOMPARE(second.acquire(), InstanceLock::Outcome::HeldByAnotherInstance);
            QVERIFY(second.refusal().isEmpty());
        }
    }

    void heldLockIsAnotherInstance()
    {
        QTemporaryDir dir;
        QLockFile running(InstanceLock::fileNameIn(dir.path()));
        QVERIFY(running.tryLock(0));
        InstanceLock lock(dir.path());
        QCOMPARE(lock.acquire(), InstanceLock::Outcome::HeldByAnotherInstance);
        // The running instance's lock is left as it was.
        QVERIFY(running.isLocked());
        QVERIFY(QFileInfo(running.fileName()).size() > 0);
    }

    // A lock file that cannot be made at all: the cause, the place and what to do.
    // (Root passes every permission, so the folder's own faults stand in for them here.)
    void lockThatCannotBeMade_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("advice");
        const QString elsewhere =
            QStringLiteral("Start the program from its program folder (the folder that holds Db, "
                           "image and manual), in a place that you can write in.");
        QTest::newRow("the folder is a file") << "program"
                                              << "%2 is a file, not a folder." << elsewhere;
        QTest::newRow("the folder is missing") << "gone/program"
                                               << "The folder %2 does not exist." << elsewhere;
        QTest::newRow("a full disk") << ""
                                     << "There is no room left for %1 on its disk."
                                     << "Make room on that disk, then start the program again.";
    }
    void lockThatCannotBeMade()
    {
        QFETCH(QString, folder);
        QFETCH(QString, cause);
        QFETCH(QString, advice);
        QTemporaryDir dir;
        const QString programFolder = folder.isEmpty() ? dir.path() : dir.filePath(folder);
        if (folder == QLatin1String("program"))
            writeFile(programFolder, "x");
        const QString path = InstanceLock::fileNameIn(programFolder);

        InstanceLock lock(programFolder);
        InstanceLock::Outcome outcome;
        {
            std::optional<FileSizeLimit> full;
            if (folder.isEmpty())
                full.emplace(0);
            outcome = lock.acquire();
        }
        QCOMPARE(outcome, InstanceLock::Outcome::Refused);
        QCOMPARE(lock.refusal(),
                 filled(QStringLiteral("The lock file %1, which keeps the program from running "
                                       "twice, cannot be made. ") +
                            cause + QStringLiteral("\n\n") + advice,
                        path, programFolder));
        // Nothing is left behind.
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(
            QDir(dir.path()).entryList({QStringLiteral(".zapinvoice*")}, QDir::Hidden).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestInstanceLock)
#include "tst_InstanceLock.moc"
