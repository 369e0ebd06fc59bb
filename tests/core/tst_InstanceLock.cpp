#include "ContenderProcess.h"
#include "FileSizeLimit.h"
#include "InstanceLock.h"
#include "LockText.h"
#include "ReadOnlyFile.h"

#include <QDir>
#include <QLockFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include <sys/stat.h>

using namespace std::chrono_literals;

namespace {

// The file a path names (device and inode); empty when there is none.
QByteArray fileId(const QString& path)
{
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return QByteArray();
    return QByteArray::number(quint64(info.st_dev)) + ':' +
           QByteArray::number(quint64(info.st_ino));
}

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
        // "<folder>" for a folder of that name, "<read-only>" for a file this user may only read
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("refusal");

        const int locked = int(InstanceLock::Outcome::Locked);
        const int refused = int(InstanceLock::Outcome::Refused);
        // A power cut between making the file and writing it, or while writing it.
        QTest::newRow("empty, left behind") << QByteArray() << locked << QString();
        QTest::newRow("zeros, left behind") << QByteArray(64, '\0') << locked << QString();
        // A file of the user's under the lock's name is kept, and the start refused.
        const QString notALock = QStringLiteral(
            "The lock file %1, which keeps the program from running twice, holds something "
            "other than the program's lock: it may be a file of yours that was saved under its "
            "name. It is kept as it is.\n\nMove %1 out of the program folder %2 (keep it where "
            "you need it), then start the program again.");
        QTest::newRow("a text") << QByteArray("garbage\n") << refused << notALock;
        QTest::newRow("an archive saved under its name")
            << QByteArray("SQLite format 3\0", 16) + QByteArray(8192, 'x') << refused << notALock;
        QTest::newRow("a number, then no text")
            << QByteArray("4711\nZap! Invoice\n\x01\x02\x03") << refused << notALock;
        QTest::newRow("a number and the program's name, then lines in Latin-1")
            << QByteArray("42\nZap! Invoice\n") +
                   QStringLiteral("M\u00fcller GmbH\nStra\u00dfe 1\n").toLatin1()
            << refused << notALock;
        QTest::newRow("a file of numbers") << QByteArray("100\n200\n300\n") << refused << notALock;
        // Left by a run under another account.
        QTest::newRow("a file this user may only read")
            << QByteArray("<read-only>") << locked << QString();
        const QByteArray ours = LockText::of(999999999, LockText::Computer::current());
        QTest::newRow("a process of this computer that has ended") << ours << locked << QString();
        QTest::newRow("this computer's, cut inside its machine id")
            << ours.chopped(5) << locked << QString();
        // Written over a longer file by a start that was killed before it cut the file.
        QTest::newRow("this computer's, before zeros")
            << ours + QByteArray(64, '\0') << locked << QString();
        QTest::newRow("this computer's, before the tail of a text cut short")
            << ours + ours.right(9).chopped(1) << locked << QString();
        QTest::newRow("this computer's, before the tail of a lock cut on a lead byte")
            << ours + "\xa4\xc3\xa4\xc3" << locked << QString();
        QTest::newRow("this computer's, before notes") << ours + "Back up on Friday\n"
                                                       << refused << notALock;
        QTest::newRow("another computer's")
            << QByteArray("4711\nZap! Invoice\nback-office\n\n\n") << refused
            << QStringLiteral("The lock file %1 says that the program is running on the computer "
                              "\"back-office\", which uses the same program folder.\n\nIf the "
                              "program is not running there, remove the file %1, then start the "
                              "program again.");
        QTest::newRow("a folder of that name")
            << QByteArray("<folder>") << refused
            << QStringLiteral("The lock file %1, which keeps the program from running twice, "
                              "cannot be made. %1 is a folder, not a file.\n\nMove %1 out of "
                              "the program folder or rename it, then start the program again.");
        // Nothing is written through a link: not into the file it leads to, nor into a new one
        // where it leads nowhere.
        const QString link = QStringLiteral(
            "The lock file %1, which keeps the program from running twice, cannot be used: it is "
            "a link to another file, which the program does not write through.\n\nMove %1 out "
            "of the program folder or remove it, then start the program again.");
        QTest::newRow("a link to a file") << QByteArray("<link>") << refused << link;
        QTest::newRow("a link to nothing") << QByteArray("<dangling link>") << refused << link;
        QTest::newRow("a named pipe")
            << QByteArray("<fifo>") << refused
            << QStringLiteral("The lock file %1, which keeps the program from running twice, "
                              "cannot be used: it is not a file but a pipe, a device or a "
                              "socket.\n\nMove %1 out of the program folder or remove it, then "
                              "start the program again.");
    }
    void lockFileInTheWay()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, outcome);
        QFETCH(QString, refusal);
        QTemporaryDir dir;
        const QString path = InstanceLock::fileNameIn(dir.path());
        // Where a link leads: a file of the user's, or nothing.
        const QString linked = dir.filePath(QStringLiteral("books.txt"));
        const QByteArray books("the user's own text\n");
        std::optional<ReadOnlyFile> readOnly;
        if (content == "<folder>") {
            QVERIFY(QDir(dir.path()).mkdir(QFileInfo(path).fileName()));
        } else if (content == "<link>" || content == "<dangling link>") {
            if (content == "<link>")
                writeFile(linked, books);
            QVERIFY(QFile::link(linked, path));
        } else if (content == "<fifo>") {
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        } else if (content == "<read-only>") {
            writeFile(path, QByteArray());
            readOnly.emplace(path);
            if (!readOnly->isReadOnly())
                QSKIP("the file system lets this user write a read-only file");
        } else {
            writeFile(path, content);
        }

        {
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
        // What was in the way is left as it was, and so is whatever a link leads to, also
        // after the refused instance has ended.
        if (outcome == int(InstanceLock::Outcome::Refused)) {
            const QFileInfo left(path);
            QCOMPARE(left.isDir(), content == "<folder>");
            QCOMPARE(left.isSymLink(), content.endsWith("link>"));
        }
        if (content == "<link>") {
            QFile file(linked);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), books);
        }
        QCOMPARE(QFileInfo::exists(linked), content == "<link>");
        if (outcome == int(InstanceLock::Outcome::Refused) && !content.startsWith('<')) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), content);
        }
    }

    // What a start on the computer "vm" makes of what it finds in the lock file that it has
    // locked, and what it tells when it is refused.
    void whatALockTextSays_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("ourMachine"); // this computer's machine id
        QTest::addColumn<int>("holder");
        QTest::addColumn<QString>("refusal"); // %1 the lock file, %2 the program folder

        const QByteArray machine("3d1219c7c4c5404aaa1f6d2a48adfda4");
        const QByteArray otherMachine("9f0e6b5d1c2a43e7b8d4f6a1c3e5b7d9");
        const auto lock = [](const QByteArray& host, const QByteArray& id) {
            return QByteArray("4711\nZap! Invoice\n") + host + '\n' + id + '\n';
        };
        const int none = int(LockText::Holder::None);
        const int notALock = int(LockText::Holder::NotALock);
        const QString notALockText = QStringLiteral(
            "The lock file %1, which keeps the program from running twice, holds something "
            "other than the program's lock: it may be a file of yours that was saved under its "
            "name. It is kept as it is.\n\nMove %1 out of the program folder %2 (keep it where "
            "you need it), then start the program again.");
        const QString elsewhere = QStringLiteral(
            "The lock file %1 says that the program is running on the computer \"back-office\", "
            "which uses the same program folder.\n\nIf the program is not running there, remove "
            "the file %1, then start the program again.");
        const QString sameName = QStringLiteral(
            "The lock file %1 was written by the program on a computer named \"vm\", as this one "
            "is, but with another machine id: another computer of that name that uses the same "
            "program folder (a copy of this computer's system), or this computer before its "
            "system was installed anew.\n\nIf the program is not running on another computer "
            "named \"vm\", remove the file %1, then start the program again.");
        const QString cutElsewhere = QStringLiteral(
            "The lock file %1 holds the beginning of a lock of %3, which uses the same program "
            "folder: the program may be starting there, or that computer stopped while the "
            "program was starting.\n\nIf the program is not running on that computer, remove the "
            "file %1, then start the program again.");

        QTest::newRow("nothing") << QByteArray() << machine << none << QString();
        QTest::newRow("zeros") << QByteArray(64, '\0') << machine << none << QString();
        QTest::newRow("this computer's") << lock("vm", machine) << machine << none << QString();
        QTest::newRow("this computer's under its former name")
            << lock("old-name", machine) << machine << none << QString();
        QTest::newRow("this computer's, written where no machine id was kept")
            << lock("vm", "") << machine << none << QString();
        QTest::newRow("this host's, read where no machine id is kept")
            << lock("vm", otherMachine) << QByteArray() << none << QString();
        // What a kill between writing the text over a longer file and cutting the file leaves.
        QTest::newRow("this computer's, before zeros")
            << lock("vm", machine) + QByteArray(40, '\0') << machine << none << QString();
        QTest::newRow("this computer's, before the tail of a text cut short")
            << lock("vm", machine) + "6a48adfda4\n3d1219" << machine << none << QString();
        QTest::newRow("this computer's, before the tail of a text cut short, then zeros")
            << lock("vm", machine) + "48adfda4\n3d" + QByteArray(40, '\0') << machine << none
            << QString();
        // The earlier one may have been cut short itself, inside a character of a host name
        // too, and its tail may begin at any byte of it.
        QTest::newRow("this computer's, before a tail cut on the lead byte of a character")
            << lock("vm", machine) + "\xc3\xa4\xc3\xa4\xc3" << machine << none << QString();
        QTest::newRow("this computer's, before a tail that begins and ends inside characters")
            << lock("vm", machine) + "\xa4\xc3\xa4-\xe2\x82" << machine << none << QString();
        QTest::newRow("this computer's, before a tail inside one character")
            << lock("vm", machine) + "\x9f\x98" << machine << none << QString();
        QTest::newRow("this computer's, before a tail that begins on a line end")
            << lock("vm", machine) + '\n' + otherMachine + '\n'
            << machine << none << QString();
        QTest::newRow("this computer's, before a tail cut after a line end")
            << lock("vm", machine) + "\xa4\xc3\xa4-Nord\n"
            << machine << none << QString();
        QTest::newRow("this computer's, before the end of a lock with no machine id")
            << lock("vm", machine) + "Nord\n\n"
            << machine << none << QString();
        QTest::newRow("this computer's under its former name, before zeros")
            << lock("old-name", machine) + QByteArray(40, '\0') << machine << none << QString();
        // Under another name, the machine id tells this computer only when it is whole.
        QTest::newRow("this computer's under its former name, cut before its last line end")
            << lock("old-name", machine).chopped(1) << machine << none << QString();
        QTest::newRow("this computer's, cut short, then zeros")
            << lock("vm", machine).left(30) + QByteArray(40, '\0') << machine << none << QString();

        QTest::newRow("another computer's") << lock("back-office", otherMachine) << machine
                                            << int(LockText::Holder::AnotherComputer) << elsewhere;
        QTest::newRow("another computer's, without a machine id")
            << lock("back-office", "") << machine << int(LockText::Holder::AnotherComputer)
            << elsewhere;
        QTest::newRow("another computer's, before the tail of a longer one")
            << lock("back-office", otherMachine) + "office\n" + otherMachine + '\n'
            << machine << int(LockText::Holder::AnotherComputer) << elsewhere;
        QTest::newRow("another computer's, before zeros")
            << lock("back-office", otherMachine) + QByteArray(40, '\0') << machine
            << int(LockText::Holder::AnotherComputer) << elsewhere;
        // A reinstalled system or a copy of it: this computer's name, and another machine id.
        QTest::newRow("this host's name, another machine id")
            << lock("vm", otherMachine) << machine << int(LockText::Holder::SameHostName)
            << sameName;
        QTest::newRow("this host's name, another machine id, cut short")
            << lock("vm", otherMachine).left(25) << machine << int(LockText::Holder::SameHostName)
            << sameName;
        QTest::newRow("cut inside another computer's name")
            << QByteArray("4711\nZap! Invoice\nback-off") << machine
            << int(LockText::Holder::CutElsewhere)
            << QString(cutElsewhere)
                   .replace(QStringLiteral("%3"),
                            QStringLiteral("a computer whose name begins with \"back-off\""));
        QTest::newRow("cut inside a character of another computer's name")
            << QByteArray("4711\nZap! Invoice\nB\xc3\xbcro-\xc3") << machine
            << int(LockText::Holder::CutElsewhere)
            << QString(cutElsewhere)
                   .replace(QStringLiteral("%3"),
                            QStringLiteral("a computer whose name begins with \"B\u00fcro-\""));
        QTest::newRow("cut after another computer's name")
            << QByteArray("4711\nZap! Invoice\nback-office\n9f0e") << machine
            << int(LockText::Holder::CutElsewhere)
            << QString(cutElsewhere)
                   .replace(QStringLiteral("%3"), QStringLiteral("the computer \"back-office\""));
        QTest::newRow("cut inside this computer's machine id, under another name")
            << lock("old-name", machine).chopped(5) << machine
            << int(LockText::Holder::CutElsewhere)
            << QString(cutElsewhere)
                   .replace(QStringLiteral("%3"), QStringLiteral("the computer \"old-name\""));

        // A file of the user's: the lines are not UTF-8, or not a lock's.
        QTest::newRow("this computer's, before lines in Latin-1")
            << lock("vm", machine) + QStringLiteral("M\u00fcller GmbH, Stra\u00dfe 1\n").toLatin1()
            << machine << notALock << notALockText;
        // After a whole lock, only what an earlier, longer one can have left there.
        QTest::newRow("this computer's, before notes")
            << lock("vm", machine) + "Called the bank.\nBack up Db on Friday!\n"
            << machine << notALock << notALockText;
        QTest::newRow("this computer's, before a line of notes")
            << lock("vm", machine) + "Back up on Friday\n"
            << machine << notALock << notALockText;
        QTest::newRow("another computer's, before notes")
            << lock("back-office", otherMachine) + "The till is in back-office\n"
            << machine << notALock << notALockText;
        QTest::newRow("this computer's, twice")
            << lock("vm", machine) + lock("vm", machine) << machine << notALock << notALockText;
        QTest::newRow("this computer's, before more line ends than a lock's end has")
            << lock("vm", machine) + "office\n\n\n"
            << machine << notALock << notALockText;
        QTest::newRow("this computer's, before a machine id of another length")
            << lock("vm", machine) + "office\n" + machine + "ab\n"
            << machine << notALock << notALockText;
        QTest::newRow("this computer's, before a cut character inside the tail")
            << lock("vm", machine) + "Lager-\xc3-Nord\n" + otherMachine + '\n'
            << machine << notALock << notALockText;
        QTest::newRow("this computer's, before a cut character at a line end")
            << lock("vm", machine) + "Lager-\xc3\n" + otherMachine + '\n'
            << machine << notALock << notALockText;
        QTest::newRow("a number, then lines in UTF-8")
            << QStringLiteral("42\nM\u00fcller GmbH, Stra\u00dfe 1\n").toUtf8() << machine
            << notALock << notALockText;
        QTest::newRow("a lock's lines with a host in Latin-1")
            << lock("B\xfcro", otherMachine) << machine << notALock << notALockText;
        QTest::newRow("a file of numbers")
            << QByteArray("100\n200\n300\n") << machine << notALock << notALockText;
        QTest::newRow("a number with no line end, then nothing else")
            << QByteArray("0") << machine << notALock << notALockText;
        QTest::newRow("another program's name, cut short")
            << QByteArray("4711\nZapp") << machine << notALock << notALockText;
        QTest::newRow("lines that end as Windows ends them")
            << QByteArray("4711\r\nZap! Invoice\r\nvm\r\n") << machine << notALock << notALockText;
        QTest::newRow("this computer's, before bytes that are no text")
            << lock("vm", machine) + "\xff\xfe\n"
            << machine << notALock << notALockText;
        QTest::newRow("longer than a lock")
            << lock("vm", machine) + QByteArray(LockText::kLongest, 'x') + '\n'
            << machine << notALock << notALockText;
    }
    void whatALockTextSays()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, ourMachine);
        QFETCH(int, holder);
        QFETCH(QString, refusal);
        const LockText::Reading reading = LockText::read(text, {"vm", ourMachine});
        QCOMPARE(int(reading.holder), holder);
        const QString file = QStringLiteral("/shop/.zapinvoice.lock");
        QCOMPARE(LockText::refusal(reading, file, QStringLiteral("/shop")),
                 filled(refusal, file, QStringLiteral("/shop")));
    }

    // A text cut anywhere (a power cut while it was written) is this computer's left-over lock
    // as long as what is there matches this computer; from the first byte of another
    // computer's name on, it is the beginning of another computer's lock, and so is this
    // computer's under a former name until its machine id is whole.
    void everyCutOfALockIsToldByWhereItParts()
    {
        // Names of two bytes to a character, so that cuts fall inside characters too.
        const LockText::Computer here{"B\xc3\xbcro-Kasse", "3d1219c7c4c5404aaa1f6d2a48adfda4"};
        const LockText::Computer other{"B\xc3\xbcro-Lager", "9f0e6b5d1c2a43e7b8d4f6a1c3e5b7d9"};
        const LockText::Computer renamed{"B\xc3\xbcro-Alt", here.machineId};
        const QByteArray ours = LockText::of(4711, here);
        for (qsizetype length = 1; length < ours.size(); ++length) {
            QCOMPARE(LockText::read(ours.left(length), here).holder, LockText::Holder::None);
            // Where this computer keeps no machine id, its host decides.
            QCOMPARE(LockText::read(ours.left(length), {here.host, {}}).holder,
                     LockText::Holder::None);
        }
        for (const LockText::Computer& writer : {other, renamed}) {
            const QByteArray theirs = LockText::of(4711, writer);
            qsizetype parting = 0;
            while (ours.at(parting) == theirs.at(parting))
                ++parting;
            // Where the machine id is whole, only the last line end is missing.
            const qsizetype whole = theirs.size() - 1;
            for (qsizetype length = 1; length < theirs.size(); ++length) {
                const bool ourMachine = length == whole && writer.machineId == here.machineId;
                QCOMPARE(LockText::read(theirs.left(length), here).holder,
                         length <= parting || ourMachine ? LockText::Holder::None
                                                         : LockText::Holder::CutElsewhere);
            }
        }
        QCOMPARE(LockText::read(LockText::of(4711, other), here).holder,
                 LockText::Holder::AnotherComputer);
        QCOMPARE(LockText::read(LockText::of(4711, renamed), here).holder, LockText::Holder::None);
    }

    // A kill between writing a text over a longer one and cutting the file to its length
    // leaves the end of the longer one after it, which may begin at any byte of it: inside a
    // character, on a line end. Where a power cut had stopped the longer one, its end stops at
    // any byte as well.
    void aLockBeforeTheTailOfALongerOneIsThisComputersLeftOver()
    {
        const LockText::Computer here{"vm", "3d1219c7c4c5404aaa1f6d2a48adfda4"};
        bool insideACharacter = false;
        bool onALineEnd = false;
        bool insideTheProgramName = false;
        for (const LockText::Computer& writer : {here, {here.host, {}}}) {
            for (const qint64 pid : {7, 42, 4711, 4194304}) {
                const QByteArray text = LockText::of(pid, writer);
                for (int letters = 0; letters <= 30; ++letters) {
                    const QByteArray earlier =
                        LockText::of(4194303, {"Lager-" + QByteArray("\xc3\xa4").repeated(letters),
                                               here.machineId});
                    if (earlier.size() <= text.size())
                        continue;
                    const char first = earlier.at(text.size());
                    insideACharacter = insideACharacter || (uchar(first) & 0xc0) == 0x80;
                    onALineEnd = onALineEnd || first == '\n';
                    insideTheProgramName =
                        insideTheProgramName || text.size() < earlier.indexOf("\nLager");
                    for (qsizetype cut = text.size() + 1; cut <= earlier.size(); ++cut) {
                        const QByteArray left =
                            text + earlier.sliced(text.size(), cut - text.size());
                        QVERIFY2(LockText::read(left, writer).holder == LockText::Holder::None,
                                 left.toPercentEncoding().constData());
                    }
                }
            }
        }
        QVERIFY(insideACharacter && onALineEnd && insideTheProgramName);
    }

    // A machine id file that holds no id gives the computer none: its lock keeps the four
    // lines of one, and a start on that computer takes the lock left by an ended instance.
    void aMachineIdFileWithoutAnIdHoldsNone_data()
    {
        QTest::addColumn<QByteArray>("idRead");
        QTest::addColumn<QByteArray>("machineId");
        QTest::newRow("an id") << QByteArray("3d1219c7c4c5404aaa1f6d2a48adfda4")
                               << QByteArray("3d1219c7c4c5404aaa1f6d2a48adfda4");
        QTest::newRow("before the first boot is done")
            << QByteArray("uninitialized\n") << QByteArray();
        QTest::newRow("an empty file") << QByteArray() << QByteArray();
    }
    void aMachineIdFileWithoutAnIdHoldsNone()
    {
        QFETCH(QByteArray, idRead);
        QFETCH(QByteArray, machineId);
        const LockText::Computer here = LockText::Computer::named("vm", idRead);
        QCOMPARE(here.machineId, machineId);
        const QByteArray text = LockText::of(4711, here);
        QCOMPARE(text.count('\n'), 4);
        QCOMPARE(LockText::read(text, here).holder, LockText::Holder::None);
    }

    // Something written over the file while the instance runs (a copy, an export) is not
    // emptied when the instance ends: the next start refuses it and keeps it.
    void aFileWrittenOverTheLockIsKept()
    {
        QTemporaryDir dir;
        const QString path = InstanceLock::fileNameIn(dir.path());
        const QByteArray books("the books, saved here by mistake");
        {
            InstanceLock running(dir.path());
            QCOMPARE(running.acquire(), InstanceLock::Outcome::Locked);
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(file.write(books), books.size());
        }
        InstanceLock next(dir.path());
        QCOMPARE(next.acquire(), InstanceLock::Outcome::Refused);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), books);
    }

    // The file stays when its instance ends, empty, and is taken by the next start.
    void anInstanceThatEndsInOrderLeavesAnEmptyFile()
    {
        QTemporaryDir dir;
        const QString path = InstanceLock::fileNameIn(dir.path());
        {
            InstanceLock first(dir.path());
            QCOMPARE(first.acquire(), InstanceLock::Outcome::Locked);
            QVERIFY(QFileInfo(path).size() > 0);
        }
        QCOMPARE(QFileInfo(path).size(), 0);
        InstanceLock next(dir.path());
        QCOMPARE(next.acquire(), InstanceLock::Outcome::Locked);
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
        // Nothing is left behind but, where the file could be made, an empty one that no
        // instance holds.
        QCOMPARE(QFileInfo(path).size(), 0);
        InstanceLock next(programFolder);
        QCOMPARE(next.acquire(),
                 folder.isEmpty() ? InstanceLock::Outcome::Locked : InstanceLock::Outcome::Refused);
    }

    // Starts at the same moment, over each kind of lock file that a start can meet: one
    // instance runs, every other one is told that the program runs already. The contenders
    // are processes of their own, which all take the lock on a fresh folder at one moment of
    // the steady clock, each a little before or after it (rather than as each wakes up to the
    // request, which on a busy machine spreads them over milliseconds); one of them is held
    // still at some point around that moment until the others have answered.
    void startsAtTheSameMomentLeaveOneRunning_data()
    {
        QTest::addColumn<QByteArray>("leftOver"); // "<killed>": the file of a killed holder
        QTest::newRow("no lock file") << QByteArray();
        QTest::newRow("empty, a power cut") << QByteArray("");
        QTest::newRow("zeros, a power cut") << QByteArray(64, '\0');
        QTest::newRow("a killed instance's") << QByteArray("<killed>");
    }
    void startsAtTheSameMomentLeaveOneRunning()
    {
        QFETCH(QByteArray, leftOver);
        // Every contest meets the steps of taking the lock in some other order.
        constexpr int kTrials = 25;
        constexpr int kContenders = 4;
        std::vector<std::unique_ptr<Contender>> contenders;
        for (int i = 0; i < kContenders; ++i) {
            contenders.push_back(std::make_unique<Contender>());
            QVERIFY(contenders.back()->ready());
        }
        // One folder serves every contest: on a busy disk, making and removing a folder waits
        // for it, while a file without content does not.
        QTemporaryDir dir;
        const QString path = InstanceLock::fileNameIn(dir.path());
        for (int trial = 0; trial < kTrials; ++trial) {
            // Made anew, not emptied and written over, which on ext4 would send it to the busy
            // disk at the next close.
            QVERIFY(!QFileInfo::exists(path) || QFile::remove(path));
            if (leftOver == "<killed>") {
                Contender holder;
                QVERIFY(holder.ready());
                holder.start(dir.path());
                QCOMPARE(holder.outcome(), QByteArray("locked"));
                holder.kill();
                QVERIFY(QFileInfo(path).size() > 0);
            } else if (!leftOver.isNull()) {
                writeFile(path, leftOver);
            }
            const QByteArray leftFile = fileId(path);
            const auto moment = std::chrono::steady_clock::now() + 5ms;
            for (const auto& contender : contenders)
                contender->startAt(moment, dir.path());
            Contender& held = *contenders.at(size_t(trial % kContenders));
            const auto until =
                moment + std::chrono::microseconds(QRandomGenerator::global()->bounded(300));
            std::this_thread::sleep_until(moment - 300us);
            while (std::chrono::steady_clock::now() < until) {
            }
            held.freeze();
            QStringList got;
            for (const auto& contender : contenders) {
                if (contender.get() != &held)
                    got << QString::fromUtf8(contender->outcome());
            }
            held.thaw();
            got << QString::fromUtf8(held.outcome());
            QVERIFY2(got.count(QStringLiteral("locked")) == 1 &&
                         got.count(QStringLiteral("running")) == kContenders - 1,
                     qPrintable(QStringLiteral("trial %1: %2").arg(trial).arg(got.join(", "))));
            // The lock was taken on the file that was there: no start removed it.
            if (!leftFile.isEmpty())
                QCOMPARE(fileId(path), leftFile);
            for (const auto& contender : contenders)
                QVERIFY(contender->end());
        }
    }
};

QTEST_GUILESS_MAIN(TestInstanceLock)
#include "tst_InstanceLock.moc"
