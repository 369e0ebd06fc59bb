// Enter typed through the X server into the completion list of a file name, in the program's
// file dialogs and the print dialog's output file box: with no entry of the list chosen the
// dialog takes the name typed, as with no list shown; with an entry chosen the entry's name
// goes into the box, and the dialog waits.

#include "FileDialogs.h"
#include "ModalBoxes.h"
#include "ProgramOnX.h"
#include "ProgramPrintDialog.h"
#include "ProgramTestMain.h"
#include "QtMessageService.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

bool makeFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

// The modal dialog up with the keys, with the box the name is typed in: the file dialog once
// it lists its folder, as a user sees it before typing; the print dialog.
QLineEdit* nameBoxReady()
{
    QWidget* dialog = QApplication::activeModalWidget();
    if (!HasTheKeys(dialog))
        return nullptr;
    if (qobject_cast<QFileDialog*>(dialog)) {
        auto* shown = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
        return shown && shown->model()->rowCount(shown->rootIndex()) > 0
                   ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                   : nullptr;
    }
    return qobject_cast<QPrintDialog*>(dialog)
               ? dialog->findChild<QLineEdit*>(QStringLiteral("filename"))
               : nullptr;
}

QAbstractItemView* completionList(const QLineEdit* box)
{
    return box && box->completer() ? box->completer()->popup() : nullptr;
}

// The program's file dialog for opening a list ("open") or saving an archive ("save") in
// `folder`: the name it gave.
QString askFileName(const QString& dialog, const QString& folder)
{
    MessageService::FileRequest request;
    const bool saving = dialog == QLatin1String("save");
    request.mode = saving ? MessageService::FileMode::Save : MessageService::FileMode::Open;
    request.title = dialog;
    request.filter = saving ? archiveFileFilter() : csvFileFilter();
    request.startFolder = folder;
    return QtMessageService().fileDialog(request);
}

} // namespace

class tst_FileNameCompletion : public ProgramOnXAndReader
{
    Q_OBJECT

private slots:
    void typedNameTaken_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("inFolder");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("taken");
        QTest::newRow("open, a file's whole name") << "open"
                                                   << "lists-2026.csv"
                                                   << "lists-2026.csv"
                                                   << "lists-2026.csv";
        QTest::newRow("open, a file's first letters") << "open"
                                                      << "lists-2026.csv"
                                                      << "lists"
                                                      << "lists";
        QTest::newRow("save, a file's first letters") << "save"
                                                      << "arch-2026.dat"
                                                      << "arch"
                                                      << "arch.dat";
        QTest::newRow("print to a file, a file's first letters") << "print"
                                                                 << "out-2026.pdf"
                                                                 << "out"
                                                                 << "out";
    }
    // A name typed, the completion list shown with no entry chosen: Enter closes the dialog
    // with the name typed, not the entry's.
    void typedNameTaken()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, inFolder);
        QFETCH(QString, typed);
        QFETCH(QString, taken);
        const bool printing = dialog == QLatin1String("print");
        // The print dialog's box completes a full path, in folders Qt has read from the home
        // folder on; a file dialog's, a name in the folder it shows.
        QTemporaryDir folder(
            (printing ? QDir::home() : QDir::temp()).filePath(QStringLiteral("names-XXXXXX")));
        QVERIFY(folder.isValid());
        QVERIFY(makeFile(folder.filePath(inFolder)));
        if (printing)
            typed = folder.filePath(typed);
        QPointer<QLineEdit> box;
        QString chosen;
        bool closed = false;

        UserSteps steps;
        steps
            .when(
                QStringLiteral("start"), [] { return true; },
                [&] {
                    QTimer::singleShot(0, [&] {
                        if (printing) {
                            QPrinter printer;
                            ProgramPrintDialog printing(&printer);
                            if (execOver(printing) == QDialog::Accepted)
                                chosen = printer.outputFileName();
                        } else {
                            chosen = askFileName(dialog, folder.path());
                        }
                        closed = true;
                    });
                })
            .when(
                QStringLiteral("dialog up, with the box for the name"),
                [&] { return (box = nameBoxReady()); },
                [&] {
                    // The print dialog's last printer prints to a file.
                    if (auto* printers =
                            box->window()->findChild<QComboBox*>(QStringLiteral("printers")))
                        printers->setCurrentIndex(printers->count() - 1);
                    box->setFocus();
                    keys.tap(QStringLiteral("ctrl+a"));
                    keys.type(typed);
                })
            .when(
                QStringLiteral("name typed, its completions listed, none chosen"),
                [&] {
                    QAbstractItemView* list = completionList(box);
                    return box && box->text() == typed && list && list->isVisible() &&
                           list->model()->rowCount() > 0 && !list->currentIndex().isValid();
                },
                [&] { keys.tap(QStringLiteral("Return")); })
            .when(QStringLiteral("dialog closed"), [&] { return closed; });
        QString stuck;
        QVERIFY2(steps.run(&stuck), qPrintable(stuck));

        QCOMPARE(chosen, folder.filePath(taken));
    }

    // An entry reached with Down stays chosen while the list refills as a file comes into the
    // folder, and Enter puts its name in the box; the dialog waits.
    void chosenEntryKeptAsTheListRefills()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QVERIFY(makeFile(folder.filePath(QStringLiteral("lists-2026.csv"))));
        QPointer<QLineEdit> box;
        QString chosen;
        bool closed = false;
        bool dialogUp = false;
        QString named;

        UserSteps steps;
        steps
            .when(
                QStringLiteral("start"), [] { return true; },
                [&] {
                    QTimer::singleShot(0, [&] {
                        chosen = askFileName(QStringLiteral("open"), folder.path());
                        closed = true;
                    });
                })
            .when(
                QStringLiteral("dialog up, its folder listed"),
                [&] { return (box = nameBoxReady()); },
                [&] {
                    box->setFocus();
                    keys.type(QStringLiteral("lists"));
                })
            .when(
                QStringLiteral("completion list"),
                [&] {
                    QAbstractItemView* list = completionList(box);
                    return box && box->text() == QLatin1String("lists") && list &&
                           list->isVisible() && list->model()->rowCount() == 1;
                },
                [&] { keys.tap(QStringLiteral("Down")); })
            .when(
                QStringLiteral("entry reached"),
                [&] { return completionList(box)->currentIndex().isValid(); },
                [&] { QVERIFY(makeFile(folder.filePath(QStringLiteral("lists-2027.csv")))); })
            .when(
                QStringLiteral("list refilled, the entry still chosen"),
                [&] {
                    QAbstractItemView* list = completionList(box);
                    return list && list->model()->rowCount() == 2 &&
                           list->currentIndex().data().toString() ==
                               QLatin1String("lists-2026.csv");
                },
                [&] { keys.tap(QStringLiteral("Return")); })
            .when(
                QStringLiteral("list closed"),
                [&] { return !completionList(box) || !completionList(box)->isVisible(); },
                [&] {
                    QWidget* dialog = box ? box->window() : nullptr;
                    dialogUp = dialog && dialog->isVisible();
                    named = box ? box->text() : QString();
                    keys.tap(QStringLiteral("Escape"));
                })
            .when(QStringLiteral("dialog closed"), [&] { return closed; });
        QString stuck;
        QVERIFY2(steps.run(&stuck), qPrintable(stuck));

        QVERIFY(dialogUp);
        QCOMPARE(named, QStringLiteral("lists-2026.csv"));
        QCOMPARE(chosen, QString());
    }
};

ZAP_TEST_MAIN(tst_FileNameCompletion)
#include "tst_FileNameCompletion.moc"
