#include "AppGlobals.h"
#include "NavigationBar.h"
#include "ScriptedMessageService.h"
#include "Twips.h"
#include "WindowRegistry.h"

#include <QDialog>
#include <QPointer>
#include <QtTest>

class TestWindowRegistry : public QObject
{
    Q_OBJECT

private:
    // A stand-in list window: a plain window with the navigation bar.
    static QWidget* makeList()
    {
        auto* w = new QWidget;
        // The window deletes itself when closed, so closing it through the registry also destroys
        // it.
        w->setAttribute(Qt::WA_DeleteOnClose);
        auto* bar = new NavigationBar(w);
        bar->setObjectName(QStringLiteral("clbNavigation"));
        FillNavigationBar(bar);
        return w;
    }

    static QStringList loadedNames()
    {
        QStringList names;
        for (QWidget* w : WindowRegistry::loadedWindows())
            names << w->objectName();
        // Sorted so comparisons hold whatever order the registry reports its windows in.
        names.sort();
        return names;
    }

    static void unloadAll()
    {
        for (QWidget* w : WindowRegistry::loadedWindows())
            WindowRegistry::unload(w);
        // Unloading may only schedule deletion; flushing the deferred deletes destroys the windows
        // before the next test starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    void initTestCase()
    {
        for (const char* name : {"frmInvoiceList", "frmQuotationList", "frmProductList",
                                 "frmSupplierList", "frmSalesPersonList", "frmCustomerList"})
            WindowRegistry::registerFactory(QString::fromLatin1(name), [] { return makeList(); });
    }
    void cleanup()
    {
        unloadAll();
        // Drops any scripted message service a test installed, so its queued answers and log do
        // not reach the next test.
        MessageService::install(nullptr);
    }

    void handlesFindLoadedWindowsOnly()
    {
        auto* first = new QWidget;
        auto* second = new QWidget;
        const int a =
            WindowRegistry::registerWindow(first, QStringLiteral("frmCustomerEntryModifier"));
        const int b =
            WindowRegistry::registerWindow(second, QStringLiteral("frmCustomerEntryModifier"));
        // Handles are nonzero and distinct even for two windows under one name; 0 stands for no
        // window, as the last check shows.
        QVERIFY(a != 0 && b != 0 && a != b);
        QCOMPARE(GetFormByHandle(a), first);
        // Name lookup ignores case: the upper-case name finds both windows.
        QCOMPARE(WindowRegistry::windowsNamed(QStringLiteral("FRMCUSTOMERENTRYMODIFIER")).size(),
                 2);
        QCOMPARE(CountOpenForms(), 2);
        // Deleting a window directly, without unload, still drops its handle.
        delete first;
        QCOMPARE(GetFormByHandle(a), nullptr);
        WindowRegistry::unload(second);
        // Unloaded at once, before the deletion runs.
        QCOMPARE(CountOpenForms(), 0);
        QCOMPARE(GetFormByHandle(b), nullptr);
        QCOMPARE(GetFormByHandle(0), nullptr);
    }

    void fitWindowPosition_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("expected");
        // The rows expect a 2400-twip pull-back once the right edge comes closer than 500 to the
        // screen's: 6500 + 9000 = 15500 passes 15360 - 500 = 14860, giving 6500 - 2400 = 4100,
        // while 5860 ends exactly on 14860 and stays.
        QTest::newRow("too close to the edge") << 15360 << 9000 << 6500 << 4100;
        QTest::newRow("room enough") << 15360 << 9000 << 5000 << 5000;
        QTest::newRow("exactly 500 twips left") << 15360 << 9000 << 5860 << 5860;
        QTest::newRow("one twip too far") << 15360 << 9000 << 5861 << 3461;
        // 3000 + 15000 still overruns after 3000 - 2400 = 600, yet the position is not pulled back
        // a second time.
        QTest::newRow("pulled back once only") << 15360 << 15000 << 3000 << 600;
    }
    void fitWindowPosition()
    {
        QFETCH(int, screen);
        QFETCH(int, window);
        QFETCH(int, position);
        QFETCH(int, expected);
        QCOMPARE(FitWindowPosition(screen, window, position), expected);
    }

    void recordWindowsCascadeFromTheList()
    {
        // The record position starts 300 twips right of and below the list: 2392 + 300 = 2692 and
        // 1972 + 300 = 2272.
        SetListWindowPosition(2392, 1972);
        QCOMPARE(AppGlobals::RecordWindowLeft, 2692);
        QCOMPARE(AppGlobals::RecordWindowTop, 2272);
        QWidget first;
        first.resize(200, 150);
        PlaceRecordWindow(&first);
        QCOMPARE(WindowRegistry::positionOf(&first), QPoint(2692, 2272));
        QWidget second;
        second.resize(200, 150);
        // Each placement uses the current record position and then steps it by 300, so the second
        // window lands at 2992, 2572 and the next would land at 3292.
        PlaceRecordWindow(&second);
        QCOMPARE(WindowRegistry::positionOf(&second), QPoint(2992, 2572));
        QCOMPARE(AppGlobals::RecordWindowLeft, 3292);
    }

    void aRecordWindowNearTheEdgeIsPulledBack()
    {
        const QSize screen = Twips::fromPixels(QGuiApplication::primaryScreen()->geometry().size());
        QWidget window;
        window.resize(Twips::toPixels(QSize(4000, 3000)));
        // The window's right edge sits exactly on the screen's edge, inside the 500-twip margin,
        // so it is pulled back 2400 while its top stays.
        AppGlobals::RecordWindowLeft = screen.width() - 4000;
        AppGlobals::RecordWindowTop = 300;
        PlaceRecordWindow(&window);
        QCOMPARE(WindowRegistry::positionOf(&window).x(), screen.width() - 4000 - 2400);
        QCOMPARE(WindowRegistry::positionOf(&window).y(), 300);
    }

    void oneListIsOpenAtATime()
    {
        QWidget* record = new QWidget;
        // A record window opened before the lists must survive the list switch below.
        WindowRegistry::registerWindow(record, QStringLiteral("frmInvoiceEntryModifier"));
        QWidget* invoices = OpenListWindow(QStringLiteral("View Invoice List"));
        QVERIFY(invoices);
        QCOMPARE(invoices->objectName(), QStringLiteral("frmInvoiceList"));
        // The caption matches regardless of case, and opening the customer list unloads the
        // invoice list while the record window stays.
        QWidget* customers = OpenListWindow(QStringLiteral("VIEW CUSTOMER LIST"));
        QVERIFY(customers);
        QCOMPARE(loadedNames(), (QStringList{"frmCustomerList", "frmInvoiceEntryModifier"}));
        // The same list again is the same window.
        QCOMPARE(OpenListWindow(QStringLiteral("view customer list")), customers);
        // An unknown caption opens nothing and leaves the loaded windows as they were.
        QCOMPARE(OpenListWindow(QStringLiteral("view nothing list")), nullptr);
        QCOMPARE(CountOpenForms(), 2);
    }

    void aModalWindowRefusesTheSwitch()
    {
        auto& messages = ScriptedMessageService::install();
        QWidget* invoices = OpenListWindow(QStringLiteral("view invoice list"));
        QDialog modal;
        // With an application-modal dialog on screen the switch is refused, and the message goes
        // through the scripted service under the application title.
        modal.setWindowModality(Qt::ApplicationModal);
        modal.show();
        QCOMPARE(OpenListWindow(QStringLiteral("View Customer List")), nullptr);
        QCOMPARE(messages.messageTexts(),
                 QStringList{"To view customer list, please close the current data record."});
        QCOMPARE(messages.log.first().title, AppGlobals::applicationTitle());
        QCOMPARE(WindowRegistry::windowsNamed(QStringLiteral("frmInvoiceList")).value(0), invoices);
        QVERIFY(WindowRegistry::windowsNamed(QStringLiteral("frmCustomerList")).isEmpty());
    }

    void theNavigationBarSwitchesToAnotherList()
    {
        QWidget* invoices = OpenListWindow(QStringLiteral("view invoice list"));
        // Positions are in twips; after the switch the list keeps its left of 1500, and the record
        // position sits 300 below the list's top: 1200 + 300 = 1500.
        WindowRegistry::moveTo(invoices, {1500, 1200});
        // With these arguments the current list stays the only one loaded; 1, 6 below replaces it
        // with the customer list.
        SwitchListByNavigationBar(invoices, 1, 1);
        QCOMPARE(loadedNames(), QStringList{"frmInvoiceList"});
        QCOMPARE(AppGlobals::ListWindowLeft, 1500);
        QCOMPARE(AppGlobals::RecordWindowTop, 1500);

        SwitchListByNavigationBar(invoices, 1, 6);
        QCOMPARE(loadedNames(), QStringList{"frmCustomerList"});
    }

    void newRecordWindowsOpenWhenTheirKindIsThere()
    {
        OpenNewRecordWindow(QStringLiteral("New Customer"));
        // With no factory for the customer record window yet, nothing opens and
        // canOpenNewRecordWindow reports so.
        QCOMPARE(CountOpenForms(), 0);
        QVERIFY(!canOpenNewRecordWindow(QStringLiteral("new customer")));
        WindowRegistry::registerFactory(QStringLiteral("frmCustomerEntryModifier"),
                                        [] { return new QWidget; });
        QVERIFY(canOpenNewRecordWindow(QStringLiteral("NEW CUSTOMER")));
        OpenNewRecordWindow(QStringLiteral("New Customer"));
        const QList<QWidget*> opened =
            WindowRegistry::windowsNamed(QStringLiteral("frmCustomerEntryModifier"));
        QCOMPARE(opened.size(), 1);
        // The new window is told through this property to add a new customer, before it is shown.
        QCOMPARE(opened.first()->property("msCustomerAction").toString(),
                 QStringLiteral("CustomerAddNew"));
        QVERIFY(opened.first()->isVisible());
        // An unknown caption opens nothing; the customer window stays the only one open.
        OpenNewRecordWindow(QStringLiteral("new thing"));
        QCOMPARE(CountOpenForms(), 1);
    }
};

// QTEST_MAIN builds the application object the widgets need and runs every private slot in order.
QTEST_MAIN(TestWindowRegistry)
#include "tst_WindowRegistry.moc"
