#include "Messages.h"
#include "ScriptedMessageService.h"
#include "SharedCommands.h"
#include "WindowRegistry.h"

#include <QDialog>
#include <QTimer>
#include <QtTest>

namespace {

// A wizard that closes itself once it is shown, counting its showings.
QWidget* selfClosingWizard(int* shown)
{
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
    QTest::newRow("feedback") << 0 << 910;
    QTest::newRow("home page") << 1 << 910;
    QTest::newRow("product update") << 2 << 910;
    QTest::newRow("technical support") << 3 << 910;
    QTest::newRow("user manual") << 4 << 911;
    QTest::newRow("import error log") << 5 << 915;
}

void TestSharedCommands::shellFailuresShowTheirMessages()
{
    QFETCH(int, command);
    QFETCH(int, message);
    bool (*const commands[])(const QString&) = {OpenFeedbackPage,      OpenHomePage,
                                                OpenProductUpdatePage, OpenTechnicalSupportPage,
                                                OpenUserManual,        OpenImportErrorLog};
    m_messages->shellAnswers << true << false;
    QVERIFY(commands[command]("target one"));
    QVERIFY(m_messages->messageTexts().isEmpty());
    QVERIFY(!commands[command]("target two"));
    const auto shell = m_messages->requests(ScriptedMessageService::Kind::Shell);
    QCOMPARE(shell.size(), 2);
    QCOMPARE(shell.at(1).text, QStringLiteral("target two"));
    const auto boxes = m_messages->requests(ScriptedMessageService::Kind::Message);
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().text, MessageText(message));
    QCOMPARE(boxes.first().title, QStringLiteral("Zap! Invoice"));
}

void TestSharedCommands::wizardWithoutItsWindowDoesNothing()
{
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
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(CountOpenForms(), 1);

    {
        QWidget record;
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
