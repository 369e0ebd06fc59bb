#include "FileDialogs.h"
#include "ListedFiles.h"
#include "PosixLocks.h"
#include "QtMessageService.h"
#include "RealFileDialog.h"
#include "ScriptedMessageService.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

class TestFileDialogLocks : public QObject
{
    Q_OBJECT

private slots:
    void dialogsLeaveTheDatabaseLocksAlone();
};

void TestFileDialogLocks::dialogsLeaveTheDatabaseLocksAlone()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Db")));
    const QString folder = dir.filePath(QStringLiteral("Db"));
    QStringList files;
    for (const char* name : {"riVororerOvezod.dat", "dbOptions.pre"}) {
        const QString path = folder + QLatin1Char('/') + QLatin1String(name);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), path);
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("PRAGMA journal_mode=WAL")));
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE t (x)")));
        QVERIFY(q.exec(QStringLiteral("INSERT INTO t VALUES (1)")));
        files << PosixLocks::withJournals({path});
    }
    const PosixLocks::Witnesses witnesses(files);
    QCOMPARE(witnesses.watched(), files);

    // The requests of the program's five file dialogs, as they ask them.
    auto& scripted = ScriptedMessageService::install();
    ShowExportFileDialog(nullptr, QStringLiteral("Invoice"));
    ShowArchiveFileDialog(nullptr, false, QStringLiteral("Archive (Mar 05, 2024)"));
    ShowArchiveFileDialog(nullptr, true, QString());
    ShowCSVFileDialog(nullptr);
    ShowPrintFileDialog(nullptr, folder + QStringLiteral("/print.pdf"));
    QCOMPARE(scripted.log.size(), 5);
    const auto log = scripted.log;
    MessageService::install(nullptr);

    for (const auto& asked : log) {
        const std::unique_ptr<QFileDialog> dialog = QtMessageService::makeFileDialog(asked.file);
        // Every file listed, as "All Files" lists them, in the view that shows their types.
        dialog->setNameFilter(QStringLiteral("All Files (*)"));
        dialog->setViewMode(QFileDialog::Detail);
        dialog->setDirectory(folder);
        dialog->show();
        auto* model = dialog->findChild<QFileSystemModel*>();
        QVERIFY(model);
        const QModelIndex root = model->index(folder);
        QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(root), 6, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(ListedFiles::typed(*model, root), 30000);
        QTest::qWait(100);
        if (asked.file.mode == MessageService::FileMode::Save) {
            // A database's name typed under "All Files": it is told from the name and its
            // place alone, not from a look into the file, and refused.
            dialog->setNameFilter(asked.file.filter);
            dialog->selectNameFilter(QStringLiteral("All Files (*)"));
            auto* nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(nameBox);
            nameBox->setFocus();
            nameBox->setText(QStringLiteral("dbOptions.pre"));
            QString told;
            RealFileDialog::whenShown<QMessageBox>([&told](QMessageBox& box) {
                told = box.text();
                QTest::keyClick(&box, Qt::Key_Escape);
            });
            QTest::keyClick(nameBox, Qt::Key_Return);
            // The export wants an ending that names its format first.
            const QString expected =
                asked.file.endingNamesFormat
                    ? QStringLiteral("\"dbOptions.pre\" has no ending")
                    : folder + QStringLiteral("/dbOptions.pre is a database of the program");
            QVERIFY2(told.startsWith(expected), qPrintable(told));
            QVERIFY(dialog->isVisible());
        }
        dialog->hide();
        QCOMPARE(witnesses.dropped(), QStringList());
    }
}

QTEST_MAIN(TestFileDialogLocks)
#include "tst_FileDialogLocks.moc"
