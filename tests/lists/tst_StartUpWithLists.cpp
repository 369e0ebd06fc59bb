/*
 * Runs the real start-up twice in a temporary folder with the real list windows. The first run
 * creates the databases; the test then stores "Customer" as the start page, leaves a row in the
 * quotation buffer and exits. The second run must open a visible customer list as the start
 * window, leave no visible main window, and empty the buffer. The list's Exit command must then
 * close the main connection and hide the list. The instance lock is released after each run so the
 * next one can start.
 */
#include "AppGlobals.h"
#include "DatabaseHelpers.h"
#include "ListCommandDispatcher.h"
#include "ListWindow.h"
#include "ListWindows.h"
#include "ScriptedMessageService.h"
#include "StartUp.h"
#include "WindowRegistry.h"
#include "frmMain.h"

#include <QApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

// The real start-up with the real list windows, and the list's "exit".
class TestStartUpWithLists : public QObject
{
    Q_OBJECT

private slots:
    void startsOnTheSettingsListAndExitsCleanly()
    {
        ScriptedMessageService::install();
        QTemporaryDir dir;
        setProgramFolder(dir.path());
        RegisterListWindows();
        // First run makes the databases; the start page is stored with capitals.
        QVERIFY(RunStartUp({}, 0));
        QVERIFY(
            executeStatement(OptionsConnection(),
                             QStringLiteral("UPDATE tblOptions SET DefaultScreenAfterSplash = ?"),
                             {QStringLiteral("Customer")}));
        // A leftover buffer row that the second start-up is expected to clear.
        QVERIFY(executeStatement(
            MainConnection(), QStringLiteral("INSERT INTO tblQuotationProductBuffer "
                                             "(QuotationInternalUniqueID, ProductInternalUniqueID) "
                                             "VALUES (3, 4)")));
        ExitApplication();
        releaseInstanceLock();

        // This run passes ShowStartList to start-up, and the stored "Customer" page must lead to
        // exactly one frmCustomerList.
        QVERIFY(RunStartUp({nullptr, ShowStartList}, 0.05));
        const QList<QWidget*> lists =
            WindowRegistry::windowsNamed(QStringLiteral("frmCustomerList"));
        QCOMPARE(lists.size(), 1);
        auto* list = qobject_cast<ListWindow*>(lists.first());
        QVERIFY(list);
        QVERIFY(list->isVisible());
        // QTRY_VERIFY keeps processing events while it polls, so a main window hidden only after
        // start-up returns still passes.
        QTRY_VERIFY(std::none_of(
            QApplication::topLevelWidgets().cbegin(), QApplication::topLevelWidgets().cend(),
            [](QWidget* w) { return qobject_cast<frmMain*>(w) && w->isVisible(); }));
        QSqlQuery buffer(MainConnection());
        QVERIFY(buffer.exec(QStringLiteral("SELECT count(*) FROM tblQuotationProductBuffer")) &&
                buffer.next());
        QCOMPARE(buffer.value(0).toInt(), 0);
        // Resetting the query releases its result set on the main connection before Exit closes
        // that connection.
        buffer = QSqlQuery();

        list->commands()->menuItemChosen(QStringLiteral("Exit"));
        QVERIFY(!MainConnection().isOpen());
        QVERIFY(!list->isVisible());
        releaseInstanceLock();
        MessageService::install(nullptr);
    }
};

QTEST_MAIN(TestStartUpWithLists)
#include "tst_StartUpWithLists.moc"
