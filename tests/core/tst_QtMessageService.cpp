/*
 * Tests QtMessageService, which shows message boxes, yes/no and yes/no/cancel questions, an input
 * box and a file dialog, and opens paths and web addresses through the desktop. Most slots arm
 * whenModal before the blocking call: a timer then finds the box inside its own event loop and
 * acts on it with keys, clicks or close events, and the call returns the answer for comparison.
 * The static make...Box methods are checked directly for titles, icons, buttons and defaults. The
 * last slot puts a script, named as the desktop opener, first on PATH to check the busy pointer,
 * the wait note and the failure message of OpenWithShell.
 */
#include "MessageTable.h"
#include "Messages.h"
#include "QtMessageService.h"
#include "WaitNote.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>
#include <qpa/qwindowsysteminterface.h>

#include <functional>

namespace {

// Runs `act` on the modal widget once it is shown and has taken the activation, as a user
// finds it (after 5 s at the most; the boxes wait in their own loop).
void whenModal(const std::function<void(QWidget*)>& act, int triesLeft = 250)
{
    // The first try runs as soon as the event loop turns and later ones every 20 ms, so 250 tries
    // give about 5 s. Until the last try only a box that holds the activation counts, so keys
    // reach it as they would a user's. On the last try a visible box is used anyway, and with none
    // the act is dropped.
    QTimer::singleShot(triesLeft == 250 ? 0 : 20, [act, triesLeft] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible() &&
            (QApplication::activeWindow() == modal || triesLeft == 0))
            act(modal);
        else if (triesLeft > 0)
            whenModal(act, triesLeft - 1);
    });
}

} // namespace

// Lets QTest columns and QFETCH carry the NoDrops enum.
Q_DECLARE_METATYPE(MessageService::NoDrops)

class TestQtMessageService : public QObject
{
    Q_OBJECT

private slots:
    void yesNoBoxes_data()
    {
        QTest::addColumn<bool>("yesIsDefault");
        QTest::addColumn<int>("expectedDefault");
        QTest::newRow("Yes default") << true << int(QMessageBox::Yes);
        QTest::newRow("No default") << false << int(QMessageBox::No);
    }
    void yesNoBoxes()
    {
        QFETCH(bool, yesIsDefault);
        QFETCH(int, expectedDefault);
        // The box is built without being shown, so its settings can be read without entering a
        // modal loop.
        auto box = QtMessageService::makeYesNoBox(
            QStringLiteral("Invoice Deletion"), QStringLiteral("Delete?"),
            MessageService::Icon::Exclamation, yesIsDefault, MessageService::NoDrops::Nothing);
        QCOMPARE(box->windowTitle(), QStringLiteral("Invoice Deletion"));
        QCOMPARE(box->text(), QStringLiteral("Delete?"));
        // Exclamation shows the Warning icon.
        QCOMPARE(box->icon(), QMessageBox::Warning);
        QCOMPARE(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(int(box->standardButton(box->defaultButton())), expectedDefault);
        // Esc always answers No, whichever button is the default.
        QCOMPARE(int(box->standardButton(box->escapeButton())), int(QMessageBox::No));
    }

    // The question before the program ends: Enter saves, Esc (or closing the box) changes
    // nothing.
    void yesNoCancelBox()
    {
        auto box = QtMessageService::makeYesNoCancelBox(QStringLiteral("Save changes"),
                                                        QStringLiteral("Save?"),
                                                        MessageService::Icon::Exclamation);
        QCOMPARE(box->standardButtons(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(box->icon(), QMessageBox::Warning);

        QtMessageService service;
        const auto ask = [&service] {
            return service.askYesNoCancel(QStringLiteral("t"), QStringLiteral("q"),
                                          MessageService::Icon::Exclamation, nullptr);
        };
        // Each whenModal is armed just before its own ask, because one timer serves only one box.
        whenModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
        // Enter answers Yes, so Yes is the default; Esc answers Cancel and not No.
        QCOMPARE(ask(), MessageService::Answer::Yes);
        whenModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
        QCOMPARE(ask(), MessageService::Answer::Cancel);
        whenModal(
            [](QWidget* w) { static_cast<QMessageBox*>(w)->button(QMessageBox::No)->click(); });
        QCOMPARE(ask(), MessageService::Answer::No);
    }

    // Each answer of the question before the end has its access key.
    void yesNoCancelAccessKeys_data()
    {
        QTest::addColumn<int>("letter");
        QTest::addColumn<int>("answer");
        QTest::newRow("Alt+Y") << int(Qt::Key_Y) << int(MessageService::Answer::Yes);
        QTest::newRow("Alt+N") << int(Qt::Key_N) << int(MessageService::Answer::No);
        QTest::newRow("Alt+C") << int(Qt::Key_C) << int(MessageService::Answer::Cancel);
    }
    void yesNoCancelAccessKeys()
    {
        QFETCH(int, letter);
        QtMessageService service;
        bool answeredByKey = false;
        // If Alt+letter does not close the box within qWaitFor's default time, the box is closed
        // another way. askYesNoCancel then still returns, and the failure shows in answeredByKey
        // instead of as a hang.
        whenModal([letter, &answeredByKey](QWidget* w) {
            QTest::keyClick(w, Qt::Key(letter), Qt::AltModifier);
            answeredByKey = QTest::qWaitFor([w] { return !w->isVisible(); });
            if (!answeredByKey)
                w->close();
        });
        // QTEST compares the answer with the row's "answer" column; for example, Alt+N must give
        // No.
        QTEST(int(service.askYesNoCancel(QStringLiteral("Save changes"), QStringLiteral("q"),
                                         MessageService::Icon::Exclamation, nullptr)),
              "answer");
        QVERIFY(answeredByKey);
    }

    void okBox()
    {
        auto box = QtMessageService::makeMessageBox(
            QStringLiteral("Zap! Invoice"), QStringLiteral("Hello"), MessageService::Icon::None);
        QCOMPARE(box->windowTitle(), QStringLiteral("Zap! Invoice"));
        // Icon::None shows no icon, and the box has the Ok button only.
        QCOMPARE(box->icon(), QMessageBox::NoIcon);
        QCOMPARE(box->standardButtons(), QMessageBox::Ok);
    }

    // Pressing Enter chooses the default button.
    void enterChoosesDefault_data()
    {
        QTest::addColumn<bool>("yesIsDefault");
        QTest::newRow("Enter on a Yes-default box answers Yes") << true;
        QTest::newRow("Enter on a No-default box answers No") << false;
    }
    void enterChoosesDefault()
    {
        QFETCH(bool, yesIsDefault);
        QtMessageService service;
        whenModal([](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); });
        // askYesNo returns true for Yes, so Enter on a box whose default is Yes must give true.
        QCOMPARE(service.askYesNo(QStringLiteral("t"), QStringLiteral("q"),
                                  MessageService::Icon::Exclamation, yesIsDefault,
                                  MessageService::NoDrops::Nothing),
                 yesIsDefault);
    }

    // Esc, and a close that the window system asks for, answer No where No drops nothing; where
    // it drops the user's work they leave the question up, without a close button in its title
    // bar, until Yes or No is chosen.
    void leftWithoutAChoice_data()
    {
        // stays tells both whether the box is still up after Esc or the close and what askYesNo
        // returns, since a box that stays is then answered Yes.
        QTest::addColumn<MessageService::NoDrops>("noDrops");
        QTest::addColumn<bool>("byEscape");
        QTest::addColumn<bool>("stays");
        const auto nothing = MessageService::NoDrops::Nothing;
        const auto work = MessageService::NoDrops::Work;
        QTest::newRow("No drops nothing: Esc") << nothing << true << false;
        QTest::newRow("No drops nothing: closed") << nothing << false << false;
        QTest::newRow("No drops work: Esc") << work << true << true;
        QTest::newRow("No drops work: closed") << work << false << true;
    }
    void leftWithoutAChoice()
    {
        QFETCH(MessageService::NoDrops, noDrops);
        QFETCH(bool, byEscape);
        QFETCH(bool, stays);
        QtMessageService service;
        bool stayed = false;
        bool closeButton = true;
        // The title bar's close button is read before anything is done to the box.
        whenModal([&](QWidget* box) {
            closeButton = box->windowFlags().testFlag(Qt::WindowCloseButtonHint);
            // Esc is sent as a key; otherwise a close event is delivered at once through the
            // window-system interface, as when the user closes the window from its title bar.
            if (byEscape)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                QWindowSystemInterface::handleCloseEvent<
                    QWindowSystemInterface::SynchronousDelivery>(box->windowHandle());
            // A box that is still visible is answered Yes so the call returns. In row "No drops
            // work: Esc" the box stays, Yes is clicked, and askYesNo gives true, equal to stays.
            stayed = box->isVisible();
            if (stayed)
                static_cast<QMessageBox*>(box)->button(QMessageBox::Yes)->click();
        });
        QCOMPARE(service.askYesNo(QStringLiteral("t"), QStringLiteral("q"),
                                  MessageService::Icon::Exclamation, true, noDrops),
                 stays);
        QCOMPARE(stayed, stays);
        // The close button is there exactly when the box may be left without a choice.
        QCOMPARE(closeButton, !stays);
    }

    // Every box is wide enough for the window manager to show its whole title, with the
    // program's name after it, beside its own buttons.
    void boxesShowTheirWholeTitle_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::newRow("OK") << 1;
        QTest::newRow("Yes, No") << 2;
        QTest::newRow("Yes, No, Cancel") << 3;
    }
    void boxesShowTheirWholeTitle()
    {
        QFETCH(int, buttons);
        QtMessageService service;
        const QString title = QStringLiteral("Export data");
        int width = 0;
        int titleWidth = 0;
        // The title is measured in bold, with " — " and the application's display name after it as
        // a title bar may show it; Esc then closes each kind of box.
        whenModal([&](QWidget* box) {
            width = box->width();
            QFont bold = box->font();
            bold.setBold(true);
            titleWidth = QFontMetrics(bold).horizontalAdvance(title + QStringLiteral(" \u2014 ") +
                                                              qApp->applicationDisplayName());
            QTest::keyClick(box, Qt::Key_Escape);
        });
        const auto icon = MessageService::Icon::Exclamation;
        if (buttons == 1)
            service.showMessageBox(title, QStringLiteral("q"), icon);
        else if (buttons == 2)
            service.askYesNo(title, QStringLiteral("q"), icon, true,
                             MessageService::NoDrops::Nothing);
        else
            service.askYesNoCancel(title, QStringLiteral("q"), icon, nullptr);
        // The window manager's icon and its three buttons stand beside the title.
        QVERIFY2(width >= titleWidth + 100,
                 qPrintable(QStringLiteral("%1 for %2").arg(width).arg(titleWidth)));
    }

    void inputBox()
    {
        QtMessageService service;
        // The input box starts empty, and accepting it with text set returns that text.
        whenModal([](QWidget* w) {
            auto* dialog = qobject_cast<QInputDialog*>(w);
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Open an invoice"));
            QCOMPARE(dialog->labelText(), QStringLiteral("Please input invoice id."));
            QCOMPARE(dialog->textValue(), QString());
            dialog->setTextValue(QStringLiteral("INV0001"));
            dialog->accept();
        });
        QCOMPARE(service.inputBox(QStringLiteral("Please input invoice id."),
                                  QStringLiteral("Open an invoice")),
                 QStringLiteral("INV0001"));

        // Rejecting returns an empty string even though text was typed.
        whenModal([](QWidget* w) {
            static_cast<QInputDialog*>(w)->setTextValue(QStringLiteral("typed"));
            static_cast<QInputDialog*>(w)->reject();
        });
        QCOMPARE(service.inputBox(QStringLiteral("p"), QStringLiteral("t")), QString());
    }

    void saveDialog()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QtMessageService service;
        MessageService::FileRequest request;
        request.mode = MessageService::FileMode::Save;
        request.title = QStringLiteral("Export data in other format");
        // The ";;" separates filters, so the dialog must show two name filters.
        request.filter = QStringLiteral("Adobe PDF Files (*.pdf);;All Files (*)");
        request.defaultName = dir.filePath(QStringLiteral("Invoice.pdf"));
        request.overwritePrompt = true;
        whenModal([](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Export data in other format"));
            QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
            // With overwritePrompt set, the dialog keeps its own confirmation for an existing
            // file.
            QVERIFY(!dialog->testOption(QFileDialog::DontConfirmOverwrite));
            QCOMPARE(dialog->nameFilters(), (QStringList{QStringLiteral("Adobe PDF Files (*.pdf)"),
                                                         QStringLiteral("All Files (*)")}));
            static_cast<QDialog*>(dialog)->accept();
        });
        // Both sides go through QFileInfo, so the same file compares equal whatever form of its
        // path the dialog returns.
        QCOMPARE(QFileInfo(service.fileDialog(request)).absoluteFilePath(),
                 QFileInfo(dir.filePath(QStringLiteral("Invoice.pdf"))).absoluteFilePath());

        // Rejecting the dialog gives an empty string.
        whenModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
        QCOMPARE(service.fileDialog(request), QString());
    }

    // The program closes the window a box stands over while the box waits (a list replaced
    // by the next as that reads its rows): the box stays over where it was until the user
    // has read and answered it, and the answer is the user's.
    void boxOutlivesTheWindowItStandsOver_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("answer");
        QTest::newRow("message") << "message"
                                 << "";
        QTest::newRow("question") << "question"
                                  << "yes";
        QTest::newRow("input box") << "input box"
                                   << "INV0001";
        QTest::newRow("file dialog") << "file dialog"
                                     << "INV0001.pdf";
    }
    void boxOutlivesTheWindowItStandsOver()
    {
        QFETCH(QString, box);
        QFETCH(QString, answer);
        QTemporaryDir dir;
        // QPointer becomes null when the window is deleted, which the test checks at the end.
        QPointer<QWidget> window = new QWidget;
        window->show();
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        // Kept only to compare with the box's transient parent; it is never dereferenced after the
        // window is gone.
        const QWindow* over = window->windowHandle();

        bool stoodOver = false;
        bool stayed = false;
        whenModal([&](QWidget* modal) {
            // The box must be tied to the window as its transient parent, and this is read before
            // the window is deleted.
            stoodOver = modal->windowHandle() && modal->windowHandle()->transientParent() == over;
            delete window;
            // Processing events lets the deletion take effect before the box's visibility is read.
            QCoreApplication::processEvents();
            stayed = modal->isVisible();
            if (auto* input = qobject_cast<QInputDialog*>(modal))
                input->setTextValue(answer);
            // The file dialog gets a temporary folder and "INV0001" typed into its name field,
            // while the expected answer is INV0001.pdf, the only filter being PDF. The early
            // return keeps a second Return from reaching the dialog.
            if (auto* files = qobject_cast<QFileDialog*>(modal)) {
                files->setDirectory(dir.path());
                auto* nameBox = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                QVERIFY(nameBox);
                nameBox->setFocus();
                QTest::keyClicks(nameBox, QStringLiteral("INV0001"));
                QTest::keyClick(nameBox, Qt::Key_Return);
                return;
            }
            // The other boxes take Enter, which accepts OK, the default Yes, or the typed text.
            QTest::keyClick(modal, Qt::Key_Return);
        });
        QtMessageService service;
        QString answered;
        // A message box returns nothing, so answered stays empty, matching its row.
        if (box == QLatin1String("message")) {
            service.showMessageBox(QStringLiteral("Zap! Invoice"), QStringLiteral("Damaged"),
                                   MessageService::Icon::Exclamation);
        } else if (box == QLatin1String("question")) {
            answered = service.askYesNo(QStringLiteral("t"), QStringLiteral("q"),
                                        MessageService::Icon::Exclamation, true,
                                        MessageService::NoDrops::Nothing)
                           ? QStringLiteral("yes")
                           : QStringLiteral("no");
        } else if (box == QLatin1String("input box")) {
            answered = service.inputBox(QStringLiteral("Please input invoice id."),
                                        QStringLiteral("Open an invoice"));
        } else {
            MessageService::FileRequest request;
            request.mode = MessageService::FileMode::Save;
            request.filter = QStringLiteral("Adobe PDF Files (*.pdf)");
            answered = QFileInfo(service.fileDialog(request)).fileName();
        }
        QVERIFY(!window);
        QVERIFY(stoodOver);
        QVERIFY(stayed);
        QCOMPARE(answered, answer);
    }

    void shellUrls_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("url");
        QTest::newRow("web page") << QStringLiteral("https://example.org/a?b=1")
                                  << QStringLiteral("https://example.org/a?b=1");
        QTest::newRow("mail") << QStringLiteral("mailto:someone@example.org")
                              << QStringLiteral("mailto:someone@example.org");
        QTest::newRow("file") << QStringLiteral("/opt/zap/manual/manual.pdf")
                              << QStringLiteral("file:///opt/zap/manual/manual.pdf");
        QTest::newRow("file with blanks") << QStringLiteral("/opt/my zap/errorlog.txt")
                                          << QStringLiteral("file:///opt/my%20zap/errorlog.txt");
        QTest::newRow("empty") << QString() << QString();
    }
    void shellUrls()
    {
        QFETCH(QString, target);
        QFETCH(QString, url);
        // Paths without a scheme become file URLs with blanks percent-encoded; addresses with a
        // scheme are kept as they are, and an empty target gives an empty URL.
        QCOMPARE(QtMessageService::shellUrl(target).toString(QUrl::FullyEncoded), url);
    }

    void shellRefusesMissingFiles()
    {
        QtMessageService service;
        // A local file that is not there is refused before anything is started, and so is an empty
        // target.
        QVERIFY(
            !service.openWithShell(QStringLiteral("/nowhere/at/all/manual.pdf"), QString(), {}));
        QVERIFY(!service.openWithShell(QString(), QString(), {}));
    }

    // The desktop's opener, here a stand-in, answers after it has started that it could
    // not open the target (a file without a program for it, a web page without a
    // browser): its answer reaches the user as the command's own message. The busy
    // pointer and the note on the window show from the command on while the opener
    // looks, and are gone for the message.
    void openersFailureIsTold_data()
    {
        // Each row gives the target, the message number handed to OpenWithShell, the text expected
        // in the box, and what the opener must receive.
        QTest::addColumn<QString>("target"); // "<manual>": a manual that is there
        QTest::addColumn<int>("failureMessage");
        QTest::addColumn<QString>("told");   // %1 the manual
        QTest::addColumn<QString>("opened"); // what the opener was given
        QTest::newRow("manual, no program for it")
            << "<manual>" << 911
            << "No program on this computer is set up to open %1.\n\nInstall a program that "
               "opens this kind of file, then try again."
            << "%1";
        // For the web row the expected text is the one MessageTable holds for the same number, and
        // it names no file.
        QTest::newRow("web page, no browser")
            << "https://www.zapinvoice.example/zapinvoice/update.asp?nVersionNumber=2" << 910
            << MessageTable::text(910)
            << "https://www.zapinvoice.example/zapinvoice/update.asp?nVersionNumber=2";
    }
    void openersFailureIsTold()
    {
        QFETCH(QString, target);
        QFETCH(int, failureMessage);
        QFETCH(QString, told);
        QFETCH(QString, opened);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString manual = dir.filePath(QStringLiteral("manual.pdf"));
        QFile file(manual);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        if (target == QLatin1String("<manual>"))
            target = manual;
        const QString given = dir.filePath(QStringLiteral("given"));
        const QString answer = dir.filePath(QStringLiteral("answer"));
        QFile opener(dir.filePath(QStringLiteral("xdg-open")));
        // The script, named as the desktop opener, writes its first argument to "given" and waits
        // in 0.05 s steps until "answer" exists. It then prints a failure to standard error and
        // exits with 3, so the test can look at the window while the opener is still running.
        QVERIFY(opener.open(QIODevice::WriteOnly));
        // It answers once the test lets it.
        opener.write("#!/bin/sh\nprintf '%s' \"$1\" > '" + QFile::encodeName(given) +
                     "'\nwhile [ ! -e '" + QFile::encodeName(answer) +
                     "' ]; do sleep 0.05; done\n"
                     "echo \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n");
        opener.close();
        // The script is made executable for its owner and put first on PATH, so OpenWithShell
        // finds it before the system's opener.
        QVERIFY(opener.setPermissions(opener.permissions() | QFileDevice::ExeOwner));
        // The old PATH is kept so it can be put back once the message has been seen.
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(dir.path()) + ':' + path);

        // Reads the override cursor's shape, or the arrow when no override is set.
        const auto pointer = [] {
            const QCursor* cursor = QGuiApplication::overrideCursor();
            return cursor ? cursor->shape() : Qt::ArrowCursor;
        };
        QWidget window;
        window.resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Gives the wait note's text while the note is visible on the window, or an empty string
        // otherwise.
        const auto note = [&window] {
            const WaitNote* n = window.findChild<WaitNote*>();
            return n && n->isVisible() ? n->text() : QString();
        };
        QString shown;
        // These start values fail the comparisons below, so a message box that never appears
        // cannot pass.
        Qt::CursorShape pointerForMessage = Qt::BusyCursor;
        QString noteForMessage = QStringLiteral("not asked");
        // Up to 1500 tries of 20 ms, about 30 s, because the failure comes only after the opener
        // exits; a modal that is not a message box is left alone.
        whenModal(
            [&](QWidget* modal) {
                if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                    shown = box->text();
                    pointerForMessage = pointer();
                    noteForMessage = note();
                    box->accept();
                }
            },
            1500);
        // The call returns at once; the answer comes while events are handled.
        QVERIFY(OpenWithShell(&window, target, failureMessage, QStringLiteral("the thing")));
        // Right after the call, and again once the script has written its argument, the busy
        // pointer and the note are up.
        QCOMPARE(pointer(), Qt::BusyCursor);
        QCOMPARE(note(), QStringLiteral("Opening the thing..."));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(given), 30000);
        QCOMPARE(pointer(), Qt::BusyCursor);
        QCOMPARE(note(), QStringLiteral("Opening the thing..."));
        // Creating "answer" lets the script end with its failure.
        QFile letItAnswer(answer);
        QVERIFY(letItAnswer.open(QIODevice::WriteOnly));
        letItAnswer.close();
        QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty(), 30000);
        // While the message is shown and after it, the pointer is the arrow and the note is gone.
        QCOMPARE(pointerForMessage, Qt::ArrowCursor);
        QCOMPARE(noteForMessage, QString());
        QCOMPARE(pointer(), Qt::ArrowCursor);
        qputenv("PATH", path);
        // The message names the manual with native separators, while the opener was given the path
        // as it was.
        QCOMPARE(shown, told.arg(QDir::toNativeSeparators(manual)));
        QFile givenFile(given);
        QVERIFY(givenFile.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(givenFile.readAll()), opened.arg(manual));
    }
};

// QTEST_MAIN creates the QApplication that the widgets need.
QTEST_MAIN(TestQtMessageService)
#include "tst_QtMessageService.moc"
