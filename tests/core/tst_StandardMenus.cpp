/*
 * Tests StandardMenus. It fills a window's menu bar, named ctbMenu, with New, View and Help menus,
 * and their items are enabled only for windows that WindowRegistry can create. Each item hands its
 * command text to the callback given at construction. It also covers the short pause after a
 * command, the commands that run without any window, and the texts of ReportFailure and
 * AskAfterFailure. Message tests go through a scripted service, and cleanup uninstalls it after
 * every test.
 */
#include "FailureReporter.h"
#include "ScriptedMessageService.h"
#include "StandardMenus.h"
#include "WindowRegistry.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

using Kind = ScriptedMessageService::Kind;

class TestStandardMenus : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test, so a scripted service never leaks into the next one.
    void cleanup() { MessageService::install(nullptr); }

    // The New and View items can be chosen only when their window can open;
    // every item hands its command text to the window.
    void itemsFollowTheWindowsThatCanOpen()
    {
        // Only these two factories are registered here, so only the matching New and View items
        // are expected to be enabled.
        WindowRegistry::registerFactory(QStringLiteral("frmSupplierEntryModifier"),
                                        [] { return new QWidget; });
        WindowRegistry::registerFactory(QStringLiteral("frmCustomerList"),
                                        [] { return new QWidget; });
        QMainWindow window;
        QStringList dispatched;
        StandardMenus menus(&window, [&](const QString& command) { dispatched << command; });
        QMenu* file = menus.addMenu(QStringLiteral("&File"));
        menus.addNewMenu(file);
        menus.addViewMenu();
        QMenu* help = menus.addHelpMenu();

        QCOMPARE(window.menuBar(), menus.menuBar());
        QCOMPARE(menus.menuBar()->objectName(), QStringLiteral("ctbMenu"));
        // Items are found by their object name, which equals their command text.
        const auto item = [&](const char* command) {
            return window.findChild<QAction*>(QString::fromLatin1(command));
        };
        QVERIFY(item("New Supplier")->isEnabled());
        QVERIFY(!item("New Product")->isEnabled());
        QVERIFY(item("View Customer List")->isEnabled());
        QVERIFY(!item("View Invoice List")->isEnabled());
        QCOMPARE(item("About")->text(), QStringLiteral("About Zap! Invoice"));
        QCOMPARE(help->actions().size(), 9); // six items, three separators

        item("New Supplier")->trigger();
        item("User Manual")->trigger();
        QCOMPARE(dispatched, (QStringList{"New Supplier", "User Manual"}));
    }

    // A menu command takes the menu bar away for a moment; the end of the
    // pause gives back both bars.
    void pauseAfterACommand()
    {
        QMainWindow window;
        StandardMenus menus(&window, [](const QString&) {});
        auto* toolBar = window.addToolBar(QStringLiteral("bar"));
        menus.setToolBar(toolBar);
        // The tool bar is disabled beforehand to show that the end of the pause enables it even if
        // it was off.
        toolBar->setEnabled(false);
        menus.pause();
        QVERIFY(!menus.menuBar()->isEnabled());
        QCOMPARE(menus.pauseTimer()->objectName(), QStringLiteral("tmrMenuSelection"));
        QCOMPARE(menus.pauseTimer()->interval(), 50);
        // QTRY_VERIFY keeps processing events and retrying until the 50 ms timer has fired and the
        // bar is enabled again.
        QTRY_VERIFY(menus.menuBar()->isEnabled());
        QVERIFY(toolBar->isEnabled());
    }

    void sharedCommandsAreOnlyTheSharedOnes()
    {
        auto& messages = ScriptedMessageService::install();
        messages.shellAnswers << true;
        // FEEDBACK is shared: it returns true and makes one shell request, which the queued true
        // answers. Every other text returns false, including lowercase near-matches. The log still
        // holds one entry afterwards, so the refused commands showed nothing.
        QVERIFY(StandardMenus::runSharedCommand(QStringLiteral("FEEDBACK"), nullptr));
        QCOMPARE(messages.requests(Kind::Shell).size(), 1);
        for (const char* other : {"Save", "Close", "Delete Current Supplier", "view", "news"})
            QVERIFY2(!StandardMenus::runSharedCommand(QString::fromLatin1(other), nullptr), other);
        QCOMPARE(messages.log.size(), 1);
    }

    void failuresCarryTheirReason()
    {
        auto& messages = ScriptedMessageService::install();
        // Each kind has a fixed sentence, and the reason, when one is given, follows after a blank
        // line.
        ReportFailure(Failure::Read, QStringLiteral("customers"), QStringLiteral("disk I/O error"));
        ReportFailure(Failure::Gone, QStringLiteral("record"));
        QCOMPARE(messages.messageTexts(),
                 (QStringList{"The customers cannot be read from the database.\n\ndisk I/O error",
                              "This record is no longer in the database; it has been deleted from "
                              "its list or in another window. Nothing was saved."}));
        QCOMPARE(messages.log.first().icon, MessageService::Icon::Exclamation);
        QCOMPARE(messages.log.first().title, QStringLiteral("Zap! Invoice"));

        // The queued answer becomes AskAfterFailure's result, and the question must not make Yes
        // the default button.
        messages.yesNoAnswers << true;
        QVERIFY(AskAfterFailure(Failure::Unsaved, QStringLiteral("supplier")));
        QVERIFY(messages.log.last().text.startsWith("The supplier has not been saved."));
        QVERIFY(!messages.log.last().yesIsDefault);
    }
};

QTEST_MAIN(TestStandardMenus)
#include "tst_StandardMenus.moc"
