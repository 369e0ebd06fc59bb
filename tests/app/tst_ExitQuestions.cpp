#include "AppGlobals.h"
#include "CurrencyList.h"
#include "DataControl.h"
#include "DatabaseHelpers.h"
#include "DocumentEditor.h"
#include "DocumentKind.h"
#include "DocumentLines.h"
#include "InvoiceServices.h"
#include "ListCommandDispatcher.h"
#include "ListWindow.h"
#include "ListWindows.h"
#include "MessageTable.h"
#include "ModalProgress.h"
#include "ModalWindowCloser.h"
#include "OptionsRecord.h"
#include "PickerWindow.h"
#include "ProgramWindows.h"
#include "QuotationServices.h"
#include "RealFileDialog.h"
#include "RecordOpeners.h"
#include "RecordWindow.h"
#include "ScriptedMessageService.h"
#include "StartUp.h"
#include "TestDatabases.h"
#include "WindowRegistry.h"

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <limits>

using Answer = MessageService::Answer;
Q_DECLARE_METATYPE(QList<MessageService::Answer>)

namespace {

// The program over fresh databases with its invoice list open on INV-1 (three of the
// product P, nothing paid); every question is asked. An end of the program is followed by
// the next start, as the user would see it, from which the stored rows are read.
struct ExitFixture
{
    TestDatabases db;
    ScriptedMessageService& messages = ScriptedMessageService::install();
    ListWindow* list = nullptr;

    ExitFixture()
    {
        setProgramFolder(db.programFolder());
        LoadOptions();
        LoadCurrencyNameList();
        OptionsRecord.DefaultActionBeforeClosing.clear();
        RegisterProgramWindows();
        db.exec("INSERT INTO tblProduct (ProductID, BriefDescription, UnitPrice, Quantity, "
                "PurchasedQuantity) VALUES ('P', 'P', 10, 10, 0), ('Q', 'Q', 20, 10, 0)");
        db.exec("INSERT INTO tblInvoice (InvoiceID, OrderDate, PaymentDate, PaymentTerms, "
                "BaseCurrency, ReportingCurrency, SpotRate, Deposit) "
                "VALUES ('INV-1', '2026/03/05', '2026/04/04', '30', ?, ?, 1, 0)",
                {OptionsRecord.DefaultBaseCurrency, OptionsRecord.DefaultReportingCurrency});
        db.exec("INSERT INTO tblInvoiceProduct (InvoiceInternalUniqueID, ProductInternalUniqueID, "
                "ProductID, BriefDescription, UnitPrice, PurchasedQuantity) SELECT "
                "(SELECT InvoiceInternalUniqueID FROM tblInvoice), ProductInternalUniqueID, "
                "'P', 'P', 10, 3 FROM tblProduct WHERE ProductID = 'P'");
        ShowStartList(QStringLiteral("invoice"));
        list = qobject_cast<ListWindow*>(
            WindowRegistry::windowsNamed(QStringLiteral("frmInvoiceList")).value(0));
    }
    ~ExitFixture()
    {
        // Until then, no later loop (a modal window, a picker) would run.
        if (ended())
            finishEndedLoop();
        for (QWidget* w : WindowRegistry::loadedWindows())
            WindowRegistry::unload(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        releaseInstanceLock();
        MessageService::install(nullptr);
    }

    QString key(const char* product) const
    {
        return db
            .scalar("SELECT ProductInternalUniqueID FROM tblProduct WHERE ProductID = ?",
                    {QString::fromLatin1(product)})
            .toString();
    }

    static DocumentEditor* editor(const QString& window)
    {
        return qobject_cast<DocumentEditor*>(WindowRegistry::windowsNamed(window).value(0));
    }

    // INV-1 in its editor with the product Q added and 5 typed as the deposit, the box not
    // yet left.
    DocumentEditor* changeInvoice()
    {
        OpenInvoiceEntryModifier(db.scalar("SELECT InvoiceInternalUniqueID FROM tblInvoice "
                                           "WHERE InvoiceID = 'INV-1'")
                                     .toString(),
                                 QStringLiteral("InvoiceEdit"), list->handle(), false);
        DocumentEditor* invoice = editor(QStringLiteral("frmInvoiceEntryModifier"));
        if (!invoice)
            return nullptr;
        DocumentLines::addProduct(DocumentKind::invoice(), invoice->documentKey(), key("Q"), 1,
                                  QStringLiteral("Product"), 0);
        invoice->activateWindow();
        if (!QTest::qWaitForWindowActive(invoice))
            return nullptr;
        auto* deposit = invoice->findChild<QLineEdit*>(QStringLiteral("txtDeposit"));
        deposit->setFocus();
        deposit->selectAll();
        QTest::keyClicks(deposit, QStringLiteral("5"));
        return invoice;
    }

    // A new customer Ann in its record window, never saved.
    static RecordWindow* newCustomer()
    {
        OpenNewRecordWindow(QStringLiteral("New Customer"));
        auto* customer = qobject_cast<RecordWindow*>(
            WindowRegistry::windowsNamed(QStringLiteral("frmCustomerEntryModifier")).value(0));
        if (!customer)
            return nullptr;
        for (const char* box : {"txtCustomerID", "txtFirstName", "txtRecipientFirstName"})
            customer->findChild<QLineEdit*>(QString::fromLatin1(box))->setText("Ann");
        return customer;
    }

    // Saves `invoice` under the ID of another invoice: the refusal's message box comes up.
    void saveUnderATakenId(DocumentEditor* invoice)
    {
        db.exec("INSERT INTO tblInvoice (InvoiceID) VALUES ('INV-2')");
        invoice->findChild<QLineEdit*>(QStringLiteral("txtInvoiceID"))->setText("INV-2");
        invoice->findChild<QAction*>(QStringLiteral("Save"))->trigger();
    }

    // Runs the command's loop, as a command keeps its progress window painted, until `done`.
    static void keepPaintingUntil(ModalProgress& command, const bool& done)
    {
        const QDeadlineTimer limit(20000);
        while (!done && !limit.hasExpired())
            command.keepPainting();
    }

    // A new quotation Q-100 with one P on it, never saved.
    DocumentEditor* newQuotation()
    {
        OpenQuotationEntryModifier(QString(), QStringLiteral("QuotationAddNew"), list->handle());
        DocumentEditor* quotation = editor(QStringLiteral("frmQuotationEntryModifier"));
        if (!quotation)
            return nullptr;
        quotation->findChild<QLineEdit*>(QStringLiteral("txtQuotationID"))
            ->setText(QStringLiteral("Q-100"));
        DocumentLines::addProduct(DocumentKind::quotation(), quotation->documentKey(), key("P"), 1,
                                  QStringLiteral("Product"), 0);
        return quotation;
    }

    void exit() { list->commands()->menuItemChosen(QStringLiteral("Exit")); }
    static bool ended() { return AppGlobals::MainConnectionName.isEmpty(); }
    // The ended program's loop is run to its end, so that later loops (modal windows) run
    // again.
    static bool finishEndedLoop()
    {
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        return QCoreApplication::exec() == 0;
    }
    // The next start of the program, which puts back whatever was left unsaved.
    static bool restart() { return finishEndedLoop() && RunStartUp({}, 0); }

    // The first value of a query on the business database as stored: through the program's
    // connection while it runs, from the file once it has ended.
    QVariant stored(const QString& sql) const
    {
        if (!ended())
            return db.scalar(sql);
        const QString name = QStringLiteral("afterTheEnd");
        QVariant value;
        {
            QSqlDatabase file = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            file.setDatabaseName(
                QDir(db.programFolder())
                    .filePath(QStringLiteral("Db/") + AppGlobals::defaultDatabaseFileName()));
            if (file.open())
                value = queryScalar(file, sql);
        }
        QSqlDatabase::removeDatabase(name);
        return value;
    }

    // "<deposit> <product>x<quantity>..." of INV-1 as stored.
    QString invoiceAsStored() const
    {
        return stored("SELECT CAST(Deposit AS INTEGER) || ' ' || (SELECT GROUP_CONCAT(ProductID "
                      "|| 'x' || CAST(PurchasedQuantity AS INTEGER), ' ') FROM (SELECT * FROM "
                      "tblInvoiceProduct l WHERE l.InvoiceInternalUniqueID = "
                      "i.InvoiceInternalUniqueID ORDER BY ProductID)) FROM tblInvoice i "
                      "WHERE InvoiceID = 'INV-1'")
            .toString();
    }
    // "<quotations> <of them Q-100> <lines>" as stored.
    QString quotationsAsStored() const
    {
        return stored("SELECT (SELECT COUNT(*) FROM tblQuotation) || ' ' || (SELECT COUNT(*) FROM "
                      "tblQuotation WHERE QuotationID = 'Q-100') || ' ' || (SELECT COUNT(*) FROM "
                      "tblQuotationProduct)")
            .toString();
    }
    QString stockOfQ() const
    {
        return stored("SELECT CAST(Quantity AS INTEGER) FROM tblProduct WHERE ProductID = 'Q'")
            .toString();
    }
    QList<ScriptedMessageService::Request> questions() const
    {
        return messages.requests(ScriptedMessageService::Kind::YesNoCancel);
    }
};

// Every end of the program that the user asks for, tried at once while a modal window is up:
// the session's end where the program may ask, closing the list window and File > Exit.
struct EndsTried
{
    bool sessionMayEnd = true;
    bool listClosed = true;
    bool ended = true;

    void tryAll(ExitFixture& f)
    {
        sessionMayEnd = SaveForSession([] { return true; });
        listClosed = f.list->close();
        f.exit();
        ended = f.ended();
    }
    bool allRefused() const { return !sessionMayEnd && !listClosed && !ended; }
};

// The session manager's order to end, as Qt delivers it.
void sessionOrdersTheEnd()
{
    QEvent quit(QEvent::Quit);
    QCoreApplication::sendEvent(qApp, &quit);
}

// The questions before the end, answered as the user does through the program's real boxes.
bool isExitQuestion(QWidget* window)
{
    const auto* box = qobject_cast<QMessageBox*>(window);
    return box && box->button(QMessageBox::Cancel);
}

// Opens a popup by `open` and, once it has come up, moves in it by `move` (to another day,
// entry or item) and closes it with Esc as a user does; also where `open` waits until the
// popup has closed. False when no popup came or it stayed.
bool escapePopup(const std::function<void()>& open, Qt::Key move)
{
    bool escaped = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&escaped, move] {
        QWidget* popup = QApplication::activePopupWidget();
        if (escaped || !popup)
            return;
        escaped = true;
        QTest::keyClick(popup->focusWidget() ? popup->focusWidget() : popup, move);
        QTest::keyClick(popup->focusWidget() ? popup->focusWidget() : popup, Qt::Key_Escape);
    });
    watch.start(10);
    open();
    return QTest::qWaitFor([&escaped] { return escaped && !QApplication::activePopupWidget(); });
}

} // namespace

// Every end of the program that the user asks for first asks, for each record window with
// unsaved work, the question of its own closing, with Cancel besides.
class TestExitQuestions : public QObject
{
    Q_OBJECT

private slots:
    // The desktop's quit command and the session's end, as main() watches them.
    void initTestCase() { WatchEndRequests(); }

    // A changed invoice and an unsaved new quotation: the questions come in the order the
    // windows were opened; Yes saves, No puts the document back as last saved, Cancel keeps
    // the program running with every window as it was.
    void exitAsksForEachWindowWithUnsavedWork_data()
    {
        QTest::addColumn<QList<Answer>>("answers");
        QTest::addColumn<bool>("ends");
        QTest::addColumn<QString>("invoice");    // as stored, after a restart when ended
        QTest::addColumn<QString>("stockOfQ");   // likewise
        QTest::addColumn<QString>("quotations"); // likewise
        QTest::addColumn<QStringList>("open");   // the editors left open when not ended
        QTest::newRow("Cancel") << QList<Answer>{Answer::Cancel} << false << "0 Px3 Qx1"
                                << "10"
                                << "1 0 1"
                                << QStringList{"frmInvoiceEntryModifier",
                                               "frmQuotationEntryModifier"};
        QTest::newRow("No, then Cancel")
            << QList<Answer>{Answer::No, Answer::Cancel} << false << "0 Px3"
            << "10"
            << "1 0 1" << QStringList{"frmQuotationEntryModifier"};
        QTest::newRow("No to both") << QList<Answer>{Answer::No, Answer::No} << true << "0 Px3"
                                    << "10"
                                    << "0 0 0" << QStringList();
        QTest::newRow("Yes to both")
            << QList<Answer>{Answer::Yes, Answer::Yes} << true << "5 Px3 Qx1"
            << "9"
            << "1 1 1" << QStringList();
    }
    void exitAsksForEachWindowWithUnsavedWork()
    {
        QFETCH(QList<Answer>, answers);
        QFETCH(bool, ends);
        QFETCH(QStringList, open);
        ExitFixture f;
        QPointer<DocumentEditor> invoice = f.changeInvoice();
        QPointer<DocumentEditor> quotation = f.newQuotation();
        QVERIFY(invoice && quotation);

        f.messages.yesNoCancelAnswers = answers;
        f.exit();
        const auto questions = f.questions();
        QCOMPARE(questions.size(), answers.size());
        QCOMPARE(questions.first().window, invoice.data());
        QCOMPARE(questions.last().window, answers.size() == 1 ? invoice.data() : quotation.data());
        for (const auto& question : questions) {
            QCOMPARE(question.title, QStringLiteral("Save changes"));
            QCOMPARE(question.text, MessageTable::text(135));
        }
        QCOMPARE(f.messages.messageTexts(), QStringList());
        QCOMPARE(f.ended(), ends);
        if (ends) {
            QVERIFY(f.restart());
        } else {
            QVERIFY(f.list->isVisible());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QStringList shown;
            for (DocumentEditor* editor : {invoice.data(), quotation.data()}) {
                if (editor && editor->isVisible())
                    shown << editor->objectName();
            }
            QCOMPARE(shown, open);
            if (invoice)
                QCOMPARE(invoice->findChild<QLineEdit*>("txtDeposit")->text(), QString("5"));
        }
        QTEST(f.invoiceAsStored(), "invoice");
        QTEST(f.stockOfQ(), "stockOfQ");
        QTEST(f.quotationsAsStored(), "quotations");
    }

    // Windows whose boxes and lines are as they were loaded or last saved ask nothing; a new
    // quotation nobody typed into goes, as the answer No would take it.
    void windowsWithoutChangesAskNothing()
    {
        ExitFixture f;
        OpenInvoiceEntryModifier(
            f.db.scalar("SELECT InvoiceInternalUniqueID FROM tblInvoice").toString(),
            QStringLiteral("InvoiceEdit"), f.list->handle(), false);
        OpenQuotationEntryModifier(QString(), QStringLiteral("QuotationAddNew"), f.list->handle());
        OpenNewRecordWindow(QStringLiteral("New Customer"));
        QCOMPARE(CountOpenForms(), 4);

        f.exit();
        QCOMPARE(f.messages.log.size(), 0);
        QVERIFY(f.ended());
        QVERIFY(f.restart());
        QCOMPARE(f.invoiceAsStored(), QStringLiteral("0 Px3"));
        QCOMPARE(f.db.scalar("SELECT COUNT(*) FROM tblQuotation").toInt(), 0);
    }

    // A popup opened over a window's boxes, moved in and closed with Esc changes nothing of
    // the window: the box shows what it showed, and the end asks nothing. A row fails when
    // its popup counts as a value of the window (its parts are read, or its state is read for
    // the box's), and when its Esc takes what was moved to.
    void popupsAreNoChange_data()
    {
        QTest::addColumn<QString>("popup");
        QTest::newRow("date box's calendar") << "calendar";
        QTest::newRow("choice box's list") << "list";
        QTest::newRow("text box's menu") << "text menu";
        QTest::newRow("tool button's menu") << "payment menu";
        QTest::newRow("record window's list") << "record list";
    }
    void popupsAreNoChange()
    {
        QFETCH(QString, popup);
        ExitFixture f;
        QWidget* window = nullptr;
        if (popup == QLatin1String("record list")) {
            OpenNewRecordWindow(QStringLiteral("New Customer"));
            window =
                WindowRegistry::windowsNamed(QStringLiteral("frmCustomerEntryModifier")).value(0);
        } else {
            OpenInvoiceEntryModifier(
                f.db.scalar("SELECT InvoiceInternalUniqueID FROM tblInvoice").toString(),
                QStringLiteral("InvoiceEdit"), f.list->handle(), false);
            window = f.editor(QStringLiteral("frmInvoiceEntryModifier"));
        }
        QVERIFY(window);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        const auto focused = [window](const char* name) {
            auto* box = window->findChild<QWidget*>(QString::fromLatin1(name));
            box->setFocus();
            return box;
        };

        // What the box shows, and how its popup opens.
        std::function<QString()> shown;
        std::function<void()> open;
        if (popup == QLatin1String("calendar")) {
            auto* date = static_cast<QLineEdit*>(focused("dtpOrderDate"));
            shown = [date] { return date->text(); };
            open = [date] { QTest::keyClick(date, Qt::Key_F4); };
        } else if (popup == QLatin1String("list") || popup == QLatin1String("record list")) {
            auto* choice = static_cast<QComboBox*>(
                focused(popup == QLatin1String("list") ? "cboPaymentTerms" : "cboSalution"));
            shown = [choice] { return choice->currentText(); };
            open = [choice] { QTest::keyClick(choice->lineEdit(), Qt::Key_Down, Qt::AltModifier); };
        } else if (popup == QLatin1String("text menu")) {
            // Paste, the first item the menu's keys reach, would change the box.
            QGuiApplication::clipboard()->setText(QStringLiteral("7"));
            auto* deposit = static_cast<QLineEdit*>(focused("txtDeposit"));
            shown = [deposit] { return deposit->text(); };
            open = [deposit] {
                QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(2, 2),
                                       deposit->mapToGlobal(QPoint(2, 2)));
                QCoreApplication::sendEvent(deposit, &menu);
            };
        } else {
            auto* payment = window->findChild<QToolButton*>(QStringLiteral("cmdPayment"));
            shown = [payment] {
                QStringList checked;
                for (const QAction* item : payment->menu()->actions())
                    checked << (item->isChecked() ? item->text() : QString());
                return checked.join(QLatin1Char('|'));
            };
            open = [payment] { payment->showMenu(); };
        }
        const QString before = shown();
        QVERIFY(escapePopup(open, Qt::Key_Down));
        QCOMPARE(shown(), before);

        f.exit();
        QCOMPARE(f.questions().size(), 0);
        QVERIFY(f.ended());
    }

    // The invoice's Payment, chosen from its tool button, is a change like a typed value.
    void aSettledPaymentIsAChange()
    {
        ExitFixture f;
        OpenInvoiceEntryModifier(
            f.db.scalar("SELECT InvoiceInternalUniqueID FROM tblInvoice").toString(),
            QStringLiteral("InvoiceEdit"), f.list->handle(), false);
        DocumentEditor* invoice = f.editor(QStringLiteral("frmInvoiceEntryModifier"));
        QVERIFY(invoice);
        auto* payment = invoice->findChild<QToolButton*>(QStringLiteral("cmdPayment"));
        payment->menu()->actions().value(0)->trigger();

        f.messages.yesNoCancelAnswers << Answer::Yes;
        f.exit();
        QCOMPARE(f.questions().size(), 1);
        QVERIFY(f.ended());
        QVERIFY(f.restart());
        QCOMPARE(f.db.scalar("SELECT PaymentSettled FROM tblInvoice").toInt(), 1);
    }

    // Another tab brought to the front shows other boxes of the window and changes none of
    // them: the end asks nothing.
    void anotherTabShownIsNoChange_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("tab");
        for (const char* tab : {"Purchase Order", "Delivery Note", "Credit Note"})
            QTest::addRow("invoice, %s", tab) << "frmInvoiceEntryModifier" << tab;
        QTest::newRow("customer, Shipping Address") << "frmCustomerEntryModifier"
                                                    << "Shipping Address";
    }
    void anotherTabShownIsNoChange()
    {
        QFETCH(QString, window);
        QFETCH(QString, tab);
        ExitFixture f;
        if (window == QLatin1String("frmInvoiceEntryModifier"))
            OpenInvoiceEntryModifier(
                f.db.scalar("SELECT InvoiceInternalUniqueID FROM tblInvoice").toString(),
                QStringLiteral("InvoiceEdit"), f.list->handle(), false);
        else
            OpenNewRecordWindow(QStringLiteral("New Customer"));
        QWidget* shown = WindowRegistry::windowsNamed(window).value(0);
        QVERIFY(shown);
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        const QList<QTabBar*> bars = shown->findChildren<QTabBar*>();
        QCOMPARE(bars.size(), 1);
        QTabBar* tabs = bars.first();
        int index = 0;
        while (index < tabs->count() && tabs->tabText(index) != tab)
            ++index;
        QVERIFY(index < tabs->count() && index != tabs->currentIndex());
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
        QCOMPARE(tabs->currentIndex(), index);

        f.exit();
        QCOMPARE(f.questions().size(), 0);
        QVERIFY(f.ended());
    }

    // A record chosen through a picker that shows the same as the one held before (a
    // namesake) is another record: the end asks, and Yes saves its key.
    void aNamesakeChosenIsAChange_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("kind"); // of the record chosen
        QTest::newRow("invoice's salesperson") << "invoice"
                                               << "SalesPerson";
        QTest::newRow("invoice's customer") << "invoice"
                                            << "Customer";
        QTest::newRow("quotation's salesperson") << "quotation"
                                                 << "SalesPerson";
        QTest::newRow("quotation's customer") << "quotation"
                                              << "Customer";
        QTest::newRow("product's supplier") << "product"
                                            << "Supplier";
    }
    void aNamesakeChosenIsAChange()
    {
        QFETCH(QString, window);
        QFETCH(QString, kind);
        ExitFixture f;
        const bool supplier = kind == QLatin1String("Supplier");
        const QString table = QStringLiteral("tbl") + kind;
        const QString keyColumn = kind + QStringLiteral("InternalUniqueID");
        f.db.exec(QStringLiteral("INSERT INTO %1 (%2ID, %3) VALUES ('A', %4), ('B', %4)")
                      .arg(table, kind,
                           supplier ? QStringLiteral("SupplierName")
                                    : QStringLiteral("FirstName, LastName"),
                           supplier ? QStringLiteral("'Bolts'") : QStringLiteral("'Sam', 'Lee'")));
        const auto keyOf = [&](const char* id) {
            return f.db
                .scalar(
                    QStringLiteral("SELECT %1 FROM %2 WHERE %3ID = ?").arg(keyColumn, table, kind),
                    {QString::fromLatin1(id)})
                .toString();
        };
        // The record that holds A, and where it is stored.
        QString holder;
        QString stored;
        if (window == QLatin1String("product")) {
            f.db.exec("UPDATE tblProduct SET SupplierInternalUniqueID = ?, SupplierName = 'Bolts' "
                      "WHERE ProductID = 'P'",
                      {keyOf("A")});
            OpenProductEntryModifier(
                f.key("P"), QStringLiteral("ProductEdit"),
                WindowRegistry::create(QStringLiteral("frmProductEntryModifier")), f.list->handle(),
                false);
            holder = QStringLiteral("frmProductEntryModifier");
            stored = QStringLiteral("SELECT SupplierInternalUniqueID FROM tblProduct "
                                    "WHERE ProductID = 'P'");
        } else {
            const QString document = window == QLatin1String("invoice")
                                         ? QStringLiteral("Invoice")
                                         : QStringLiteral("Quotation");
            if (document == QLatin1String("Quotation"))
                f.db.exec(
                    "INSERT INTO tblQuotation (QuotationID, QuotationDate, "
                    "QuotationValidDate, PaymentTerms, BaseCurrency, ReportingCurrency, "
                    "SpotRate) VALUES ('Q-1', '2026/03/05', '2026/04/04', '30', ?, ?, 1)",
                    {OptionsRecord.DefaultBaseCurrency, OptionsRecord.DefaultReportingCurrency});
            f.db.exec(QStringLiteral("UPDATE tbl%1 SET %2 = ?, %3FirstName = 'Sam', "
                                     "%3LastName = 'Lee'")
                          .arg(document, keyColumn, kind),
                      {keyOf("A")});
            const QString key =
                f.db.scalar(QStringLiteral("SELECT %1InternalUniqueID FROM tbl%1").arg(document))
                    .toString();
            if (document == QLatin1String("Invoice"))
                OpenInvoiceEntryModifier(key, QStringLiteral("InvoiceEdit"), f.list->handle(),
                                         false);
            else
                OpenQuotationEntryModifier(key, QStringLiteral("QuotationEdit"), f.list->handle());
            holder = QStringLiteral("frm%1EntryModifier").arg(document);
            stored = QStringLiteral("SELECT %1 FROM tbl%2").arg(keyColumn, document);
        }
        QWidget* shown = WindowRegistry::windowsNamed(holder).value(0);
        QVERIFY(shown);
        const QString box = QStringLiteral("txt") + kind;
        const QString name = shown->findChild<QLineEdit*>(box)->text();
        QVERIFY(!name.isEmpty());

        // B chosen in the picker, as the user does.
        ModalWindowWatch user(true, [](QWidget* modal) {
            auto* picker = qobject_cast<PickerWindow*>(modal);
            if (!picker) {
                modal->close();
                return;
            }
            for (int row = 0; row < picker->dataControl()->recordCount(); ++row) {
                if (picker->dataControl()->text(row, 1) == QLatin1String("B"))
                    picker->chooseRow(row);
            }
            picker->findChild<QPushButton*>(picker->definition().selectButton)->click();
        });
        shown
            ->findChild<QPushButton*>(supplier ? QStringLiteral("cmdSelectSupplier")
                                               : QStringLiteral("cmd") + kind)
            ->click();
        QCOMPARE(shown->findChild<QLineEdit*>(box)->text(), name);

        f.messages.yesNoCancelAnswers << Answer::Yes;
        f.exit();
        QCOMPARE(f.questions().size(), 1);
        QCOMPARE(f.messages.messageTexts(), QStringList());
        QVERIFY(f.ended());
        QVERIFY(f.restart());
        QCOMPARE(f.db.scalar(stored).toString(), keyOf("B"));
    }

    // A save that is refused keeps the program running with the window as it was: the user
    // puts the input right and exits again.
    void aRefusedSaveKeepsTheProgramRunning()
    {
        ExitFixture f;
        OpenInvoiceEntryModifier(QString(), QStringLiteral("InvoiceAddNew"), f.list->handle(),
                                 false);
        QPointer<DocumentEditor> invoice = f.editor(QStringLiteral("frmInvoiceEntryModifier"));
        QVERIFY(invoice);
        auto* id = invoice->findChild<QLineEdit*>(QStringLiteral("txtInvoiceID"));
        id->setText(QStringLiteral("inv-1"));

        f.messages.yesNoCancelAnswers << Answer::Yes;
        f.exit();
        QCOMPARE(f.messages.messageTexts(),
                 QStringList{MessageTable::text(DocumentKind::invoice().idTakenMessage)});
        QVERIFY(!f.ended());
        QVERIFY(invoice && invoice->isVisible());
        QCOMPARE(id->text(), QStringLiteral("inv-1"));

        id->setText(QStringLiteral("INV-2"));
        f.messages.yesNoCancelAnswers << Answer::Yes;
        f.exit();
        QVERIFY(f.ended());
        QVERIFY(f.restart());
        QCOMPARE(f.db.scalar("SELECT COUNT(*) FROM tblInvoice WHERE InvoiceID = 'INV-2'").toInt(),
                 1);
    }

    // A master record window asks as the documents do, and the setting that saves on closing
    // without a question saves at the end as well.
    void recordWindowsAskToo_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<int>("asked");
        QTest::newRow("asked") << "" << 1;
        QTest::newRow("save immediately") << "Save Immediately" << 0;
    }
    void recordWindowsAskToo()
    {
        QFETCH(QString, setting);
        QFETCH(int, asked);
        ExitFixture f;
        QVERIFY(f.newCustomer());
        OptionsRecord.DefaultActionBeforeClosing = setting;

        f.messages.yesNoCancelAnswers << Answer::Yes;
        f.exit();
        QCOMPARE(f.questions().size(), asked);
        QCOMPARE(f.messages.messageTexts(), QStringList());
        QVERIFY(f.ended());
        QVERIFY(f.restart());
        QCOMPARE(f.db.scalar("SELECT FirstName FROM tblCustomer").toString(), "Ann");
    }

    // Closing the list window (its title bar, Alt+F4) is an exit like File > Exit; a list
    // unloaded for another is not.
    void closingTheListWindowExits()
    {
        ExitFixture f;
        QPointer<DocumentEditor> invoice = f.changeInvoice();
        QVERIFY(invoice);
        f.messages.yesNoCancelAnswers << Answer::Cancel;
        QVERIFY(!f.list->close());
        QCOMPARE(f.questions().size(), 1);
        QVERIFY(f.list->isVisible());
        QVERIFY(!f.ended());

        OpenListWindow(QStringLiteral("view quotation list"));
        QCOMPARE(f.questions().size(), 1);
        QVERIFY(!f.ended());
        auto* quotations =
            WindowRegistry::windowsNamed(QStringLiteral("frmQuotationList")).value(0);
        QVERIFY(quotations);

        f.messages.yesNoCancelAnswers << Answer::No;
        QVERIFY(quotations->close());
        QVERIFY(f.ended());
        QVERIFY(f.restart());
        QCOMPARE(f.invoiceAsStored(), QStringLiteral("0 Px3"));
    }

    // The session's order to end (a shutdown at once, or the end of a session that let nothing
    // be asked) asks nothing and saves nothing: the program ends in order, every document put
    // back as last saved and a new one gone, before the next start.
    void theSessionsOrderAsksNothing()
    {
        ExitFixture f;
        QPointer<DocumentEditor> invoice = f.changeInvoice();
        QPointer<DocumentEditor> quotation = f.newQuotation();
        QVERIFY(invoice && quotation);
        sessionOrdersTheEnd();
        QCOMPARE(f.messages.log.size(), 0);
        QVERIFY(f.ended());
        QCOMPARE(f.invoiceAsStored(), QStringLiteral("0 Px3"));
        QCOMPARE(f.stockOfQ(), QStringLiteral("10"));
        QCOMPARE(f.quotationsAsStored(), QStringLiteral("0 0 0"));
        QVERIFY(f.restart());
    }

    // The session manager's request to save is a checkpoint, after which the session goes on,
    // or the announcement of its end, which the order to end follows; the program cannot tell
    // them apart. Where the session lets it ask, each window with unsaved work asks in a box
    // that takes the focus: Yes saves, No leaves the work unsaved, Cancel cancels the request;
    // every window stays open either way. After a checkpoint, what was left unsaved is still
    // there for File > Exit to ask about. At the end it is dropped, also where the session ends
    // after a Cancel all the same.
    void aSessionsRequestToSaveClosesNothing_data()
    {
        QTest::addColumn<bool>("mayAsk");
        QTest::addColumn<QList<Answer>>("answers");
        QTest::addColumn<bool>("ends");       // the session's order to end follows
        QTest::addColumn<int>("askedAtExit"); // by File > Exit after a checkpoint, answered Yes
        QTest::addColumn<QString>("invoice"); // as stored after the next start
        QTest::addColumn<int>("stockOfQ");
        QTest::addColumn<int>("customers");
        const QList<Answer> yes{Answer::Yes, Answer::Yes};
        const QList<Answer> no{Answer::No, Answer::No};
        const QList<Answer> cancel{Answer::Cancel};
        const QList<Answer> none;
        QTest::newRow("checkpoint, Yes") << true << yes << false << 0 << "5 Px3 Qx1" << 9 << 1;
        QTest::newRow("checkpoint, No") << true << no << false << 2 << "5 Px3 Qx1" << 9 << 1;
        QTest::newRow("checkpoint, Cancel")
            << true << cancel << false << 2 << "5 Px3 Qx1" << 9 << 1;
        QTest::newRow("checkpoint, nothing may be asked")
            << false << none << false << 2 << "5 Px3 Qx1" << 9 << 1;
        QTest::newRow("end, Yes") << true << yes << true << 0 << "5 Px3 Qx1" << 9 << 1;
        QTest::newRow("end, No") << true << no << true << 0 << "0 Px3" << 10 << 0;
        QTest::newRow("end, Cancel, ordered all the same")
            << true << cancel << true << 0 << "0 Px3" << 10 << 0;
        QTest::newRow("end, nothing may be asked")
            << false << none << true << 0 << "0 Px3" << 10 << 0;
    }
    void aSessionsRequestToSaveClosesNothing()
    {
        QFETCH(bool, mayAsk);
        QFETCH(QList<Answer>, answers);
        QFETCH(bool, ends);
        QFETCH(int, askedAtExit);
        ExitFixture f;
        QPointer<DocumentEditor> invoice = f.changeInvoice();
        QPointer<RecordWindow> customer = f.newCustomer();
        QVERIFY(invoice && customer);
        MessageService::install(nullptr);

        QList<Answer> toGive = answers;
        int asked = 0;
        int askedWithFocus = 0;
        ModalWindowWatch user(true, [&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!isExitQuestion(modal) || toGive.isEmpty()) {
                modal->close();
                return;
            }
            ++asked;
            if (QApplication::activeWindow() == box && QApplication::focusWidget() &&
                QApplication::focusWidget()->window() == box)
                ++askedWithFocus;
            const Answer answer = toGive.takeFirst();
            box->button(answer == Answer::Yes  ? QMessageBox::Yes
                        : answer == Answer::No ? QMessageBox::No
                                               : QMessageBox::Cancel)
                ->click();
        });
        QCOMPARE(SaveForSession([mayAsk] { return mayAsk; }), !answers.contains(Answer::Cancel));
        QCOMPARE(asked, answers.size());
        QCOMPARE(askedWithFocus, asked);
        QVERIFY(!f.ended());
        QVERIFY(invoice && invoice->isVisible());
        QVERIFY(customer && customer->isVisible());
        if (!answers.contains(Answer::Yes)) {
            QCOMPARE(invoice->findChild<QLineEdit*>("txtDeposit")->text(), QString("5"));
            QCOMPARE(customer->findChild<QLineEdit*>("txtFirstName")->text(), QString("Ann"));
        }

        if (ends) {
            sessionOrdersTheEnd();
            QCOMPARE(asked, answers.size());
        } else {
            auto& messages = ScriptedMessageService::install();
            messages.yesNoCancelAnswers << Answer::Yes << Answer::Yes;
            f.exit();
            QCOMPARE(messages.requests(ScriptedMessageService::Kind::YesNoCancel).size(),
                     askedAtExit);
            QCOMPARE(messages.messageTexts(), QStringList());
        }
        QVERIFY(f.ended());
        QVERIFY(f.restart());
        QTEST(f.invoiceAsStored(), "invoice");
        QTEST(f.stockOfQ().toInt(), "stockOfQ");
        QTEST(f.db.scalar("SELECT COUNT(*) FROM tblCustomer WHERE FirstName = 'Ann'").toInt(),
              "customers");
    }

    // The session's order to end that comes while a modal window waits for the user (a
    // message box, the questions of File > Exit) or a command runs under its progress window
    // asks nothing and does not end the program under the code that waits: the program ends
    // once that window has closed, every document as last saved.
    void theSessionsOrderWaitsForAModalWindow_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("message box") << "message box";
        QTest::newRow("questions of File > Exit") << "questions";
        QTest::newRow("progress window") << "progress window";
    }
    void theSessionsOrderWaitsForAModalWindow()
    {
        QFETCH(QString, window);
        ExitFixture f;
        QPointer<DocumentEditor> invoice = f.changeInvoice();
        QVERIFY(invoice);
        MessageService::install(nullptr);

        int questions = 0;
        bool endedUnder = true;
        bool commandDone = false;
        ModalWindowWatch user(true, [&](QWidget* modal) {
            if (isExitQuestion(modal))
                ++questions;
            sessionOrdersTheEnd();
            endedUnder = f.ended();
            if (window == QLatin1String("questions"))
                qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Cancel)->click();
            else if (auto* box = qobject_cast<QMessageBox*>(modal))
                box->button(QMessageBox::Ok)->click();
            else
                commandDone = true;
        });
        if (window == QLatin1String("message box")) {
            f.saveUnderATakenId(invoice);
        } else if (window == QLatin1String("questions")) {
            f.exit();
        } else {
            ModalProgress::setShowDelay(0);
            ModalProgress command(QStringLiteral("Archiving the documents…"), invoice);
            ExitFixture::keepPaintingUntil(command, commandDone);
            QVERIFY(!f.ended());
        }
        QVERIFY(!endedUnder);
        QCOMPARE(questions, window == QLatin1String("questions") ? 1 : 0);
        QTRY_VERIFY(f.ended());
        QVERIFY(f.restart());
        QCOMPARE(f.invoiceAsStored(), QStringLiteral("0 Px3"));
    }

    // The session's order to end that comes while a menu is open (or a choice list, a
    // calendar) waits for it to close, and ends the program as soon as it has, every document
    // as last saved.
    void theSessionsOrderWaitsForAnOpenMenu()
    {
        ExitFixture f;
        QPointer<DocumentEditor> invoice = f.changeInvoice();
        QVERIFY(invoice);
        QMenu menu;
        menu.addAction(QStringLiteral("Open"));
        menu.popup(invoice->mapToGlobal(QPoint(0, 0)));
        QTRY_COMPARE(QApplication::activePopupWidget(), &menu);

        sessionOrdersTheEnd();
        QCoreApplication::processEvents();
        QVERIFY(!f.ended());
        menu.hide();
        QTRY_VERIFY(f.ended());
        QVERIFY(f.restart());
        QCOMPARE(f.invoiceAsStored(), QStringLiteral("0 Px3"));
    }

    // An end that comes while an editor waits for the user in a modal window of its own, or
    // while a command runs under its progress window, is refused with nothing asked: the
    // editor goes on once the window has closed, and the program ends at the next request.
    void anEndWaitsForAModalWindow_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("refused save") << "refused save";
        QTest::newRow("layout editor") << "layout editor";
        QTest::newRow("progress window") << "progress window";
    }
    void anEndWaitsForAModalWindow()
    {
        QFETCH(QString, window);
        ExitFixture f;
        QPointer<DocumentEditor> invoice = f.changeInvoice();
        QVERIFY(invoice);
        MessageService::install(nullptr);

        EndsTried ends;
        int questions = 0;
        bool commandDone = false;
        // Were a question asked while the user's own watch waits in tryAll, this one answers it.
        ModalWindowWatch answerer(true, [&](QWidget* modal) {
            if (!isExitQuestion(modal))
                return;
            ++questions;
            qobject_cast<QMessageBox*>(modal)->button(QMessageBox::No)->click();
        });
        ModalWindowWatch user(true, [&](QWidget* modal) {
            if (isExitQuestion(modal))
                return;
            ends.tryAll(f);
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                box->button(QMessageBox::Ok)->click();
            else if (modal->objectName() == QLatin1String("ModalProgressWindow"))
                commandDone = true;
            else
                modal->close();
        });
        if (window == QLatin1String("refused save")) {
            f.saveUnderATakenId(invoice);
            invoice->findChild<QLineEdit*>(QStringLiteral("txtInvoiceID"))->setText("INV-1");
        } else if (window == QLatin1String("layout editor")) {
            invoice->processToolBarCommand(
                QStringLiteral("Edit the chosen Print Layout of this Invoice"));
        } else {
            // The command runs; until its window is up no event runs, so an end is asked
            // for here directly.
            ModalProgress::setShowDelay(std::numeric_limits<int>::max());
            ModalProgress command(QStringLiteral("Archiving the documents…"), invoice);
            EndsTried early;
            early.tryAll(f);
            QVERIFY(early.allRefused());
            ModalProgress::setShowDelay(0);
            ExitFixture::keepPaintingUntil(command, commandDone);
        }
        QVERIFY(ends.allRefused());
        QCOMPARE(questions, 0);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(invoice && invoice->isVisible());
        QCOMPARE(invoice->findChild<QLineEdit*>("txtDeposit")->text(), QString("5"));

        auto& messages = ScriptedMessageService::install();
        messages.yesNoCancelAnswers << Answer::Yes;
        f.exit();
        QCOMPARE(messages.requests(ScriptedMessageService::Kind::YesNoCancel).size(), 1);
        QVERIFY(f.ended());
        QVERIFY(f.restart());
        QCOMPARE(f.invoiceAsStored(), QStringLiteral("5 Px3 Qx1"));
    }

    // A session's request refused while code of the program waits for a window makes Qt wait
    // for the session manager in a loop of its own, above that wait: a window the user finishes
    // meanwhile leaves its caller waiting, with no window up, until the manager answers. Every
    // end tried meanwhile is refused, the session's order to end is held, and the caller goes
    // on first with what the window handed it: the export is written whole over the file the
    // user chose to replace, the customer saved in the new customer window opened from the
    // picker is chosen, the layout names are read again. Then the program ends.
    void anEndWaitsForCodeThatWaitsUnderTheSessionManager_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("export's file dialog") << "file dialog";
        QTest::newRow("new customer from the picker") << "new customer";
        QTest::newRow("layout editor") << "layout editor";
    }
    void anEndWaitsForCodeThatWaitsUnderTheSessionManager()
    {
        QFETCH(QString, window);
        ExitFixture f;
        QPointer<DocumentEditor> invoice = f.changeInvoice();
        QVERIFY(invoice);
        MessageService::install(nullptr);
        RegisterODBCDataSource(AppGlobals::DatabaseFolder + AppGlobals::DatabaseFileName);
        QTemporaryDir out;
        const QString exported = out.filePath(QStringLiteral("INV-1.rtf"));
        {
            QFile old(exported);
            QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        }

        bool refused = false;
        EndsTried ends;
        bool endedMeanwhile = true;
        // The session's request, refused, and Qt's wait for the manager, in which the user
        // finishes the window by `finish` and then tries to end the program.
        const auto sessionManagerWaits = [&](const std::function<void()>& finish) {
            refused = !SaveForSession([] { return true; });
            QEventLoop manager;
            QTimer::singleShot(0, &manager, [&] {
                finish();
                ends.tryAll(f);
                sessionOrdersTheEnd();
                endedMeanwhile = f.ended();
                manager.quit();
            });
            manager.exec();
        };
        // The boxes the user's steps bring up: Yes replaces the file, Yes saves the customer.
        QStringList otherBoxes;
        ModalWindowWatch answerer(true, [&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box)
                return;
            if (box->button(QMessageBox::Yes) && !box->button(QMessageBox::Cancel)) {
                box->button(QMessageBox::Yes)->click();
                return;
            }
            otherBoxes << box->text();
            box->close();
        });
        bool picked = false;
        ModalWindowWatch user(true, [&](QWidget* modal) {
            if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                sessionManagerWaits([&] {
                    RealFileDialog::chooseTypeAndName(*dialog, QStringLiteral("Rich Text (*.rtf)"),
                                                      exported);
                    QTRY_VERIFY(!dialog->isVisible());
                });
            } else if (auto* picker = qobject_cast<PickerWindow*>(modal)) {
                // Once for New Customer, which waits in a loop of its own; then for Select.
                if (std::exchange(picked, true))
                    picker->findChild<QPushButton*>(picker->definition().selectButton)->click();
                else
                    QTimer::singleShot(0, picker, [picker] {
                        picker->processToolBarCommand(picker->definition().commands.newRecord);
                    });
            } else if (auto* customer = qobject_cast<RecordWindow*>(modal)) {
                const QPointer<RecordWindow> shown = customer;
                sessionManagerWaits([&] {
                    for (const char* box :
                         {"txtCustomerID", "txtFirstName", "txtRecipientFirstName"})
                        customer->findChild<QLineEdit*>(QString::fromLatin1(box))->setText("Ann");
                    customer->close();
                    QTRY_VERIFY(!shown);
                });
            } else if (modal->objectName() == QLatin1String("frmLayoutEditor")) {
                sessionManagerWaits([&] {
                    modal->close();
                    QTRY_VERIFY(!modal->isVisible());
                });
            }
        });
        auto* layouts = invoice->findChild<QComboBox*>(QStringLiteral("cboPrintLayoutName"));
        QVERIFY(layouts);
        const QString layout = layouts->currentText();
        if (window == QLatin1String("file dialog")) {
            f.list->commands()->menuItemChosen(QStringLiteral("Export Selected Item"));
        } else if (window == QLatin1String("new customer")) {
            invoice->findChild<QPushButton*>(QStringLiteral("cmdCustomer"))->click();
        } else {
            invoice->processToolBarCommand(
                QStringLiteral("Edit the chosen Print Layout of this Invoice"));
        }
        QVERIFY(refused);
        QVERIFY(ends.allRefused());
        QVERIFY(!endedMeanwhile);
        QCOMPARE(otherBoxes.join("|"), QString());
        // The caller has gone on before the end.
        QVERIFY(!f.ended());
        QVERIFY(invoice && invoice->isVisible());
        QCOMPARE(invoice->findChild<QLineEdit*>("txtDeposit")->text(), QString("5"));
        if (window == QLatin1String("file dialog")) {
            QFile rtf(exported);
            QVERIFY(rtf.open(QIODevice::ReadOnly));
            const QByteArray written = rtf.readAll();
            QVERIFY(written.startsWith("{\\rtf"));
            QVERIFY(written.contains("INV-1"));
        } else if (window == QLatin1String("new customer")) {
            QCOMPARE(
                invoice->findChild<QLineEdit*>(QStringLiteral("txtCustomer"))->text().trimmed(),
                QStringLiteral("Ann"));
        } else {
            QVERIFY(layouts->count() > 0);
            QCOMPARE(layouts->currentText(), layout);
        }

        QTRY_VERIFY(f.ended());
        QVERIFY(f.restart());
        QCOMPARE(f.invoiceAsStored(), QStringLiteral("0 Px3"));
        QCOMPARE(f.db.scalar("SELECT COUNT(*) FROM tblCustomer WHERE FirstName = 'Ann'").toInt(),
                 window == QLatin1String("new customer") ? 1 : 0);
    }

    // While the questions of one end are up, a second end asks nothing more and ends
    // nothing: the answers given to the first decide.
    void aSecondEndWaitsForTheQuestions_data()
    {
        QTest::addColumn<bool>("bySession");
        QTest::newRow("File > Exit") << false;
        QTest::newRow("the session's end") << true;
    }
    void aSecondEndWaitsForTheQuestions()
    {
        QFETCH(bool, bySession);
        ExitFixture f;
        QPointer<DocumentEditor> invoice = f.changeInvoice();
        QPointer<DocumentEditor> quotation = f.newQuotation();
        QVERIFY(invoice && quotation);
        MessageService::install(nullptr);

        QList<EndsTried> ends;
        ModalWindowWatch user(true, [&](QWidget* modal) {
            if (!isExitQuestion(modal)) {
                modal->close();
                return;
            }
            ends << EndsTried();
            ends.last().tryAll(f);
            qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Yes)->click();
        });
        if (bySession) {
            QVERIFY(SaveForSession([] { return true; }));
            QVERIFY(!f.ended());
            sessionOrdersTheEnd();
        } else {
            f.exit();
        }
        QCOMPARE(ends.size(), 2);
        for (const EndsTried& tried : ends)
            QVERIFY(tried.allRefused());
        QVERIFY(f.ended());
        QVERIFY(f.restart());
        QCOMPARE(f.invoiceAsStored(), QStringLiteral("5 Px3 Qx1"));
        QCOMPARE(f.quotationsAsStored(), QStringLiteral("1 1 1"));
    }
};

QTEST_MAIN(TestExitQuestions)
#include "tst_ExitQuestions.moc"
