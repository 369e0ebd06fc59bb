#include "ImportErrorLog.h"
#include "OptionsCompanyLogo.h"

#include <QFileInfo>
#include <QImage>
#include <QtTest>

#include <functional>

using Writer = std::function<bool(const QString& path, QString* error)>;
Q_DECLARE_METATYPE(Writer)

// The files that the settings dialog and the import write: a write that the disk
// refuses is reported in the system's words.
class TestFileWriteFailures : public QObject
{
    Q_OBJECT

private slots:
    void fullDiskIsNamed_data()
    {
        QTest::addColumn<Writer>("write");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("company logo") << Writer([](const QString& path, QString* error) {
            QImage picture(300, 200, QImage::Format_RGB32);
            picture.fill(Qt::red);
            return OptionsCompanyLogo::save(picture, path, error);
        }) << "The company logo cannot be written to \"/dev/full\" (";
        QTest::newRow("import error log") << Writer([](const QString& path, QString* error) {
            return ImportErrorLog::write(path, {ImportErrorLog::rule(), QStringLiteral("a,b")},
                                         error);
        }) << "";
    }
    void fullDiskIsNamed()
    {
        QFETCH(Writer, write);
        QFETCH(QString, prefix);
        const QString full = QStringLiteral("/dev/full");
        if (!QFileInfo::exists(full))
            QSKIP("this system has no /dev/full");
        QString error;
        QVERIFY(!write(full, &error));
        QVERIFY2(error.startsWith(prefix) && error.contains("No space left on device"),
                 qPrintable(error));
    }
};

QTEST_MAIN(TestFileWriteFailures)
#include "tst_FileWriteFailures.moc"
