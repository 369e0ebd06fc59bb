// Keys typed on at once after a command that opens or closes a window reach the window that takes
// the keyboard next, whole and in order, as keys typed there, with and without a screen reader
// listening: the window manager gives a new window the keyboard only after the keys typed
// meanwhile went to the window it opens over, and a closed window's keys to none.

#include "ListWindow.h"
#include "OnEvent.h"
#include "ProgramOnX.h"
#include "ProgramTestMain.h"
#include "StoredRecords.h"
#include "WindowRegistry.h"
#include "XDesktop.h"
#include "frmInvoiceProductSelectionList.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

class tst_TypeAheadKeys : public ProgramOnXAndReader
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!startProgram())
            return;
        QVERIFY(!storeCustomer("C1", "Ann", "Lee").isEmpty());
    }

    // In an invoice, Alt+A and a product's name at once: the name is in the search box of the
    // product picker that Alt+A opens.
    void wordIntoTheWindowACommandOpens()
    {
        ListWindow* list = showList(QStringLiteral("invoice"));
        QVERIFY(list);
        QPointer<QWidget> editor =
            openRecordWindow(QStringLiteral("Invoice"), QStringLiteral("AddNew"), QString(), list);
        QVERIFY(editor);
        QPointer<frmInvoiceProductSelectionList> picker;
        QString searched;

        UserSteps steps;
        steps
            .when(
                QStringLiteral("start"), [] { return true; },
                [&] {
                    keys.tap(QStringLiteral("alt+a"));
                    keys.type(QStringLiteral("gal"));
                })
            .inWindow(
                frmInvoiceProductSelectionList::windowName(),
                [&](QWidget* w) { picker = qobject_cast<frmInvoiceProductSelectionList*>(w); })
            .when(
                QStringLiteral("the picker's search typed into"),
                [&] {
                    // The box shows its prompt, selected, until it is typed into.
                    return !picker ||
                           (picker->searchBox()->text().size() >= 3 &&
                            !picker->searchBox()->text().endsWith(QLatin1String("press Enter")));
                },
                [&] {
                    searched = picker ? picker->searchBox()->text() : QString();
                    if (picker)
                        picker->close();
                })
            .when(QStringLiteral("picker closed"), [&] { return !picker || !picker->isVisible(); });
        QString stuck;
        QVERIFY2(steps.run(&stuck), qPrintable(stuck + QStringLiteral(": ") +
                                               (picker ? picker->searchBox()->text() : QString())));
        QCOMPARE(searched, QStringLiteral("gal"));
    }

    // In the invoice list, Alt+N and at once Alt+A: the invoice editor that Alt+N opens takes
    // Alt+A, which opens its product picker; the list runs nothing of its own.
    void accessKeyForTheWindowACommandOpens()
    {
        ListWindow* list = showList(QStringLiteral("invoice"));
        QVERIFY(list);
        const QString editorName = QStringLiteral("frmInvoiceEntryModifier");
        const auto editors = [&] { return WindowRegistry::windowsNamed(editorName).size(); };
        const qsizetype before = editors();
        const QString searched = list->searchBox()->text();
        QPointer<QWidget> picker;

        UserSteps steps;
        steps
            .when(
                QStringLiteral("start"), [] { return true; },
                [&] { keys.tap(QStringLiteral("alt+n alt+a")); })
            .inWindow(frmInvoiceProductSelectionList::windowName(),
                      [&](QWidget* w) {
                          picker = w;
                          w->close();
                      })
            .when(QStringLiteral("picker closed"), [&] { return !picker || !picker->isVisible(); });
        QString stuck;
        QVERIFY2(steps.run(&stuck), qPrintable(stuck));
        // Only the editor opens the product picker.
        QCOMPARE(editors(), before + 1);
        QCOMPARE(list->searchBox()->text(), searched);
    }

    void wordIntoTheWindowLeftAfterAClose_data()
    {
        QTest::addColumn<bool>("asItGoes");
        QTest::newRow("typed at once") << false;
        QTest::newRow("typed as the window goes from the screen") << true;
    }
    // Save and Close by its key in a customer's window, and the next search typed at once, or
    // the moment the window has gone from the screen, with the pointer over no window of the
    // program, where the keys given to no window go: the window saves and closes, and what was
    // typed goes into the list's quick search, where Enter searches.
    void wordIntoTheWindowLeftAfterAClose()
    {
        QFETCH(bool, asItGoes);
        XMouse mouse;
        QVERIFY2(mouse.isValid(), qPrintable(mouse.error()));
        mouse.moveTo(QPoint(0, 0));
        ListWindow* list = showList(QStringLiteral("customer"));
        QVERIFY(list);
        QPointer<QWidget> record = openRecordWindow(
            QStringLiteral("Customer"), QStringLiteral("Edit"), keyOf("Customer", "C1"), list);
        QVERIFY(record);
        const auto typeOn = [this] { keys.type(QStringLiteral("Noah\n")); };
        const OnEvent gone(record, QEvent::Hide, asItGoes ? typeOn : std::function<void()>());
        keys.tap(QStringLiteral("alt+c"));
        if (!asItGoes)
            typeOn();
        QTRY_VERIFY_WITH_TIMEOUT(!record || !record->isVisible(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(list->searchBox()->text(), QStringLiteral("Noah"), 20000);
        QTRY_COMPARE(list->listStatus(), QStringLiteral("search"));
    }
};

ZAP_TEST_MAIN(tst_TypeAheadKeys)
#include "tst_TypeAheadKeys.moc"
