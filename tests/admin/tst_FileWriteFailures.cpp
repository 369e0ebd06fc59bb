#include "CompanyLogo.h"
#include "FileSizeLimit.h"
#include "ImportErrorLog.h"
#include "ProgramState.h"
#include "SafeFileWrite.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using Writer = std::function<bool(const QString& path, QString* error)>;
Q_DECLARE_METATYPE(Writer)

namespace {

// The two writers, and how each begins its message about a file (%1).
void addWriters()
{
    QTest::addColumn<Writer>("write");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("company logo") << Writer([](const QString& path, QString* error) {
        QImage picture(300, 200, QImage::Format_RGB32);
        picture.fill(Qt::red);
        return CompanyLogo::save(picture, path, error);
    }) << "The company logo cannot be written to \"%1\" (";
    QTest::newRow("import error log") << Writer([](const QString& path, QString* error) {
        return ImportErrorLog::write(path, {ImportErrorLog::rule(), QStringLiteral("a,b")}, error);
    }) << "";
}

} // namespace

// The files that the settings dialog and the import write, the company logo and the import
// error log.
class TestFileWriteFailures : public QObject
{
    Q_OBJECT

private slots:
    // A write that the disk refuses is reported in the system's words, and the file before
    // stays.
    void fullDiskIsNamed_data() { addWriters(); }
    void fullDiskIsNamed()
    {
        QFETCH(Writer, write);
        QFETCH(QString, prefix);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kept"));
        QVERIFY(SafeFileWrite::writeAll(path, "before", nullptr));
        QString error;
        bool written = true;
        {
            FileSizeLimit full(10);
            written = write(path, &error);
        }
        QVERIFY(!written);
        QVERIFY2(error.startsWith(prefix.arg(path)) && error.contains("File too large"),
                 qPrintable(error));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("before"));
    }

    // Their names in the program folder may be links: one that leads to the books (or any
    // other file the program keeps, made or not) is not written through, and the file it leads
    // to stays as it was.
    void linkToAnotherOwnFileIsNotWrittenThrough_data() { addWriters(); }
    void linkToAnotherOwnFileIsNotWrittenThrough()
    {
        QFETCH(Writer, write);
        QFETCH(QString, prefix);
        QTemporaryDir dir;
        ProgramState::setApplicationFolder(dir.path());
        const QString books = dir.filePath(QStringLiteral("Db/riVororerOvezod.dat"));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Db")));
        QVERIFY(SafeFileWrite::writeAll(books, "the books", nullptr));
        const QString link = dir.filePath(QStringLiteral("link"));
        QVERIFY(QFile::link(books, link));
        QString error;
        QVERIFY(!write(link, &error));
        QCOMPARE(error, prefix.arg(link) +
                            QStringLiteral("%1 is a link.  %2 is a database of the program, kept "
                                           "in the program folder %3.  Please remove the link %1.")
                                .arg(link, books, dir.path()) +
                            (prefix.isEmpty() ? "" : ")."));
        QFile file(books);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("the books"));
        QVERIFY(QFileInfo(link).isSymLink());

        // Through a second link to the import error log of another program folder, which is
        // not there yet: the write would make it.
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("other")));
        QVERIFY(SafeFileWrite::writeAll(dir.filePath(QStringLiteral("other/.zapinvoice.lock")),
                                        "42\n", nullptr));
        const QString log = dir.filePath(QStringLiteral("other/errorlog.txt"));
        const QString toLog = dir.filePath(QStringLiteral("to-log"));
        QVERIFY(QFile::link(log, toLog));
        const QString chain = dir.filePath(QStringLiteral("chain"));
        QVERIFY(QFile::link(QStringLiteral("to-log"), chain));
        QVERIFY(!write(chain, &error));
        QCOMPARE(error,
                 prefix.arg(chain) +
                     QStringLiteral("%1 is a link.  %2 (a link to %3) is the import error log "
                                    "of the program folder %4, which the program writes "
                                    "anew after an import.  Please remove the link %1.")
                         .arg(chain, toLog, log, dir.filePath(QStringLiteral("other"))) +
                     (prefix.isEmpty() ? "" : ")."));
        QVERIFY(!QFileInfo::exists(log));
        QVERIFY(QFileInfo(chain).isSymLink());
    }
};

QTEST_MAIN(TestFileWriteFailures)
#include "tst_FileWriteFailures.moc"
