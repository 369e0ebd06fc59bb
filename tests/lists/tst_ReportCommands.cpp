/*
 * Drives the customer list's menu commands end to end. Each test builds a ListingFixture,
 * registers the list windows and report commands, opens the customer list through ShowStartList,
 * finds a menu action by its object name and triggers it. Previews are read back through
 * ShownPreview::capture. File dialogs, shell launches and messages are read back through the
 * fixture's scripted message service. Answers such as a save path or a shell outcome must
 * therefore be queued before the trigger that consumes them.
 */
#include "AppGlobals.h"
#include "ControlFillers.h"
#include "ListCommandDispatcher.h"
#include "ListWindow.h"
#include "ListWindows.h"
#include "ListingFixture.h"
#include "Messages.h"
#include "OptionsRecord.h"
#include "ReportCommands.h"
#include "ScriptedMessageService.h"
#include "ShownPreview.h"
#include "StartUp.h"
#include "WindowRegistry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QtTest>

namespace {

// The customer list with the report commands plugged in.
ListWindow* openCustomerList(const ListingFixture& fx)
{
    // Points the program at the fixture's database folder before the windows are registered and
    // the start list is shown.
    setProgramFolder(fx.db.programFolder());
    RegisterListWindows();
    RegisterReportCommands();
    ShowStartList("customer");
    // value(0) gives null when no window has that name, and qobject_cast gives null when it is not
    // a ListWindow, so every caller verifies the result.
    return qobject_cast<ListWindow*>(WindowRegistry::windowsNamed("frmCustomerList").value(0));
}

QAction* menuAction(const ListWindow* list, const QString& command)
{
    // Commands are found by object name among the menu bar's children, so the text must match the
    // name the action was given exactly; a miss returns null.
    return list->commands()->menuBar()->findChild<QAction*>(command);
}

} // namespace

class TestReportCommands : public QObject
{
    Q_OBJECT

private slots:
    void listWindowPrintsAndExportsItsSearch();
    void listingCommandPreviewsFromTheMenu();
    void shellCommandsReachTheirTargets_data();
    void shellCommandsReachTheirTargets();
    void importRefusedWhileARecordIsOpen();
};

void TestReportCommands::listWindowPrintsAndExportsItsSearch()
{
    ListingFixture fx;
    // Both first names start with the search text, while the fixture's C1 Bob and C2 Carol do not,
    // so only these two rows should survive the quick search.
    QVERIFY(fx.addCustomer("C4", "O'Brien", "Zane") && fx.addCustomer("C5", "O'Briendale", "Abel"));
    setProgramFolder(fx.db.programFolder());
    RegisterListWindows();
    RegisterReportCommands();
    ShowStartList("customer");
    auto* list =
        qobject_cast<ListWindow*>(WindowRegistry::windowsNamed("frmCustomerList").value(0));
    QVERIFY(list);
    list->searchBox()->setText("O'Brien");
    list->quickSearch();
    // The position of LastName in the sort box is not fixed, so the loop selects each entry in
    // turn and stops on the one whose setting field is LastName; the check after the loop fails if
    // none was.
    for (int i = 0; i < list->sortBox()->count(); ++i) {
        list->sortBox()->setCurrentIndex(i);
        if (GetSelectedSettingFieldName(list->sortBox()) == QLatin1String("LastName"))
            break;
    }
    QCOMPARE(GetSelectedSettingFieldName(list->sortBox()), QStringLiteral("LastName"));

    QAction* preview = menuAction(list, "Print Preview Current List");
    QVERIFY(preview && preview->isEnabled());
    const ShownPreview shown = ShownPreview::capture([&] { preview->trigger(); });
    QVERIFY(shown.shown);
    QCOMPARE(shown.reportName, QStringLiteral("crpListCustomer"));
    QCOMPARE(shown.text("txtTitle"), QStringLiteral("Customers meeting the search criteria"));
    // Sorted by last name, Abel (C5) comes before Zane (C4), which is why the expected order
    // reverses the insertion order.
    QCOMPARE(shown.texts("fldCustomerID"), (QStringList{"C5", "C4"}));

    const QString file = fx.outPath("customers.xls");
    // The export's save dialog takes this queued path as its answer; the default name it offers
    // must be the same title the preview showed.
    fx.messages.fileAnswers << file;
    QAction* exporter = menuAction(list, "Export Current List");
    QVERIFY(exporter && exporter->isEnabled());
    exporter->trigger();
    const auto asked = fx.messages.requests(ScriptedMessageService::Kind::File);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().file.defaultName,
             QStringLiteral("Customers meeting the search criteria"));
    // A non-empty file and no message shown together mean the export wrote its data and reported
    // no failure.
    QVERIFY(QFileInfo(file).size() > 0);
    QVERIFY(fx.messages.requests(ScriptedMessageService::Kind::Message).isEmpty());
}

void TestReportCommands::listingCommandPreviewsFromTheMenu()
{
    ListingFixture fx;
    ListWindow* list = openCustomerList(fx);
    QVERIFY(list);
    QAction* listing = menuAction(list, "Listing of Products (Backorders)");
    QVERIFY(listing && listing->isEnabled());
    const ShownPreview shown = ShownPreview::capture([&] { listing->trigger(); });
    QVERIFY(shown.shown);
    QCOMPARE(shown.text("txtTitle"), QStringLiteral("Listing of Products with Backorders "));
    // Of the fixture's products only P2 has a quantity below zero (-3), and it is the only row
    // this listing should hold.
    QCOMPARE(shown.texts("fldProductID"), QStringList{"P2"});
}

void TestReportCommands::shellCommandsReachTheirTargets_data()
{
    // Each row pairs a menu command with the AppGlobals value it should hand to the shell and the
    // message number expected when that shell call fails; several commands share 910.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("failure");
    QTest::newRow("manual") << "User Manual"
                            << "manual" << 911;
    QTest::newRow("error log") << "Open Import Error Log"
                               << "log" << 915;
    QTest::newRow("support") << "Technical Support"
                             << "support" << 910;
    QTest::newRow("update") << "Product Update"
                            << "update" << 910;
    QTest::newRow("home") << "Go To Quince"
                          << "home" << 910;
    QTest::newRow("feedback") << "Feedback"
                              << "contact" << 910;
}

void TestReportCommands::shellCommandsReachTheirTargets()
{
    QFETCH(QString, command);
    QFETCH(QString, target);
    QFETCH(int, failure);
    ListingFixture fx;
    ListWindow* list = openCustomerList(fx);
    QVERIFY(list);
    // Start-up sets the targets after the commands are registered.
    AppGlobals::UserManualPath = "manual";
    AppGlobals::ImportErrorLogPath = "log";
    AppGlobals::SupportPageAddress = "support";
    AppGlobals::ProductUpdatePageAddress = "update";
    AppGlobals::HomePageAddress = "home";
    AppGlobals::ContactPageAddress = "contact";

    QAction* action = menuAction(list, command);
    QVERIFY(action && action->isEnabled());
    // The first shell call is scripted to succeed and the second to fail. The first trigger must
    // therefore show no message, and the second exactly this row's failure text.
    fx.messages.shellAnswers << true << false;
    action->trigger();
    QVERIFY(fx.messages.messageTexts().isEmpty());
    action->trigger();
    const auto shell = fx.messages.requests(ScriptedMessageService::Kind::Shell);
    QCOMPARE(shell.size(), 2);
    // The target is set after registration, so finding it in the first request shows the command
    // reads AppGlobals when triggered.
    QCOMPARE(shell.at(0).text, target);
    QCOMPARE(fx.messages.messageTexts(), QStringList{MessageText(failure)});
}

void TestReportCommands::importRefusedWhileARecordIsOpen()
{
    ListingFixture fx;
    ListWindow* list = openCustomerList(fx);
    QVERIFY(list);
    // Registering a bare widget under the invoice entry form's name is enough to make the import
    // command refuse with message 916.
    QWidget record;
    WindowRegistry::registerWindow(&record, "frmInvoiceEntryModifier");
    menuAction(list, "Import Data Entry")->trigger();
    QCOMPARE(fx.messages.messageTexts(), QStringList{MessageText(916)});
}

QTEST_MAIN(TestReportCommands)
#include "tst_ReportCommands.moc"
