#include "AppGlobals.h"
#include "EndedRun.h"
#include "FileSizeLimit.h"
#include "ListedFiles.h"
#include "ListingFixture.h"
#include "NextStart.h"
#include "PosixLocks.h"
#include "ProgramPrintDialog.h"
#include "RealFileDialog.h"
#include "ReportExporter.h"
#include "ReportOutput.h"
#include "ReportProgress.h"
#include "ScriptedMessageService.h"
#include "SyncFaults.h"
#include "frmReportPreview.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What the sqlite3 shell, another program, reads from the database file: nothing read here
// opens it a second time (closing that descriptor would drop the program's locks on it).
QString readBack(const QString& database, const QString& sql)
{
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-readonly"), database, sql});
    if (!shell.waitForFinished(60000))
        return QStringLiteral("sqlite3 did not finish");
    return QString::fromUtf8(shell.readAllStandardOutput() + shell.readAllStandardError())
        .trimmed();
}

QString fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool writeText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// The print dialog's output file box, its printer list and its Print button.
struct PrintDialogParts
{
    explicit PrintDialogParts(QDialog& dialog)
        : outputFile(dialog.findChild<QLineEdit*>(QStringLiteral("filename"))),
          printers(dialog.findChild<QComboBox*>(QStringLiteral("printers")))
    {
        if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
            print = buttons->button(QDialogButtonBox::Ok);
    }
    bool isComplete() const { return outputFile && printers && print; }

    // Chooses printing to a PDF file, types the name over the box and presses Print.
    void printTo(const QString& name) const
    {
        printers->setCurrentIndex(printers->count() - 1);
        QCOMPARE(printers->currentText(), QStringLiteral("Print to File (PDF)"));
        QVERIFY(outputFile->isEnabled());
        outputFile->setFocus();
        outputFile->selectAll();
        QTest::keyClicks(outputFile, name);
        print->click();
    }

    QLineEdit* outputFile = nullptr;
    QComboBox* printers = nullptr;
    QPushButton* print = nullptr;
};

// The customer list's preview, whose Print Report shows the print dialog to `user`, once
// the dialog is complete.
frmReportPreview*
previewPrintingThrough(const std::function<void(QPrintDialog&, const PrintDialogParts&)>& user)
{
    AppGlobals::CurrentReportName = QStringLiteral("crpListCustomer");
    auto* preview = new frmReportPreview;
    if (!preview->showModeless())
        return nullptr;
    RealFileDialog::whenShown<QPrintDialog>([user](QPrintDialog& dialog) {
        const PrintDialogParts parts(dialog);
        QVERIFY(parts.isComplete());
        user(dialog, parts);
    });
    return preview;
}

// The preview whose Print Report prints the customer list to `file`, which holds "old bytes"
// already: the user agrees to replace it.
frmReportPreview* previewReplacing(ListingFixture& fx, const QString& file)
{
    setPrinterSetup({});
    if (!writeText(file, "old bytes"))
        return nullptr;
    fx.messages.yesNoAnswers << true;
    return previewPrintingThrough(
        [file](QPrintDialog&, const PrintDialogParts& parts) { parts.printTo(file); });
}

// The files in the folder of `file`, hidden ones too.
QStringList filesBeside(const QString& file)
{
    return QDir(QFileInfo(file).absolutePath()).entryList(QDir::Files | QDir::Hidden);
}

} // namespace

// Printing to a file: the print dialog writes no file that the program keeps for itself, and
// opens no pipe.
class TestPrintToFile : public QObject
{
    Q_OBJECT

private slots:
    void refusedFileIsToldAndAnotherChosen_data();
    void refusedFileIsToldAndAnotherChosen();
    void existingFileIsReplacedOnlyWhenTheUserAgrees();
    void fullDiskKeepsTheFileItWasToReplace();
    void folderThatCannotBeSyncedAfterTheFileIsInPlace_data();
    void folderThatCannotBeSyncedAfterTheFileIsInPlace();
    void endInTheLastStepLeavesNothingAfterTheNextStart_data();
    void endInTheLastStepLeavesNothingAfterTheNextStart();
    void danglingLinkLeadsToTheFileMade();
    void everyPrinterSetUpIsHeldToTheRule();
    void pagesPerSheetAndAPageSetAreRefusedTogether();
    void typedFolderIsListedByNamesAlone();
    void browseOpensTheProgramsFileDialog();
};

void TestPrintToFile::refusedFileIsToldAndAnotherChosen_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("told"); // %1 the file typed, %2 the program folder, %3 other
    const QString log = QStringLiteral(
        "%3/errorlog.txt is the import error log of the program folder %3, which the program "
        "writes anew after an import.");
    QTest::newRow("the business database")
        << "books"
        << "%1 is a database of the program, kept in the program folder %2.  Please choose "
           "another file name.";
    QTest::newRow("the lock file of the program folder")
        << "lock"
        << "%1 is the lock file that keeps the program from running twice on the program "
           "folder %2.  Please choose another file name.";
    QTest::newRow("another program folder's import error log")
        << "other log" << log + QStringLiteral("  Please choose another file name.");
    QTest::newRow("a link to another program folder's log, not made yet")
        << "link"
        << "%1 (a link to %3/errorlog.txt) is the import error log of the program folder %3, "
           "which the program writes anew after an import.  Please choose another file name.";
    QTest::newRow("a named pipe")
        << "pipe"
        << "%1 is a named pipe, not a file.  Choose another folder or file name, then try again.";
    QTest::newRow("a folder") << "folder"
                              << "%1 is a folder, not a file.  Choose another folder or file "
                                 "name, then try again.";
    QTest::newRow("a missing folder")
        << "missing"
        << "The folder %3/missing does not exist.  Choose another folder or file name, then try "
           "again.";
    QTest::newRow("a hard link to the lock file")
        << "hard link"
        << "%1 (a hard link to %2/.zapinvoice.lock) is the lock file that keeps the program from "
           "running twice on the program folder %2.  Please choose another file name.";
    QTest::newRow("a link through a linked folder and then ..")
        << "up"
        << "%1 (a link to %3/errorlog.txt) is the import error log of the program folder %3, "
           "which the program writes anew after an import.  Please choose another file name.";
    QTest::newRow("the program itself")
        << "program"
        << "%1 is the program itself, installed in the program folder %2.  Please choose "
           "another file name.";
    QTest::newRow("a link to the User's Guide")
        << "guide"
        << "%1 (a link to %2/manual/manual.pdf) is the User's Guide, installed in the program "
           "folder %2.  Please choose another file name.";
    QTest::newRow("a chain of more links than the system follows")
        << "chain"
        << "%1 leads through too many links: more than 40, or a loop.  Choose another folder or "
           "file name, then try again.";
}

// Print Report in a preview, answered in Qt's print dialog as a user answers it: the file
// typed is refused at once with the reason, judged where the system would write (links through
// linked folders and "..", a chain too long to follow, another name of the lock file), nothing
// is written to it, opened or made, and the dialog stays for another name, which prints. The
// books are still the books, the lock file is as it was.
void TestPrintToFile::refusedFileIsToldAndAnotherChosen()
{
    QFETCH(QString, target);
    QFETCH(QString, told);
    ListingFixture fx;
    QVERIFY(fx.isValid());
    setPrinterSetup({});
    const QString books = fx.db.main().databaseName();
    const QString program = fx.db.programFolder();
    const QString other = fx.outPath(QStringLiteral("other"));
    QVERIFY(QDir().mkpath(other));
    QVERIFY(writeText(other + QStringLiteral("/.zapinvoice.lock"), "42\n"));
    const QString otherLog = other + QStringLiteral("/errorlog.txt");
    const QString lock = program + QStringLiteral("/.zapinvoice.lock");
    QVERIFY(writeText(lock, "4242\n"));
    const QMap<QString, QString> typed{
        {QStringLiteral("books"), books},
        {QStringLiteral("lock"), lock},
        {QStringLiteral("other log"), otherLog},
        {QStringLiteral("link"), fx.outPath(QStringLiteral("log.pdf"))},
        {QStringLiteral("pipe"), fx.outPath(QStringLiteral("pipe"))},
        {QStringLiteral("hard link"), fx.outPath(QStringLiteral("hard.pdf"))},
        {QStringLiteral("folder"), other},
        {QStringLiteral("missing"), other + QStringLiteral("/missing/list.pdf")},
        {QStringLiteral("up"), fx.outPath(QStringLiteral("up.pdf"))},
        {QStringLiteral("chain"), fx.outPath(QStringLiteral("chain1.pdf"))},
        {QStringLiteral("program"), program + QStringLiteral("/zapinvoice")},
        {QStringLiteral("guide"), fx.outPath(QStringLiteral("guide.pdf"))}};
    const QString file = typed.value(target);
    const QString guide = program + QStringLiteral("/manual/manual.pdf");
    QVERIFY(QDir().mkpath(QFileInfo(guide).absolutePath()));
    QVERIFY(writeText(guide, "the guide"));
    if (target == QLatin1String("guide"))
        QVERIFY(QFile::link(guide, file));
    if (target == QLatin1String("other log"))
        QVERIFY(writeText(otherLog, "kept"));
    if (target == QLatin1String("link"))
        QVERIFY(QFile::link(otherLog, file));
    if (target == QLatin1String("hard link"))
        QVERIFY(::link(QFile::encodeName(lock).constData(), QFile::encodeName(file).constData()) ==
                0);
    // The text of the link says the output folder; the system goes up from other/sub.
    if (target == QLatin1String("up")) {
        QVERIFY(QDir().mkpath(other + QStringLiteral("/sub")));
        QVERIFY(QFile::link(other + QStringLiteral("/sub"), fx.outPath(QStringLiteral("sub"))));
        QVERIFY(QFile::link(QStringLiteral("sub/../errorlog.txt"), file));
    }
    // 41 links to the other folder's lock file.
    if (target == QLatin1String("chain")) {
        for (int i = 1; i <= 41; ++i)
            QVERIFY(QFile::link(i == 41 ? other + QStringLiteral("/.zapinvoice.lock")
                                        : QStringLiteral("chain%1.pdf").arg(i + 1),
                                fx.outPath(QStringLiteral("chain%1.pdf").arg(i))));
    }
    // The pipe's reader, there before the print: nothing opened the pipe to write when no
    // writer ever came (a writer alone would wait for a reader).
    int reader = -1;
    if (target == QLatin1String("pipe")) {
        QVERIFY(::mkfifo(QFile::encodeName(file).constData(), 0600) == 0);
        reader = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(reader >= 0);
    }
    const auto closeReader = qScopeGuard([reader] {
        if (reader >= 0)
            ::close(reader);
    });
    const QString before = fileText(otherLog);
    const QString otherLock = other + QStringLiteral("/.zapinvoice.lock");
    const QString printed = fx.outPath(QStringLiteral("chosen next.pdf"));

    bool stayed = false;
    frmReportPreview* preview =
        previewPrintingThrough([&](QPrintDialog& dialog, const PrintDialogParts& parts) {
            parts.printTo(file);
            stayed = dialog.isVisible();
            parts.printTo(printed);
        });
    QVERIFY(preview);
    preview->cmdPrintReport->click();

    QCOMPARE(fx.messages.messageTexts(), QStringList{QString(told)
                                                         .replace(QLatin1String("%1"), file)
                                                         .replace(QLatin1String("%2"), program)
                                                         .replace(QLatin1String("%3"), other)});
    QCOMPARE(fx.messages.log.first().title, QStringLiteral("Zap! Invoice"));
    QCOMPARE(fx.messages.log.first().icon, MessageService::Icon::Exclamation);
    QVERIFY(stayed);
    QVERIFY(fileText(printed).startsWith(QStringLiteral("%PDF")));
    QCOMPARE(readBack(books, QStringLiteral("PRAGMA quick_check; SELECT COUNT(*) FROM tblInvoice; "
                                            "SELECT COUNT(*) FROM tblCustomer;")),
             QStringLiteral("ok\n3\n2"));
    QCOMPARE(fileText(otherLog), before);
    QCOMPARE(QFileInfo::exists(otherLog), target == QLatin1String("other log"));
    QCOMPARE(fileText(lock), QStringLiteral("4242\n"));
    QCOMPARE(fileText(otherLock), QStringLiteral("42\n"));
    QCOMPARE(fileText(guide), QStringLiteral("the guide"));
    QVERIFY(QFileInfo::exists(file) || QFileInfo(file).isSymLink() ||
            target == QLatin1String("missing") || target == QLatin1String("program"));
    QVERIFY(!QFileInfo::exists(program + QStringLiteral("/zapinvoice")));
    QVERIFY(!QFileInfo::exists(other + QStringLiteral("/missing")));
    if (reader >= 0) {
        pollfd wait{reader, POLLIN, 0};
        QCOMPARE(::poll(&wait, 1, 0), 0);
    }
}

// A file that exists is replaced only when the user says Yes to the program's question: No
// leaves it as it was and the dialog up; Yes prints a new file in its place. A name the file
// has besides (a hard link) keeps the old content.
void TestPrintToFile::existingFileIsReplacedOnlyWhenTheUserAgrees()
{
    ListingFixture fx;
    QVERIFY(fx.isValid());
    setPrinterSetup({});
    const QString file = fx.outPath(QStringLiteral("kept.pdf"));
    const QString otherName = fx.outPath(QStringLiteral("other name.pdf"));
    QVERIFY(writeText(file, "old bytes"));
    QVERIFY(::link(QFile::encodeName(file).constData(), QFile::encodeName(otherName).constData()) ==
            0);

    QString afterNo;
    bool stayed = false;
    fx.messages.yesNoAnswers << false << true;
    frmReportPreview* preview =
        previewPrintingThrough([&](QPrintDialog& dialog, const PrintDialogParts& parts) {
            parts.printTo(file);
            stayed = dialog.isVisible();
            afterNo = fileText(file);
            parts.printTo(file);
        });
    QVERIFY(preview);
    preview->cmdPrintReport->click();

    const QList<ScriptedMessageService::Request> asked = fx.messages.log;
    QCOMPARE(asked.size(), 2);
    for (const ScriptedMessageService::Request& question : asked) {
        QCOMPARE(question.kind, ScriptedMessageService::Kind::YesNo);
        QCOMPARE(question.title, QStringLiteral("Print"));
        QCOMPARE(question.text,
                 QStringLiteral("kept.pdf already exists.\nDo you want to replace it?"));
        QCOMPARE(question.icon, MessageService::Icon::Exclamation);
        QVERIFY(!question.yesIsDefault);
    }
    QVERIFY(stayed);
    QCOMPARE(afterNo, QStringLiteral("old bytes"));
    QVERIFY(fileText(file).startsWith(QStringLiteral("%PDF")));
    QCOMPARE(fileText(otherName), QStringLiteral("old bytes"));
}

// A print to a file that the disk cannot hold says so, naming the file, and the file it was to
// replace keeps its bytes; nothing half-written is left beside it.
void TestPrintToFile::fullDiskKeepsTheFileItWasToReplace()
{
    ListingFixture fx;
    QVERIFY(fx.isValid());
    const QString file = fx.outPath(QStringLiteral("kept.pdf"));
    frmReportPreview* preview = previewReplacing(fx, file);
    QVERIFY(preview);
    {
        // No file of the process grows past 4 KB while the print runs.
        FileSizeLimit full(4096);
        preview->cmdPrintReport->click();
    }

    QCOMPARE(fx.messages.messageTexts(),
             QStringList{QStringLiteral("The report could not be printed to %1.\n\nThere is no "
                                        "room left for %1 on its disk. The file that was there "
                                        "before is kept.\nMake room on the disk or choose "
                                        "another disk, then try again.")
                             .arg(file)});
    QCOMPARE(fileText(file), QStringLiteral("old bytes"));
    QCOMPARE(filesBeside(file), QStringList{QStringLiteral("kept.pdf")});
}

// Once the new file has taken the old one's place, its folder is synced: a disk that fails
// there is told as it is, the file printed; a folder that may be written but not listed, which
// cannot be opened for its sync, is no failure.
void TestPrintToFile::folderThatCannotBeSyncedAfterTheFileIsInPlace_data()
{
    QTest::addColumn<int>("openFolder");
    QTest::addColumn<int>("syncFolder");
    QTest::addColumn<QStringList>("told"); // %1 the file, %2 its folder
    QTest::newRow("a failing disk")
        << 0 << EIO
        << QStringList{"The report was printed to %1, but its disk reported a failure.\n\nThe "
                       "disk failed while it saved the folder %2 with the new file in it: "
                       "Input/output error.  A power cut may still take the file from there.\n"
                       "Check the disk, then write the file again, or write it to another disk."};
    QTest::newRow("a folder that may be written but not listed") << EACCES << 0 << QStringList();
}

void TestPrintToFile::folderThatCannotBeSyncedAfterTheFileIsInPlace()
{
    QFETCH(int, openFolder);
    QFETCH(int, syncFolder);
    QFETCH(QStringList, told);
    ListingFixture fx;
    QVERIFY(fx.isValid());
    const QString file = fx.outPath(QStringLiteral("kept.pdf"));
    frmReportPreview* preview = previewReplacing(fx, file);
    QVERIFY(preview);
    {
        const SyncFaults faults({0, openFolder, syncFolder});
        preview->cmdPrintReport->click();
    }

    for (QString& text : told)
        text = text.arg(file, QFileInfo(file).absolutePath());
    QCOMPARE(fx.messages.messageTexts(), told);
    QVERIFY(fileText(file).startsWith(QStringLiteral("%PDF")));
    QCOMPARE(filesBeside(file), QStringList{QStringLiteral("kept.pdf")});
}

// A print to a file ended in its last step, its pages all painted and its file not yet in the
// place of the file it replaces: a signal that ends the program takes the new file with it; a
// kill leaves it, and the next start removes it. The old file is as it was.
void TestPrintToFile::endInTheLastStepLeavesNothingAfterTheNextStart_data()
{
    EndedRun::addEnds({SIGTERM, SIGKILL});
}

void TestPrintToFile::endInTheLastStepLeavesNothingAfterTheNextStart()
{
    QFETCH(int, signal);
    QFETCH(bool, leftUntilTheStart);
    if (EndedRun::isThisOne()) {
        ListingFixture fx;
        QVERIFY(fx.isValid());
        const QString file = fx.outPath(QStringLiteral("list.pdf"));
        QVERIFY(writeText(file, "old bytes"));
        const QString out = QFileInfo(file).absolutePath();
        // The run stops when the last page has been painted into the new file.
        struct StopAfterTheLastPage : ReportProgress
        {
            QString out;
            QStringList where;
            void statementStarted(const QSqlDatabase&) override {}
            void statementFinished(const QSqlDatabase&) override {}
            void advanced(qint64 done, qint64 total) override
            {
                if (done == total && !QDir(out).entryList({QStringLiteral("*.partial")}).isEmpty())
                    EndedRun::waitForTheEnd(where);
            }
        } stop;
        stop.out = out;
        stop.where = {fx.db.programFolder(), out};
        AppGlobals::CurrentReportName = QStringLiteral("crpListCustomer");
        frmReportPreview preview;
        QVERIFY(preview.report());
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        ReportProgress::setWatcher(&stop);
        ReportExporter::printToFile(*preview.report(), printer);
        ReportProgress::setWatcher(nullptr);
        QFAIL("the print ran to its end");
    }
    EndedRun::Run run;
    const QStringList folders = run.startAndWait();
    QCOMPARE(folders.size(), 2);
    const QString out = folders.at(1);
    const auto entries = [&out] { return QDir(out).entryList(QDir::Files | QDir::Hidden); };
    const QStringList printing = entries();
    QCOMPARE(printing.size(), 2);
    QVERIFY2(printing.at(1).startsWith(QLatin1String("list.pdf.")) &&
                 printing.at(1).endsWith(QLatin1String(".partial")),
             qPrintable(printing.join(QLatin1Char(' '))));
    QVERIFY2(run.end(signal), qPrintable(run.output()));
    QCOMPARE(entries(), leftUntilTheStart ? printing : QStringList{QStringLiteral("list.pdf")});

    QVERIFY(removeWhatAKilledRunLeft(folders.at(0)));
    QCOMPARE(entries(), QStringList{QStringLiteral("list.pdf")});
    QCOMPARE(fileText(out + QStringLiteral("/list.pdf")), QStringLiteral("old bytes"));
}

// A link that leads to a file not made yet: the checks make and remove nothing (the link stays
// a link), and the print makes the file the link leads to, as the system would.
void TestPrintToFile::danglingLinkLeadsToTheFileMade()
{
    ListingFixture fx;
    QVERIFY(fx.isValid());
    setPrinterSetup({});
    QVERIFY(QDir().mkpath(fx.outPath(QStringLiteral("made"))));
    const QString link = fx.outPath(QStringLiteral("link.pdf"));
    const QString made = fx.outPath(QStringLiteral("made/list.pdf"));
    QVERIFY(QFile::link(QStringLiteral("made/list.pdf"), link));

    frmReportPreview* preview = previewPrintingThrough(
        [&](QPrintDialog&, const PrintDialogParts& parts) { parts.printTo(link); });
    QVERIFY(preview);
    preview->cmdPrintReport->click();

    QVERIFY(fx.messages.log.isEmpty());
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(QFileInfo(link).symLinkTarget(), made);
    QVERIFY(fileText(made).startsWith(QStringLiteral("%PDF")));
}

// However the printer was set up, the file it would open is held to the same rule before the
// print begins.
void TestPrintToFile::everyPrinterSetUpIsHeldToTheRule()
{
    ListingFixture fx;
    QVERIFY(fx.isValid());
    const QString books = fx.db.main().databaseName();
    setPrinterSetup([&books](QPrinter& printer, bool, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(books);
        return true;
    });
    AppGlobals::CurrentReportName = QStringLiteral("crpListCustomer");
    auto* preview = new frmReportPreview;
    QVERIFY(preview->report());
    QVERIFY(!PrintReport(*preview->report(), true, nullptr, QStringLiteral("The customer list")));
    QCOMPARE(fx.messages.messageTexts(),
             QStringList{QStringLiteral("The customer list could not be printed to %1.\n\n%1 "
                                        "is a database of the program, kept in the program "
                                        "folder %2.  Please choose another file name.")
                             .arg(books, fx.db.programFolder())});
    QCOMPARE(readBack(books, QStringLiteral("SELECT COUNT(*) FROM tblInvoice;")),
             QStringLiteral("3"));
}

// A printer prints several pages on each sheet or only the odd or even pages, not both: Qt's
// Print button refuses the two together in a slot of its own, which the program's dialog does
// not call, so it makes the same check. Qt's own dialog is asked first: should Qt change its
// check or the boxes it reads, this fails.
void TestPrintToFile::pagesPerSheetAndAPageSetAreRefusedTogether()
{
    ListingFixture fx;
    QVERIFY(fx.isValid());
    for (const bool ours : {false, true}) {
        QPrinter printer(QPrinter::HighResolution);
        const std::unique_ptr<QPrintDialog> dialog =
            ours ? std::make_unique<ProgramPrintDialog>(&printer)
                 : std::make_unique<QPrintDialog>(&printer);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        const PrintDialogParts parts(*dialog);
        QVERIFY(parts.isComplete());
        // No printer is set up here: the file box is turned off, as Qt turns it off for one.
        parts.outputFile->setEnabled(false);
        auto* pageSet = dialog->findChild<QComboBox*>(QStringLiteral("pageSetCombo"));
        QVERIFY(pageSet);
        QCOMPARE(pageSet->itemText(0), QStringLiteral("All Pages"));
        QCOMPARE(pageSet->itemText(1), QStringLiteral("Odd Pages"));
        pageSet->setCurrentIndex(1);
        // Two pages on each sheet, chosen in the printer's properties.
        RealFileDialog::whenShown<QDialog>([](QDialog& properties) {
            auto* perSheet = properties.findChild<QComboBox*>(QStringLiteral("pagesPerSheetCombo"));
            QVERIFY(perSheet);
            QCOMPARE(perSheet->itemText(0), QStringLiteral("1 (1x1)"));
            perSheet->setCurrentIndex(1);
            properties.accept();
        });
        auto* properties = dialog->findChild<QAbstractButton*>(QStringLiteral("properties"));
        QVERIFY(properties);
        properties->click();
        QVERIFY(!QTest::currentTestFailed());

        QString qtTold;
        if (!ours) {
            RealFileDialog::whenShown<QMessageBox>([&qtTold](QMessageBox& box) {
                qtTold = box.text();
                box.accept();
            });
        }
        parts.print->click();
        QVERIFY(dialog->isVisible());
        if (ours) {
            QCOMPARE(fx.messages.messageTexts(),
                     QStringList{QStringLiteral(
                         "Pages per sheet and a page set (odd or even pages) cannot be printed "
                         "together.  Please set \"Pages per sheet\" under Properties back to 1, "
                         "or \"Page Set\" under Options back to All Pages.")});
        } else {
            QCOMPARE(qtTold, QStringLiteral("Options 'Pages Per Sheet' and 'Page Set' cannot be "
                                            "used together.\nPlease turn one of those options "
                                            "off."));
        }
        // All pages again: the dialog is done and the print can begin.
        pageSet->setCurrentIndex(0);
        parts.print->click();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
    }
}

// The output file box completes the name typed from a list of the folder's files, whose types
// are told from their names: a look into a database file would drop SQLite's locks on it.
void TestPrintToFile::typedFolderIsListedByNamesAlone()
{
    ListingFixture fx;
    QVERIFY(fx.isValid());
    const QString folder = QFileInfo(fx.db.main().databaseName()).absolutePath();
    const QStringList files =
        PosixLocks::withJournals({fx.db.main().databaseName(), fx.db.options().databaseName()});
    const PosixLocks::Witnesses witnesses(files);
    QCOMPARE(witnesses.watched(), files);

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    ProgramPrintDialog dialog(&printer);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const PrintDialogParts parts(dialog);
    QVERIFY(parts.isComplete());
    parts.outputFile->setFocus();
    parts.outputFile->selectAll();
    QTest::keyClicks(parts.outputFile, folder + QLatin1Char('/'));
    auto* model = qobject_cast<QFileSystemModel*>(parts.outputFile->completer()->model());
    QVERIFY(model);
    const QModelIndex root = model->index(folder);
    if (model->canFetchMore(root))
        model->fetchMore(root);
    QTRY_VERIFY_WITH_TIMEOUT(model->rowCount(root) >= files.size(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(ListedFiles::typed(*model, root), 30000);
    dialog.reject();
    QCOMPARE(witnesses.dropped(), QStringList());
}

// Browse... asks for the file in the program's own file dialog, and prints to the file chosen.
void TestPrintToFile::browseOpensTheProgramsFileDialog()
{
    ListingFixture fx;
    QVERIFY(fx.isValid());
    QPrinter printer(QPrinter::HighResolution);
    ProgramPrintDialog dialog(&printer);
    dialog.show();
    const PrintDialogParts parts(dialog);
    QVERIFY(parts.isComplete());
    parts.outputFile->setText(QStringLiteral("/tmp/Quince & Co.pdf"));
    const QString chosen = fx.outPath(QStringLiteral("list.pdf"));
    fx.messages.fileAnswers << chosen;
    auto* browse = dialog.findChild<QAbstractButton*>(QStringLiteral("fileBrowser"));
    QVERIFY(browse);
    browse->click();
    const QList<ScriptedMessageService::Request> asked =
        fx.messages.requests(ScriptedMessageService::Kind::File);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().title, QStringLiteral("Print to File"));
    QCOMPARE(asked.first().file.mode, MessageService::FileMode::Save);
    QCOMPARE(asked.first().file.defaultName, QStringLiteral("/tmp/Quince & Co.pdf"));
    QCOMPARE(parts.outputFile->text(), chosen);
    QCOMPARE(parts.printers->currentText(), QStringLiteral("Print to File (PDF)"));
    dialog.reject();
}

QTEST_MAIN(TestPrintToFile)
#include "tst_PrintToFile.moc"
