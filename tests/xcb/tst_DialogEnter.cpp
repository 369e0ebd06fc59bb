// Enter typed through the X server in a box of a dialog presses the dialog's default button,
// whatever platform theme the desktop gives Qt.

#include "ListWindow.h"
#include "OptionsRecord.h"
#include "ProgramOnX.h"
#include "ProgramTestMain.h"
#include "ScriptedMessageService.h"
#include "ShownRows.h"
#include "StoredRecords.h"

#include <QLineEdit>
#include <QPointer>
#include <QtTest>

// The test types with real key events through the X server and waits on conditions rather than
// fixed delays, so it does not depend on the platform theme's dialog handling.
class tst_DialogEnter : public ProgramOnX
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!startProgram())
            return;
        // Two customers are stored so that a search for "Anna" must narrow the list to C1 alone
        // rather than showing every row.
        QVERIFY(!storeCustomer("C1", "Anna", "Lee").isEmpty());
        QVERIFY(!storeCustomer("C2", "Ben", "Hill").isEmpty());
    }

    void enterPressesTheDefaultButton_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        // Each row gives the command chosen from the list, the object name of the dialog it opens,
        // the object name of the line edit typed into, and the text typed.
        QTest::newRow("advanced customer search: Search") << "Advanced Search"
                                                          << "frmCustomerSearch"
                                                          << "txtFirstName"
                                                          << "Anna";
        QTest::newRow("settings: OK") << "Options"
                                      << "frmOptions"
                                      << "txtCompanyName"
                                      << "Harbour Lane";
    }
    // The dialog does what its default button does, and closes: the search shows the customer
    // searched for, OK keeps the company's name.
    void enterPressesTheDefaultButton()
    {
        QFETCH(QString, command);
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        ListWindow* list = showList(QStringLiteral("customer"));
        QVERIFY(list);
        // QPointer goes null if the dialog is deleted on closing; the last step counts a null
        // pointer as closed, as well as a hidden dialog.
        QPointer<QWidget> dialog;
        QPointer<QLineEdit> typedInto;

        // A failed run leaves its report in stuck, which QVERIFY2 prints.
        UserSteps steps;
        steps
            .when(
                QStringLiteral("start"), [] { return true; }, [&] { chooseLater(list, command); })
            .inWindow(window,
                      [&](QWidget* w) {
                          dialog = w;
                          typedInto = w->findChild<QLineEdit*>(box);
                          // Typing waits for the next step, which checks that the box really has
                          // focus.
                          typedInto->setFocus();
                      })
            .when(
                QStringLiteral("the box has the keys"), [&] { return typedInto->hasFocus(); },
                [&] {
                    // Ctrl+A selects any text already in the box, so the typed text replaces it
                    // rather than adding to it.
                    keys.tap(QStringLiteral("ctrl+a"));
                    keys.type(typed);
                })
            .when(
                QStringLiteral("typed"), [&] { return typedInto && typedInto->text() == typed; },
                [&] { keys.tap(QStringLiteral("Return")); })
            .when(QStringLiteral("window closed"), [&] { return !dialog || !dialog->isVisible(); });
        QString stuck;
        QVERIFY2(steps.run(&stuck), qPrintable(stuck));

        // The search row checks that the list now shows only C1; the settings row checks that the
        // stored company name equals the typed text.
        if (window == QLatin1String("frmCustomerSearch"))
            QCOMPARE(shownIds(list), QStringList{QStringLiteral("C1")});
        else
            QCOMPARE(OptionsRecord.CompanyName, typed);
        const auto& messages = static_cast<ScriptedMessageService&>(MessageService::instance());
        // An empty log means no message box was raised during the steps; otherwise the first
        // entry's text is the failure message.
        QVERIFY2(messages.log.isEmpty(), qPrintable(messages.log.value(0).text));
    }
};

ZAP_TEST_MAIN(tst_DialogEnter)
#include "tst_DialogEnter.moc"
