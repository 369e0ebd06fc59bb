#include "FileDialogs.h"
#include "ProgramState.h"
#include "RealFileDialog.h"
#include "ScriptedMessageService.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using Mode = MessageService::FileMode;

namespace {

// A window manager that gives the activation to a window of its own choosing whenever a box or
// dialog of the program closes.
class WindowManagerChoosing : public QObject
{
public:
    explicit WindowManagerChoosing(QWidget& choice) : m_choice(choice)
    {
        qApp->installEventFilter(this);
    }

    int chose = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && qobject_cast<QDialog*>(watched)) {
            ++chose;
            m_choice.activateWindow();
        }
        return false;
    }

private:
    QWidget& m_choice;
};

} // namespace

class TestFileDialogs : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { MessageService::install(nullptr); }

    void dialogs_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("defaultName");
        QTest::addColumn<bool>("overwritePrompt");
        QTest::newRow("export") << 0 << int(Mode::Save)
                                << QStringLiteral("Export data in other format")
                                << QStringLiteral(
                                       "Adobe PDF Files (*.pdf);;Microsoft Word (*.doc);;"
                                       "Word document (*.docx);;Microsoft Excel (*.xls);;"
                                       "Excel workbook (*.xlsx);;Rich Text (*.rtf);;All Files (*)")
                                << QStringLiteral("Invoice INV0001") << true;
        QTest::newRow("archive, save")
            << 1 << int(Mode::Save) << QStringLiteral("Save an Archived Invoice and Quotation file")
            << QStringLiteral("Archive Database File (*.dat);;All Files (*)")
            << QStringLiteral("Archive (Mar 05, 2024)") << true;
        QTest::newRow("archive, open")
            << 2 << int(Mode::Open) << QStringLiteral("Open an archived Invoice and Quotation file")
            << QStringLiteral("Archive Database File (*.dat);;All Files (*)") << QString() << false;
        QTest::newRow("csv") << 3 << int(Mode::Open)
                             << QStringLiteral("Import Data from a CSV (comma delimited) file")
                             << QStringLiteral("CSV (Comma delimited) (*.csv)") << QString()
                             << false;
    }
    void dialogs()
    {
        QFETCH(int, which);
        QFETCH(int, mode);
        QFETCH(QString, title);
        QFETCH(QString, filter);
        QFETCH(QString, defaultName);
        QFETCH(bool, overwritePrompt);
        auto& messages = ScriptedMessageService::install();
        messages.fileAnswers << QStringLiteral("/tmp/chosen.file");
        QWidget parent;
        auto ask = [&] {
            switch (which) {
            case 0:
                return ShowExportFileDialog(&parent, defaultName);
            case 1:
                return ShowArchiveFileDialog(&parent, false, defaultName);
            case 2:
                return ShowArchiveFileDialog(&parent, true, QStringLiteral("ignored in open mode"));
            default:
                return ShowCSVFileDialog(&parent);
            }
        };
        QCOMPARE(ask(), QStringLiteral("/tmp/chosen.file"));
        QCOMPARE(ask(), QString()); // cancelled
        QCOMPARE(messages.log.size(), 2);
        const auto& r = messages.log.first().file;
        QCOMPARE(int(r.mode), mode);
        QCOMPARE(r.title, title);
        QCOMPARE(r.filter, filter);
        QCOMPARE(r.overwritePrompt, overwritePrompt);
        QCOMPARE(r.parent, &parent);
        if (which != 2)
            QCOMPARE(r.defaultName, defaultName);
        QCOMPARE(messages.log.first().title, title);
    }

    // An ID offered as the name of the export file keeps only what a file name can hold.
    void exportOffersAnIdAsAFileName_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("offered");
        QTest::newRow("numbering with slashes") << "INV/2026/001"
                                                << "INV-2026-001";
        QTest::newRow("every character a name cannot hold") << "a/b\\c:d*e?f\"g<h>i|j"
                                                            << "a-b-c-d-e-f-g-h-i-j";
        QTest::newRow("a line break and a tab") << "Q\n1\t2"
                                                << "Q-1-2";
        QTest::newRow("an absolute path is no folder to go to") << "/etc/passwd"
                                                                << "-etc-passwd";
        QTest::newRow("blanks, dots and letters stay") << "Ölçü No. 7"
                                                       << "Ölçü No. 7";
    }
    void exportOffersAnIdAsAFileName()
    {
        QFETCH(QString, id);
        QFETCH(QString, offered);
        auto& messages = ScriptedMessageService::install();
        QCOMPARE(ShowExportFileDialog(nullptr, id), QString());
        QCOMPARE(messages.log.size(), 1);
        QCOMPARE(messages.log.first().file.defaultName, offered);
    }

    // In the real dialog: a name that does not end in the ending of one of the types gets the
    // chosen type's, so that the ending says what the file holds and the same filter lists it
    // again; one that ends in another type's ending is written in that type.
    void savedNameGetsTheChosenTypesEnding_data()
    {
        QTest::addColumn<bool>("archive");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<QString>("filter"); // "": the one the dialog starts on
        QTest::addColumn<QString>("typed");  // null: the name offered
        QTest::addColumn<QString>("written");
        const QString excel = QStringLiteral("Excel workbook (*.xlsx)");
        const QString datFiles = QStringLiteral("Archive Database File (*.dat)");
        const QString allFiles = QStringLiteral("All Files (*)");
        QTest::newRow("no ending, Excel") << false << "" << excel << "test-xlsx"
                                          << "test-xlsx.xlsx";
        QTest::newRow("an ending of one's own") << false << "" << excel << "a.pdf"
                                                << "a.pdf";
        QTest::newRow("an ending in capitals") << false << ""
                                               << "Rich Text (*.rtf)"
                                               << "Letter.RTF"
                                               << "Letter.RTF";
        QTest::newRow("All Files adds none") << false << "" << allFiles << "x.rtf"
                                             << "x.rtf";
        QTest::newRow("the ending of another type chooses it") << false << ""
                                                               << ""
                                                               << "inv1001.rtf"
                                                               << "inv1001.rtf";
        QTest::newRow("an ending that no type names gets the type's") << false << ""
                                                                      << ""
                                                                      << "slist.csv"
                                                                      << "slist.csv.pdf";
        QTest::newRow("a dotted name gets the type's") << false << ""
                                                       << ""
                                                       << "Quote J.Doe"
                                                       << "Quote J.Doe.pdf";
        QTest::newRow("dots that make no ending") << false << ""
                                                  << "Word document (*.docx)"
                                                  << "Ölçü No. 7"
                                                  << "Ölçü No. 7.docx";
        QTest::newRow("a final dot") << false << "" << excel << "test."
                                     << "test.xlsx";
        QTest::newRow("an ID offered, first type") << false << "INV/2026/001"
                                                   << "" << QString() << "INV-2026-001.pdf";
        QTest::newRow("an ID offered, another type chosen")
            << false << "INV/2026/001"
            << "Microsoft Excel (*.xls)" << QString() << "INV-2026-001.xls";
        QTest::newRow("an ID offered, All Files chosen")
            << false << "INV/2026/001" << allFiles << QString() << "INV-2026-001.pdf";
        QTest::newRow("archive as offered") << true << "Archive (Dec 13, 2026)"
                                            << "" << QString() << "Archive (Dec 13, 2026).dat";
        QTest::newRow("archive typed without ending")
            << true << "Archive (Dec 13, 2026)" << datFiles << "Archive (Dec 13, 2026)"
            << "Archive (Dec 13, 2026).dat";
        QTest::newRow("archive, the ending its filter names") << true << "Archive (Dec 13, 2026)"
                                                              << ""
                                                              << "old.dat"
                                                              << "old.dat";
        QTest::newRow("archive, All Files")
            << true << "Archive (Dec 13, 2026)" << allFiles << "Archive 2026"
            << "Archive 2026";
        QTest::newRow("archive, an ending that its types do not name")
            << true << "Archive (Dec 13, 2026)"
            << ""
            << "backup.db"
            << "backup.db.dat";
        QTest::newRow("archive, a dotted date makes no ending") << true << "Archive (Dec 13, 2026)"
                                                                << ""
                                                                << "Archive 13.12.2026"
                                                                << "Archive 13.12.2026.dat";
        QTest::newRow("a dotted number makes no ending") << false << "" << excel << "Offer 2.1"
                                                         << "Offer 2.1.xlsx";
        QTest::newRow("archive, five letters make no ending") << true << "Archive (Dec 13, 2026)"
                                                              << ""
                                                              << "x.abcde"
                                                              << "x.abcde.dat";
        // Double quotes are part of the one name typed, never marks around names of a list.
        QTest::newRow("double quotes in a name") << false << ""
                                                 << ""
                                                 << "say \"hi\".pdf"
                                                 << "say \"hi\".pdf";
        QTest::newRow("double quotes, in a folder typed") << false << ""
                                                          << ""
                                                          << "<dir>/out4/say \"hi\".pdf"
                                                          << "out4/say \"hi\".pdf";
        // A pair around the whole name only marks where it begins and ends.
        QTest::newRow("double quotes around a name") << false << ""
                                                     << ""
                                                     << "\"quoted.pdf\""
                                                     << "quoted.pdf";
        QTest::newRow("double quotes around a folder and a name") << false << ""
                                                                  << ""
                                                                  << "\"<dir>/out4/quoted\""
                                                                  << "out4/quoted.pdf";
        QTest::newRow("double quotes, the type's ending") << false << "" << excel << "say \"hi\""
                                                          << "say \"hi\".xlsx";
        QTest::newRow("archive, double quotes") << true << "Archive (Dec 13, 2026)"
                                                << ""
                                                << "\"old\" archive"
                                                << "\"old\" archive.dat";
        QTest::newRow("blanks around a name") << false << ""
                                              << ""
                                              << "  padded.pdf  "
                                              << "padded.pdf";
    }
    void savedNameGetsTheChosenTypesEnding()
    {
        QFETCH(bool, archive);
        QFETCH(QString, offered);
        QFETCH(QString, filter);
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("out4")));
        RealFileDialog::whenShown([&](QFileDialog& dialog) {
            dialog.setDirectory(dir.path());
            RealFileDialog::chooseTypeAndName(
                dialog, filter,
                typed.isNull() ? typed
                               : QString(typed).replace(QLatin1String("<dir>"), dir.path()));
        });
        const QString path = archive ? ShowArchiveFileDialog(nullptr, false, offered)
                                     : ShowExportFileDialog(nullptr, offered);
        QCOMPARE(path, dir.filePath(written));
    }

    // A name under which no file can be saved, or opened, is refused with a message that names
    // it, and the dialog stays for another name; nothing in the folder changes.
    void refusedNamesKeepTheDialog_data()
    {
        QTest::addColumn<int>("which"); // 0 archive, 1 export, 2 open archive
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("typed"); // <dir>: the folder the dialog shows
        QTest::addColumn<QString>("told");
        const QString allFiles = QStringLiteral("All Files (*)");
        QTest::newRow("only an ending")
            << 0 << ""
            << ".dat"
            << "\".dat\" is only an ending, not a file name.  Please type a name in front of it.";
        QTest::newRow("another type's ending alone")
            << 1 << ""
            << ".csv"
            << "\".csv\" is only an ending, not a file name.  Please type a name in front of it.";
        QTest::newRow("a folder by the name with its ending")
            << 0 << ""
            << "old"
            << "<dir>/old.dat is a folder, not a file.  Choose another folder or file name, "
               "then try again.";
        QTest::newRow("a missing folder")
            << 0 << ""
            << "<dir>/out5/say \"hi\""
            << "The folder <dir>/out5 does not exist.  Choose another folder or file name, then "
               "try again.";
        QTest::newRow("an export without a format")
            << 1 << allFiles << "report"
            << "\"report\" has no ending that says in which format to write it.  Please choose a "
               "type under \"Files of type\", or end the name in .pdf, .doc, .docx, .xls, .xlsx "
               "or .rtf.";
        QTest::newRow("another program folder's lock file")
            << 0 << allFiles << "<dir>/other/.zapinvoice.lock"
            << "<dir>/other/.zapinvoice.lock is the lock file that keeps the program from "
               "running twice on the program folder <dir>/other.  Please choose another file "
               "name.";
        QTest::newRow("another program folder's database")
            << 0 << ""
            << "<dir>/other/Db/riVororerOvezod"
            << "<dir>/other/Db/riVororerOvezod.dat is a database of the program, kept in the "
               "program folder <dir>/other.  Please choose another file name.";
        QTest::newRow("a named pipe")
            << 0 << ""
            << "pipe"
            << "<dir>/pipe.dat is a named pipe, not a file.  Choose another folder or file name, "
               "then try again.";
        QTest::newRow("a named pipe to open")
            << 2 << ""
            << "pipe.dat"
            << "<dir>/pipe.dat is a named pipe, not a file.  Please choose a file.";
        QTest::newRow("a folder that may not be written")
            << 0 << ""
            << "<dir>/locked/new"
            << "You have no permission to write in the folder <dir>/locked.  Choose another "
               "folder or file name, then try again.";
        QTest::newRow("a link into a folder that may not be written")
            << 0 << ""
            << "<dir>/into-locked"
            << "You have no permission to write in the folder <dir>/locked.  Choose another "
               "folder or file name, then try again.";
        QTest::newRow("another program folder's program itself")
            << 0 << allFiles << "<dir>/other/zapinvoice"
            << "<dir>/other/zapinvoice is the program itself, installed in the program folder "
               "<dir>/other.  Please choose another file name.";
        QTest::newRow("a file that may not be changed")
            << 0 << ""
            << "<dir>/kept"
            << "You have no permission to change the file <dir>/kept.dat.  Choose another "
               "folder or file name, then try again.";
    }
    void refusedNamesKeepTheDialog()
    {
        QFETCH(int, which);
        QFETCH(QString, filter);
        QFETCH(QString, typed);
        QFETCH(QString, told);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("old.dat")));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("other/Db")));
        const QStringList kept{QStringLiteral("other/.zapinvoice.lock"),
                               QStringLiteral("other/Db/riVororerOvezod.dat")};
        for (const QString& name : kept) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(name.toUtf8()) > 0);
        }
        QVERIFY(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe.dat"))).constData(),
                         0600) == 0);
        if (typed.contains(QLatin1String("locked")) || typed.contains(QLatin1String("kept"))) {
            // The system lets root write anywhere.
            if (::geteuid() == 0)
                QSKIP("Permissions do not bind root.");
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("locked")));
            QVERIFY(QFile::setPermissions(dir.filePath(QStringLiteral("locked")),
                                          QFile::ReadOwner | QFile::ExeOwner));
            QFile kept(dir.filePath(QStringLiteral("kept.dat")));
            QVERIFY(kept.open(QIODevice::WriteOnly) && kept.write("kept") == 4);
            kept.close();
            QVERIFY(kept.setPermissions(QFile::ReadOwner));
            QVERIFY(QFile::link(QStringLiteral("locked/new.dat"),
                                dir.filePath(QStringLiteral("into-locked.dat"))));
        }
        QString shown;
        bool stillOpen = false;
        RealFileDialog::whenShown([&](QFileDialog& dialog) {
            dialog.setDirectory(dir.path());
            RealFileDialog::whenShown<QMessageBox>([&](QMessageBox& box) {
                shown = box.text();
                QTest::keyClick(&box, Qt::Key_Return);
            });
            RealFileDialog::chooseTypeAndName(dialog, filter,
                                              typed.replace(QLatin1String("<dir>"), dir.path()));
            stillOpen = dialog.isVisible();
            dialog.reject();
        });
        const QString chosen =
            which == 1 ? ShowExportFileDialog(nullptr, QString())
                       : ShowArchiveFileDialog(nullptr, which == 2,
                                               QStringLiteral("Archive (Dec 13, 2026)"));
        QCOMPARE(chosen, QString());
        QCOMPARE(shown, told.replace(QLatin1String("<dir>"), dir.path()));
        QVERIFY(stillOpen);
        QStringList entries{QStringLiteral("old.dat"), QStringLiteral("other"),
                            QStringLiteral("pipe.dat")};
        if (QFileInfo::exists(dir.filePath(QStringLiteral("kept.dat"))))
            entries << QStringLiteral("kept.dat") << QStringLiteral("locked")
                    << QStringLiteral("into-locked.dat");
        entries.sort();
        QCOMPARE(
            QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
            entries);
        QVERIFY(QDir(dir.filePath(QStringLiteral("locked"))).isEmpty());
        QFile::setPermissions(dir.filePath(QStringLiteral("locked")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        for (const QString& name : kept) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), name.toUtf8());
        }
    }

    // A folder typed is opened, as in any file dialog, and the name is then typed in it.
    void aFolderTypedIsOpened()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("out4")));
        QString nameLeft;
        RealFileDialog::whenShown([&](QFileDialog& dialog) {
            dialog.setDirectory(dir.path());
            RealFileDialog::chooseTypeAndName(dialog, QString(), QStringLiteral("out4"));
            QCOMPARE(dialog.directory().absolutePath(), dir.filePath(QStringLiteral("out4")));
            nameLeft = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            RealFileDialog::chooseTypeAndName(dialog, QString(), QStringLiteral("old"));
        });
        QCOMPARE(ShowArchiveFileDialog(nullptr, false, QStringLiteral("Archive (Dec 13, 2026)")),
                 dir.filePath(QStringLiteral("out4/old.dat")));
        QCOMPARE(nameLeft, QString());
    }

    // Open dialogs take the name typed as one name too: double quotes within it are part of
    // it, a pair around the whole of it marks it, and one that is not there is returned for
    // the caller to tell.
    void openDialogsTakeOneName_data()
    {
        QTest::addColumn<bool>("csv");
        QTest::addColumn<QString>("typed"); // <dir>: the folder the dialog shows
        QTest::addColumn<QString>("chosen");
        QTest::newRow("archive, double quotes around the name") << false << "\"old.dat\""
                                                                << "old.dat";
        QTest::newRow("archive, double quotes, in a folder typed")
            << false << "<dir>/out4/say \"hi\".dat"
            << "out4/say \"hi\".dat";
        QTest::newRow("archive, not there") << false << "\"gone.dat\""
                                            << "gone.dat";
        QTest::newRow("CSV, double quotes around the name") << true << "\"old.csv\""
                                                            << "old.csv";
        QTest::newRow("CSV, double quotes within the name") << true << "say \"hi\".csv"
                                                            << "say \"hi\".csv";
    }
    void openDialogsTakeOneName()
    {
        QFETCH(bool, csv);
        QFETCH(QString, typed);
        QFETCH(QString, chosen);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("out4")));
        // The files the quotes enclose stand beside those named with them.
        for (const char* name : {"old.dat", "\"old.dat\"", "old.csv", "\"old.csv\"", "hi",
                                 "say \"hi\".csv", "out4/say \"hi\".dat"}) {
            QFile file(dir.filePath(QString::fromUtf8(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        RealFileDialog::whenShown([&](QFileDialog& dialog) {
            dialog.setDirectory(dir.path());
            RealFileDialog::chooseTypeAndName(dialog, QString(),
                                              typed.replace(QLatin1String("<dir>"), dir.path()));
        });
        QCOMPARE(csv ? ShowCSVFileDialog(nullptr) : ShowArchiveFileDialog(nullptr, true, QString()),
                 dir.filePath(chosen));
    }

    // The question whether to replace a file names the file the ending makes, stands over the
    // dialog with No offered first, and No keeps the file and the dialog.
    void replacingAsksForTheNameWithItsEnding()
    {
        QTemporaryDir dir;
        QFile existing(dir.filePath(QStringLiteral("test-xlsx.xlsx")));
        QVERIFY(existing.open(QIODevice::WriteOnly) && existing.write("kept") == 4);
        existing.close();
        QString asked;
        bool stoodOver = false;
        bool noFirst = false;
        bool stillOpen = false;
        RealFileDialog::whenShown([&](QFileDialog& dialog) {
            dialog.setDirectory(dir.path());
            RealFileDialog::whenShown<QMessageBox>([&](QMessageBox& question) {
                asked = question.text();
                stoodOver = question.windowHandle()->transientParent() == dialog.windowHandle();
                noFirst = question.standardButton(question.defaultButton()) == QMessageBox::No;
                QTest::keyClick(&question, Qt::Key_Escape);
            });
            RealFileDialog::chooseTypeAndName(dialog, QStringLiteral("Excel workbook (*.xlsx)"),
                                              QStringLiteral("test-xlsx"));
            stillOpen = dialog.isVisible();
            dialog.reject();
        });
        QCOMPARE(ShowExportFileDialog(nullptr, QString()), QString());
        QCOMPARE(asked,
                 QStringLiteral("test-xlsx.xlsx already exists.\nDo you want to replace it?"));
        QVERIFY(stoodOver);
        QVERIFY(noFirst);
        QVERIFY(stillOpen);
        QVERIFY(existing.open(QIODevice::ReadOnly));
        QCOMPARE(existing.readAll(), QByteArray("kept"));
    }

    // When the question whether to replace a file closes, and the dialog with it on Yes, the
    // window that asked is active again with the focus where it was, though the window
    // manager activates another window of the program as each closes (one behind the window
    // that asked). On No the dialog is active again, with the name to change.
    void theAskingWindowIsActiveAgainAfterTheReplaceQuestion_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::newRow("Yes") << true;
        QTest::newRow("No") << false;
    }
    void theAskingWindowIsActiveAgainAfterTheReplaceQuestion()
    {
        QFETCH(bool, replace);
        QTemporaryDir dir;
        QFile existing(dir.filePath(QStringLiteral("report.pdf")));
        QVERIFY(existing.open(QIODevice::WriteOnly) && existing.write("kept") == 4);
        existing.close();

        QWidget list;
        list.setWindowTitle(QStringLiteral("Invoice List"));
        auto* search = new QLineEdit(&list);
        QWidget editor;
        editor.setWindowTitle(QStringLiteral("Invoice INV0001"));
        auto* layout = new QVBoxLayout(&editor);
        auto* number = new QLineEdit(QStringLiteral("INV0001"));
        auto* date = new QLineEdit(QStringLiteral("8/11/22"));
        layout->addWidget(number);
        layout->addWidget(date);
        for (QWidget* window : {&list, &editor}) {
            window->show();
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
        }
        date->setFocus(Qt::MouseFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), date);

        const WindowManagerChoosing windowManager(list);
        bool dialogActiveAgain = false;
        RealFileDialog::whenShown([&](QFileDialog& dialog) {
            dialog.setDirectory(dir.path());
            RealFileDialog::whenShown<QMessageBox>([&](QMessageBox& question) {
                QTest::mouseClick(question.button(replace ? QMessageBox::Yes : QMessageBox::No),
                                  Qt::LeftButton);
            });
            RealFileDialog::chooseTypeAndName(dialog, QString(), QStringLiteral("report"));
            if (replace)
                return;
            auto* nameBox = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            dialogActiveAgain = QTest::qWaitFor([&] {
                return QApplication::activeWindow() == &dialog &&
                       QApplication::focusWidget() == nameBox;
            });
            dialog.reject();
        });
        QCOMPARE(ShowExportFileDialog(&editor, QString()),
                 replace ? dir.filePath(QStringLiteral("report.pdf")) : QString());
        QVERIFY(replace || dialogActiveAgain);
        QTRY_COMPARE(QApplication::activeWindow(), &editor);
        QCOMPARE(QApplication::focusWidget(), date);
        QVERIFY(windowManager.chose > 0);
        QVERIFY(!search->hasFocus());
    }

    // The next file dialog starts in the folder of the file last chosen, also when that folder
    // was never shown but typed with the name.
    void nextDialogStartsInTheFolderLastChosen_data()
    {
        QTest::addColumn<QString>("typed"); // <dir>: the test's folder
        QTest::newRow("a full path typed") << "<dir>/b/report";
        QTest::newRow("a folder typed before the name") << "../b/report";
    }
    void nextDialogStartsInTheFolderLastChosen()
    {
        QFETCH(QString, typed);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("a")) &&
                QDir(dir.path()).mkpath(QStringLiteral("b")));
        RealFileDialog::whenShown([&](QFileDialog& dialog) {
            dialog.setDirectory(dir.filePath(QStringLiteral("a")));
            RealFileDialog::chooseTypeAndName(dialog, QString(),
                                              typed.replace(QLatin1String("<dir>"), dir.path()));
        });
        QCOMPARE(ShowExportFileDialog(nullptr, QString()),
                 dir.filePath(QStringLiteral("b/report.pdf")));
        QString startedIn;
        RealFileDialog::whenShown([&](QFileDialog& dialog) {
            startedIn = dialog.directory().absolutePath();
            dialog.reject();
        });
        QCOMPARE(ShowCSVFileDialog(nullptr), QString());
        QCOMPARE(startedIn, dir.filePath(QStringLiteral("b")));
    }

    // An export or archive is saved where the user saved the last one, else in Documents,
    // else at home; never among the program's own files, where the import's Browse may have
    // left the last dialog.
    void saveDialogsStartWhereTheUserSaves_data()
    {
        QTest::addColumn<QString>("programFolder"); // in the home folder
        QTest::addColumn<bool>("documents");        // whether home holds Documents
        QTest::addColumn<QString>("savedIn");       // "gone": a folder since removed
        QTest::addColumn<QString>("startsIn");      // "": home
        QTest::newRow("where the last was saved") << "prog" << true << "out"
                                                  << "out";
        QTest::newRow("that folder gone: Documents") << "prog" << true << "gone"
                                                     << "Documents";
        QTest::newRow("no Documents: home") << "prog" << false << "gone"
                                            << "";
        QTest::newRow("the program folder") << "prog" << true << "prog"
                                            << "Documents";
        QTest::newRow("its Db") << "prog" << true << "prog/Db"
                                << "Documents";
        QTest::newRow("its image") << "prog" << true << "prog/image"
                                   << "Documents";
        QTest::newRow("a link to its Db") << "prog" << true << "link to Db"
                                          << "Documents";
        QTest::newRow("another program folder") << "prog" << true << "other"
                                                << "Documents";
        QTest::newRow("another program folder's Db") << "prog" << true << "other/Db"
                                                     << "Documents";
        QTest::newRow("another program folder's manual") << "prog" << true << "other/manual"
                                                         << "Documents";
        QTest::newRow("a log of the same name elsewhere") << "prog" << true << "notes"
                                                          << "notes";
        QTest::newRow("Documents as the program folder") << "Documents" << true << "gone"
                                                         << "";
    }
    void saveDialogsStartWhereTheUserSaves()
    {
        QFETCH(QString, programFolder);
        QFETCH(bool, documents);
        QFETCH(QString, savedIn);
        QFETCH(QString, startsIn);
        QTemporaryDir home;
        const QDir dir(home.path());
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral(".config"))));
        const QString oldProgramFolder = ProgramState::ApplicationFolder;
        const QString oldDatabaseFolder = ProgramState::DatabaseFolder;
        const auto restore = qScopeGuard([&] {
            qputenv("HOME", oldHome);
            if (oldConfig.isNull())
                qunsetenv("XDG_CONFIG_HOME");
            else
                qputenv("XDG_CONFIG_HOME", oldConfig);
            ProgramState::ApplicationFolder = oldProgramFolder;
            ProgramState::DatabaseFolder = oldDatabaseFolder;
        });
        for (const char* folder :
             {"prog/Db", "prog/image", "out", "gone", "other/Db", "other/manual", "notes"})
            QVERIFY(dir.mkpath(QString::fromUtf8(folder)));
        if (documents)
            QVERIFY(dir.mkpath(QStringLiteral("Documents")));
        for (const char* file :
             {"prog/Db/riVororerOvezod.dat", "other/.zapinvoice.lock",
              "other/Db/riVororerOvezod.dat", "other/manual/manual.pdf", "notes/errorlog.txt"}) {
            QFile made(dir.filePath(QString::fromUtf8(file)));
            QVERIFY(made.open(QIODevice::WriteOnly));
        }
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("prog/Db")),
                            dir.filePath(QStringLiteral("link to Db"))));
        ProgramState::setApplicationFolder(dir.filePath(programFolder));

        auto& messages = ScriptedMessageService::install();
        messages.fileAnswers << dir.filePath(savedIn + QStringLiteral("/saved.pdf"));
        QVERIFY(!ShowExportFileDialog(nullptr, QStringLiteral("list")).isEmpty());
        if (savedIn == QLatin1String("gone"))
            QVERIFY(dir.rmdir(savedIn));
        QCOMPARE(ShowArchiveFileDialog(nullptr, false, QStringLiteral("Archive")), QString());
        QCOMPARE(ShowExportFileDialog(nullptr, QStringLiteral("list")), QString());
        const QString expected = startsIn.isEmpty() ? home.path() : dir.filePath(startsIn);
        QCOMPARE(messages.log.at(1).file.startFolder, expected);
        QCOMPARE(messages.log.at(2).file.startFolder, expected);
    }

    // The open dialog is not preset, but offers the name last chosen in it again.
    void archiveOpenOffersLastChoice()
    {
        auto& messages = ScriptedMessageService::install();
        messages.fileAnswers << QStringLiteral("/data/old.dat") << QString();
        QCOMPARE(ShowArchiveFileDialog(nullptr, true, QString()), QStringLiteral("/data/old.dat"));
        QCOMPARE(ShowArchiveFileDialog(nullptr, true, QString()), QString());
        QCOMPARE(ShowArchiveFileDialog(nullptr, true, QString()), QString());
        QCOMPARE(messages.log.at(1).file.defaultName, QStringLiteral("/data/old.dat"));
        QCOMPARE(messages.log.at(2).file.defaultName, QStringLiteral("/data/old.dat"));
        QCOMPARE(ShowCSVFileDialog(nullptr), QString());
        QCOMPARE(messages.log.last().file.defaultName, QString());
    }
};

QTEST_MAIN(TestFileDialogs)
#include "tst_FileDialogs.moc"
