#include "DataTestDatabases.h"
#include "PictureFile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QtTest>

#include <sys/stat.h>

// Pictures are read by their content, and the program's open databases are never read as
// pictures: closing such a file again would drop SQLite's locks on it. Nor is a pipe opened.
class TestPictureFile : public QObject
{
    Q_OBJECT

private slots:
    void readsPicturesAndRefusesTheBooks()
    {
        DataTestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));

        // A PNG named as a bitmap is still read.
        const QString picture = QDir(db.programFolder()).filePath(QStringLiteral("logo.bmp"));
        QImage drawn(4, 3, QImage::Format_RGB32);
        drawn.fill(Qt::red);
        QVERIFY(drawn.save(picture, "PNG"));
        QString error;
        QCOMPARE(ReadPictureFile(picture, &error).size(), QSize(4, 3));
        QVERIFY(error.isEmpty());

        const QString text = QDir(db.programFolder()).filePath(QStringLiteral("notes.gif"));
        QFile file(text);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write("no picture") > 0);
        file.close();
        QVERIFY(ReadPictureFile(text, &error).isNull());
        QVERIFY2(error.startsWith(QStringLiteral("The file \"%1\" holds no picture")
                                      .arg(QDir::toNativeSeparators(text))),
                 qPrintable(error));

        // Nothing waits for another program to write into a pipe.
        const QString pipe = QDir(db.programFolder()).filePath(QStringLiteral("logo.png"));
        QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
        QVERIFY(ReadPictureFile(pipe, &error).isNull());
        QCOMPARE(error, QStringLiteral("%1 is a named pipe, not a file.  Please choose a file.")
                            .arg(QDir::toNativeSeparators(pipe)));

        for (const QString& books : {db.main().databaseName(), db.options().databaseName()}) {
            QVERIFY(ReadPictureFile(books, &error).isNull());
            QCOMPARE(error, QStringLiteral("The file \"%1\" is a database that the program works "
                                           "with, not a picture.")
                                .arg(QDir::toNativeSeparators(books)));
        }
    }
};

QTEST_GUILESS_MAIN(TestPictureFile)
#include "tst_PictureFile.moc"
