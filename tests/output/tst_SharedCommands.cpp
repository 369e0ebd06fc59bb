/*
 * Checks the shared commands that open outside pages and files through the message service's
 * shell, and the commands that open the archive and import wizards. init installs a fresh
 * ScriptedMessageService before each test and cleanup removes it, so each test reads only its own
 * log of shell requests and message boxes. The shell tests pause the opener so they can watch the
 * WaitNote while it waits, and the scripted answers decide whether each start succeeds. The wizard
 * tests register factories that build self-closing dialogs, and then check which registered
 * windows allow a wizard to open.
 */
#include "Messages.h"
#include "ScriptedMessageService.h"
#include "SharedCommands.h"
#include "WaitNote.h"
#include "WindowRegistry.h"

#include <QDialog>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

namespace {

// A wizard that closes itself once it is shown, counting its showings.
QWidget* selfClosingWizard(int* shown)
{
    // The dialog has no parent. The zero-delay timer fires once its event loop runs, and it counts
    // a showing only if the dialog is visible and modal at that moment. accept then closes it, so
    // the command that opened it can return.
    auto* wizard = new QDialog;
    QTimer::singleShot(0, wizard, [wizard, shown] {
        if (wizard->isVisible() && wizard->isModal())
            ++*shown;
        wizard->accept();
    });
    return wizard;
}

} // namespace

class TestSharedCommands : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_messages = &ScriptedMessageService::install(); }
    void cleanup() { MessageService::install(nullptr); }

    void shellFailuresShowTheirMessages_data();
    void shellFailuresShowTheirMessages();
    void wizardWithoutItsWindowDoesNothing();
    void wizardsOpenModalBesideTheListOnly();

private:
    ScriptedMessageService* m_messages = nullptr;
};

void TestSharedCommands::shellFailuresShowTheirMessages_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("message");
    QTest::addColumn<QString>("note");
    // command indexes the function table in the test, message is the MessageText id expected on
    // failure, and note is the waiting text.
    QTest::newRow("feedback") << 0 << 910 << "Opening the Feedback page...";
    QTest::newRow("home page") << 1 << 910 << "Opening the home page...";
    QTest::newRow("product update") << 2 << 910 << "Opening the Product Update page...";
    QTest::newRow("technical support") << 3 << 910 << "Opening the Technical Support page...";
    QTest::newRow("user manual") << 4 << 911 << "Opening the User's Guide...";
    QTest::newRow("import error log") << 5 << 915 << "Opening the import error log...";
}

// The window the command came from says what is opening until the opener answers, and
// no longer: a start that fails at once shows the message alone.
void TestSharedCommands::shellFailuresShowTheirMessages()
{
    QFETCH(int, command);
    QFETCH(int, message);
    QFETCH(QString, note);
    // The order must match the command numbers in the data rows, 0 to 5.
    bool (*const commands[])(QWidget*, const QString&) = {
        OpenFeedbackPage,         OpenHomePage,   OpenProductUpdatePage,
        OpenTechnicalSupportPage, OpenUserManual, OpenImportErrorLog};
    QWidget window;
    auto* box = new QLineEdit(&window);
    window.resize(400, 300);
    // The window must be active with the line edit focused, so that the later check proves the
    // note did not take the focus.
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    // Only visible WaitNote children count; a hidden note is left out.
    const auto notes = [&window] {
        QStringList shown;
        for (const WaitNote* n : window.findChildren<WaitNote*>()) {
            if (n->isVisible())
                shown << n->text();
        }
        return shown;
    };

    // The opener holds its answer until answerOpeners is called. The first start is scripted to
    // succeed and the second to fail.
    m_messages->openersWait = true;
    m_messages->shellAnswers << true << false;
    QVERIFY(commands[command](box, "target one"));
    QCOMPARE(notes(), QStringList{note});
    // It stands at the window's foot and leaves the focus where it was.
    const WaitNote* shown = window.findChild<WaitNote*>();
    QVERIFY(window.rect().contains(shown->geometry()));
    QVERIFY(box->hasFocus());
    // While the opener waits, only the note appears and no message box is shown.
    QVERIFY(m_messages->messageTexts().isEmpty());
    m_messages->answerOpeners();
    QCOMPARE(notes(), QStringList());

    QVERIFY(!commands[command](box, "target two"));
    QCOMPARE(notes(), QStringList());
    // Both starts reached the shell, and the second carried its own target.
    const auto shell = m_messages->requests(ScriptedMessageService::Kind::Shell);
    QCOMPARE(shell.size(), 2);
    QCOMPARE(shell.at(1).text, QStringLiteral("target two"));
    const auto boxes = m_messages->requests(ScriptedMessageService::Kind::Message);
    QCOMPARE(boxes.size(), 1);
    // The failure box uses the row's message id, for example 911 for the user manual, under the
    // application title.
    QCOMPARE(boxes.first().text, MessageText(message));
    QCOMPARE(boxes.first().title, QStringLiteral("Zap! Invoice"));
}

void TestSharedCommands::wizardWithoutItsWindowDoesNothing()
{
    // Only an invoice list is registered and no wizard factory is registered here, so both
    // commands must show nothing and add no form.
    QWidget list;
    WindowRegistry::registerWindow(&list, "frmInvoiceList");
    OpenArchiveWizard();
    OpenImportWizard();
    QVERIFY(m_messages->log.isEmpty());
    QCOMPARE(CountOpenForms(), 1);
}

void TestSharedCommands::wizardsOpenModalBesideTheListOnly()
{
    int archiveShown = 0;
    int importShown = 0;
    // Each factory builds a dialog that closes itself and records in its counter whether it was
    // shown modally.
    WindowRegistry::registerFactory("frmArchive", [&] { return selfClosingWizard(&archiveShown); });
    WindowRegistry::registerFactory("frmImportWizard1",
                                    [&] { return selfClosingWizard(&importShown); });
    QWidget list;
    WindowRegistry::registerWindow(&list, "frmCustomerList");

    OpenArchiveWizard();
    OpenImportWizard();
    QCOMPARE(archiveShown, 1);
    QCOMPARE(importShown, 1);
    QVERIFY(m_messages->log.isEmpty());
    // The closed wizards are deleted first, so the customer list is the only open form left.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(CountOpenForms(), 1);

    {
        QWidget record;
        // With an invoice entry window also open, neither wizard opens again and each command
        // shows its own message, 907 then 916, in call order.
        WindowRegistry::registerWindow(&record, "frmInvoiceEntryModifier");
        OpenArchiveWizard();
        OpenImportWizard();
    }
    QCOMPARE(archiveShown, 1);
    QCOMPARE(importShown, 1);
    QCOMPARE(m_messages->messageTexts(), (QStringList{MessageText(907), MessageText(916)}));
}

QTEST_MAIN(TestSharedCommands)
#include "tst_SharedCommands.moc"
