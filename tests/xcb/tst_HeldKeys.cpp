// Keys held down, the X server repeating them as every desktop's keyboard does: a command runs
// once per press, however the key reaches it, and a key that moves or types goes on doing so.

#include "AnswerKeys.h"
#include "AppGlobals.h"
#include "ListWindow.h"
#include "MessageService.h"
#include "ProgramOnX.h"
#include "ProgramState.h"
#include "ProgramTestMain.h"
#include "ScriptedMessageService.h"
#include "StoredRecords.h"
#include "WindowRegistry.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

namespace {

// Invoices saved from their editors: a new invoice's row has no currency until it is saved.
int savedInvoices()
{
    return queryText(QStringLiteral("SELECT COUNT(*) FROM tblInvoice WHERE BaseCurrency <> ''"))
        .toInt();
}

int invoiceLines(const QString& invoiceId)
{
    return queryText(QStringLiteral("SELECT COUNT(*) FROM tblInvoiceProduct p JOIN tblInvoice i "
                                    "ON i.InvoiceInternalUniqueID = p.InvoiceInternalUniqueID "
                                    "WHERE i.InvoiceID = ?"),
                     {invoiceId})
        .toInt();
}

// The question up and active, the keyboard's keys going to it.
QMessageBox* activeQuestion()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    return box && HasTheKeys(box) ? box : nullptr;
}

// The question up, active and read: the keys typed now answer it.
QMessageBox* readQuestion()
{
    QMessageBox* box = activeQuestion();
    return box && TakesKeys(*box) ? box : nullptr;
}

} // namespace

class tst_HeldKeys : public ProgramOnXAndReader
{
    Q_OBJECT

private slots:

    void initTestCase()
    {
        if (!startProgram())
            return;
        for (int i = 1; i <= 8; ++i) {
            const QString n = QString::number(i);
            QVERIFY(!storeCustomer("C" + n, "Name" + n, "Last" + n).isEmpty());
        }
        QVERIFY(!storeInvoice("INV1").isEmpty());
        QSqlQuery q(MainConnection());
        QVERIFY(q.exec(QStringLiteral("INSERT INTO tblProduct (ProductID, BriefDescription, "
                                      "UnitPrice, Quantity) VALUES ('P1', 'Stapler', 10, 50)")));
        QVERIFY(q.exec(QStringLiteral(
            "INSERT INTO tblInvoiceProduct (InvoiceInternalUniqueID, ProductInternalUniqueID, "
            "ProductID, BriefDescription, UnitPrice, PurchasedQuantity) SELECT "
            "(SELECT InvoiceInternalUniqueID FROM tblInvoice WHERE InvoiceID = 'INV1'), "
            "ProductInternalUniqueID, 'P1', 'Stapler', 10, 2 FROM tblProduct")));
    }

    // Save and New held: one invoice saved, the editor on the next new one.
    void saveAndNewHeld()
    {
        ListWindow* list = showList(QStringLiteral("invoice"));
        QVERIFY(list);
        const int saved = savedInvoices();
        keys.tap(QStringLiteral("alt+n"));
        QPointer<QWidget> editor = activeWindowNamed(QStringLiteral("frmInvoiceEntryModifier"));
        QVERIFY(editor);
        QVERIFY(keys.hold(QStringLiteral("alt+s"), 10));
        QTRY_COMPARE_WITH_TIMEOUT(savedInvoices(), saved + 1, 20000);
        QVERIFY(editor && editor->isVisible());
        QCOMPARE(editor->windowTitle().section(QStringLiteral(" — "), 0, 0),
                 QStringLiteral("New Invoice"));
    }

    // Save and Close held in the line editor: the line editor saves and closes, and no repeat
    // saves and closes the invoice below it, whose change typed but not saved stays.
    void lineEditorSaveAndCloseHeld()
    {
        ListWindow* list = showList(QStringLiteral("invoice"));
        QVERIFY(list);
        QPointer<QWidget> editor = openRecordWindow(
            QStringLiteral("Invoice"), QStringLiteral("Edit"), keyOf("Invoice", "INV1"), list);
        QVERIFY(editor);
        auto* others = editor->findChild<QLineEdit*>(QStringLiteral("txtOthers"));
        QVERIFY(typeOver(others, QStringLiteral("7")));
        auto* lines = editor->findChild<QTableView*>(QStringLiteral("dgdInvoiceProductList"));
        lines->setFocus();
        lines->setCurrentIndex(lines->model()->index(0, 1));

        UserSteps steps;
        steps
            .when(
                QStringLiteral("start"), [] { return true; },
                [&] { keys.tap(QStringLiteral("alt+e")); })
            .inWindow(QStringLiteral("frmInvoiceProductEntryModifier"),
                      [&](QWidget*) { keys.startHolding(QStringLiteral("alt+c"), 10); })
            .when(QStringLiteral("Alt+C let go"), [&] { return !keys.holding(); });
        QString stuck;
        QVERIFY2(steps.run(&stuck), qPrintable(stuck));

        QTRY_VERIFY(WindowRegistry::windowsNamed(QStringLiteral("frmInvoiceProductEntryModifier"))
                        .isEmpty() ||
                    !WindowRegistry::windowsNamed(QStringLiteral("frmInvoiceProductEntryModifier"))
                         .value(0)
                         ->isVisible());
        QVERIFY(editor && editor->isVisible());
        QCOMPARE(others->text(), QStringLiteral("7"));
        QCOMPARE(queryText(QStringLiteral("SELECT Others FROM tblInvoice WHERE InvoiceID = 'INV1'"))
                     .toDouble(),
                 0.0);
    }

    // Add Item... held: the product picker opens, and no repeat adds the product it shows.
    void addItemHeld()
    {
        ListWindow* list = showList(QStringLiteral("invoice"));
        QVERIFY(list);
        QPointer<QWidget> editor =
            openRecordWindow(QStringLiteral("Invoice"), QStringLiteral("AddNew"), QString(), list);
        QVERIFY(editor);
        const QString id = editor->findChild<QLineEdit*>(QStringLiteral("txtInvoiceID"))->text();
        bool pickerUp = false;

        UserSteps steps;
        steps
            .when(
                QStringLiteral("start"), [] { return true; },
                [&] { keys.startHolding(QStringLiteral("alt+a"), 10); })
            .when(
                QStringLiteral("Alt+A let go"), [&] { return !keys.holding(); },
                [&] {
                    pickerUp = windowWithTheKeys(QStringLiteral("frmInvoiceProductSelectionList"));
                    keys.tap(QStringLiteral("Escape"));
                })
            .when(QStringLiteral("picker closed"),
                  [&] { return !QApplication::activeModalWidget(); });
        QString stuck;
        QVERIFY2(steps.run(&stuck), qPrintable(stuck));

        QVERIFY(pickerUp);
        QCOMPARE(invoiceLines(id), 0);
        const auto& messages = static_cast<ScriptedMessageService&>(MessageService::instance());
        QVERIFY2(messages.log.isEmpty(), qPrintable(messages.log.value(0).text));
    }

    // Enter held on a row of the list opens its record window once, and no repeat reaches the
    // list or the window it opened, also where the program reads the first repeats with the
    // press, all for the list.
    void enterHeldOnARow()
    {
        ListWindow* list = showList(QStringLiteral("customer"));
        QVERIFY(list);
        list->grid()->setFocus();
        // The key goes down while the program is busy.
        keys.startHolding(QStringLiteral("Return"), 10);
        QThread::msleep(900);
        QTRY_VERIFY_WITH_TIMEOUT(!keys.holding(), 20000);
        QVERIFY(activeWindowNamed(QStringLiteral("frmCustomerEntryModifier")));
        QCOMPARE(WindowRegistry::windowsNamed(QStringLiteral("frmCustomerEntryModifier")).size(),
                 1);
        const auto& messages = static_cast<ScriptedMessageService&>(MessageService::instance());
        QVERIFY2(messages.log.isEmpty(), qPrintable(messages.log.value(0).text));
    }

    // Enter held on the tool bar's Delete asks once, and the question waits for its answer.
    void enterHeldOnAToolBarButton()
    {
        MessageService::install(nullptr);
        ListWindow* list = showList(QStringLiteral("customer"));
        QVERIFY(list);
        auto* bar = list->findChild<QToolBar*>(QStringLiteral("ctbToolBar"));
        bar->widgetForAction(bar->findChild<QAction*>(QStringLiteral("Delete Customer")))
            ->setFocus();
        const int customers = queryText(QStringLiteral("SELECT COUNT(*) FROM tblCustomer")).toInt();
        int questions = 0;
        bool stillAsking = false;

        UserSteps steps;
        steps
            .when(
                QStringLiteral("start"), [] { return true; },
                [&] { keys.startHolding(QStringLiteral("Return"), 10); })
            .when(QStringLiteral("Enter let go"),
                  [&] {
                      if (activeQuestion() && activeQuestion()->property("seen").isNull()) {
                          activeQuestion()->setProperty("seen", true);
                          ++questions;
                      }
                      return !keys.holding();
                  })
            .when(
                QStringLiteral("the question read"),
                [&] { return !activeQuestion() || readQuestion(); },
                [&] {
                    stillAsking = activeQuestion();
                    if (stillAsking)
                        keys.tap(QStringLiteral("Escape"));
                })
            .when(QStringLiteral("answered"), [] { return !QApplication::activeModalWidget(); });
        QString stuck;
        QVERIFY2(steps.run(&stuck), qPrintable(stuck));

        QVERIFY(stillAsking);
        QCOMPARE(questions, 1);
        QCOMPARE(queryText(QStringLiteral("SELECT COUNT(*) FROM tblCustomer")).toInt(), customers);
    }

    void movingAndTypingRepeat_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("where");
        QTest::newRow("Down in the list") << "Down"
                                          << "list";
        QTest::newRow("a letter in the quick search") << "x"
                                                      << "search";
        QTest::newRow("Backspace in the quick search") << "BackSpace"
                                                       << "search";
    }
    // A key that moves or types, held, goes on doing so.
    void movingAndTypingRepeat()
    {
        QFETCH(QString, key);
        QFETCH(QString, where);
        ListWindow* list = showList(QStringLiteral("customer"));
        QVERIFY(list);
        QLineEdit* search = list->searchBox();
        if (where == QLatin1String("list")) {
            list->grid()->setFocus();
            list->grid()->setCurrentIndex(list->grid()->model()->index(0, 1));
        } else {
            search->setText(QStringLiteral("abcdefghij"));
            search->end(false);
        }
        QVERIFY(keys.hold(key, 5));
        if (where == QLatin1String("list"))
            QTRY_VERIFY(list->grid()->currentIndex().row() >= 3);
        else if (key == QLatin1String("x"))
            QTRY_VERIFY(search->text().startsWith(QStringLiteral("abcdefghijxxxx")));
        else
            QTRY_VERIFY(search->text().size() <= 7);
    }

    // File > Exit with two customers changed, "n" held on the first question: that change is
    // dropped, and the second question waits for its own answer, Yes. The program ends with
    // this test: it comes last.
    void questionLetterHeld()
    {
        QFETCH_GLOBAL(bool, screenReader);
        if (screenReader)
            QSKIP("The keyboard's case ended the program; tst_Questions holds a letter at a "
                  "question through a screen reader");
        MessageService::install(nullptr);
        ListWindow* list = showList(QStringLiteral("customer"));
        QVERIFY(list);
        for (const QString& id : {QStringLiteral("C1"), QStringLiteral("C2")}) {
            QWidget* record = openRecordWindow(QStringLiteral("Customer"), QStringLiteral("Edit"),
                                               keyOf("Customer", id), list);
            QVERIFY(record);
            QVERIFY(typeOver(record->findChild<QLineEdit*>(QStringLiteral("txtFirstName")),
                             QStringLiteral("Zora")));
        }
        list->activateWindow();
        QVERIFY(activeWindowNamed(QStringLiteral("frmCustomerList")));
        QPointer<QMessageBox> first;

        UserSteps steps;
        steps
            .when(
                QStringLiteral("start"), [] { return true; },
                [&] { chooseLater(list, QStringLiteral("Exit")); })
            .when(
                QStringLiteral("first question"), [&] { return readQuestion(); },
                [&] {
                    first = readQuestion();
                    keys.startHolding(QStringLiteral("n"), 10);
                })
            .when(QStringLiteral("n let go"), [&] { return !keys.holding(); })
            .when(
                QStringLiteral("second question"),
                [&] { return readQuestion() && readQuestion() != first; },
                [&] { keys.tap(QStringLiteral("y")); })
            .when(QStringLiteral("the program ended"), [] {
                return AppGlobals::MainConnectionName.isEmpty() &&
                       !QApplication::activeModalWidget();
            });
        QString stuck;
        const bool ran = steps.run(&stuck);
        QStringList stored;
        {
            QSqlDatabase file =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("afterTheEnd"));
            file.setDatabaseName(AppGlobals::defaultDatabaseFolder() +
                                 AppGlobals::defaultDatabaseFileName());
            file.open();
            QSqlQuery q(file);
            q.exec(QStringLiteral("SELECT CustomerID FROM tblCustomer WHERE FirstName = 'Zora'"));
            while (q.next())
                stored << q.value(0).toString();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("afterTheEnd"));
        // The ended program's loop is run to its end, so that the windows can unload.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();

        QVERIFY2(ran, qPrintable(stuck));
        QCOMPARE(stored.size(), 1);
    }
};

ZAP_TEST_MAIN(tst_HeldKeys)
#include "tst_HeldKeys.moc"
