#include "AccessibleReader.h"
#include "AppGlobals.h"
#include "ListWindows.h"
#include "OpenedWindows.h"
#include "ProgramState.h"
#include "ProgramTestCase.h"
#include "ProgramTestMain.h"
#include "ReportPreviewWidget.h"
#include "StoredRecords.h"
#include "WindowRegistry.h"
#include "frmReportPreview.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QSqlQuery>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include <functional>

namespace {

// Enough documents of one customer, salesperson and product for reports of pages.
const char* const kDocuments[] = {
    "INSERT INTO tblCustomer (CustomerID, FirstName, LastName, RecipientFirstName) "
    "VALUES ('A1', 'Ann', 'Lee', 'Ann'), ('A2', 'Bo', 'Ray', 'Bo')",
    "INSERT INTO tblSalesPerson (SalesPersonID, FirstName, LastName) "
    "VALUES ('S1', 'Sam', 'Ray')",
    "INSERT INTO tblProduct (ProductID, BriefDescription) VALUES ('P1', 'Stapler')",
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 90) "
    "INSERT INTO tblInvoice (InvoiceID, OrderDate, OrderYearMonth, OrderYear, "
    "PaymentTerms, CustomerInternalUniqueID, CustomerID, CustomerFirstName, "
    "CustomerLastName, CustomerName, SalesPersonInternalUniqueID, SalesPersonID, "
    "SalesPersonFirstName, SalesPersonLastName, SalesPersonName, SubTotal, Tax, "
    "InvoiceTotal, PaymentSettled, ShippingMethod) SELECT printf('INV%03d', i), "
    "printf('2026/01/%02d', 1 + i % 28), '2026/01', '2026', '30', 1, 'A1', 'Ann', "
    "'Lee', 'Ann Lee', 1, 'S1', 'Sam', 'Ray', 'Sam Ray', 100, 10, 110, 0, "
    "'Courier' FROM n",
    "INSERT INTO tblInvoiceProduct (InvoiceInternalUniqueID, "
    "ProductInternalUniqueID, ProductID, BriefDescription, UnitCost, UnitPrice, "
    "PurchasedQuantity) SELECT InvoiceInternalUniqueID, 1, 'P1', 'Stapler', 30, "
    "50, 2 FROM tblInvoice",
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60) "
    "INSERT INTO tblQuotation (QuotationID, QuotationDate, QuotationYearMonth, "
    "QuotationYear, PaymentTerms, CustomerInternalUniqueID, CustomerID, "
    "CustomerFirstName, CustomerLastName, CustomerName, "
    "SalesPersonInternalUniqueID, SalesPersonID, SalesPersonFirstName, "
    "SalesPersonLastName, SalesPersonName, SubTotal, Tax, QuotationTotal, "
    "ReferenceNumber, ShippingMethod) SELECT printf('Q%03d', i), "
    "printf('2026/01/%02d', 1 + i % 28), '2026/01', '2026', '30', 1, 'A1', 'Ann', "
    "'Lee', 'Ann Lee', 1, 'S1', 'Sam', 'Ray', 'Sam Ray', 100, 10, 110, 'R', 'Post' "
    "FROM n",
    "INSERT INTO tblQuotationProduct (QuotationInternalUniqueID, "
    "ProductInternalUniqueID, ProductID, BriefDescription, UnitCost, UnitPrice, "
    "PurchasedQuantity) SELECT QuotationInternalUniqueID, 1, 'P1', 'Stapler', 30, "
    "50, 2 FROM tblQuotation",
};

// Acts once on each modal window of the program as it comes up, by the window's name, and
// closes one it has no act for. An act runs from the event loop on a turn of its own, so
// that an act that opens another modal window waits in that window's loop while this acts
// on the new one.
class ModalActs : public QObject
{
public:
    using Act = std::function<void(QWidget*)>;

    // The names of the windows acted on, in turn.
    QStringList acted;

    explicit ModalActs(QHash<QString, Act> acts) : m_acts(std::move(acts))
    {
        connect(&m_timer, &QTimer::timeout, this, &ModalActs::look);
        m_timer.start(10);
    }

private:
    void look()
    {
        QWidget* window = QApplication::activeModalWidget();
        if (!window || !window->isVisible() || m_done.contains(window))
            return;
        m_done << window;
        acted << window->objectName();
        const Act act = m_acts.value(window->objectName());
        QTimer::singleShot(0, window, [window, act] {
            if (act)
                act(window);
            else
                window->close();
        });
    }

    QHash<QString, Act> m_acts;
    QList<QPointer<QWidget>> m_done;
    QTimer m_timer;
};

// Presses the tool-bar button of the command as a user does; one that opens a modal window
// returns when it closes.
void clickToolButton(QWidget* window, const QString& command)
{
    const QToolBar* bar = window->findChild<QToolBar*>(QStringLiteral("ctbToolBar"));
    QAction* action = bar ? bar->findChild<QAction*>(command) : nullptr;
    QVERIFY2(action, qPrintable(command));
    QTest::mouseClick(bar->widgetForAction(action), Qt::LeftButton);
}

// The reader's findings, each after the step that led to it, and the steps read after.
class Reading
{
public:
    QStringList wrong;
    QStringList steps;

    void after(const QString& step)
    {
        steps << step;
        for (const QString& fault : m_reader.read())
            wrong << step + QStringLiteral(": ") + fault;
    }
    // The windows unloaded as the program unloads them, deleted when the program gets back to
    // its event loop; read between the two and after.
    void deleting(const QString& step)
    {
        after(step + QStringLiteral(" closed"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        after(step + QStringLiteral(" deleted"));
    }

private:
    AccessibleReader m_reader;
};

// The preview's pages turned and zoomed by its bar's buttons as a user presses them, each
// change read, and the window closed by its close box.
void pageThrough(QWidget* window, Reading& reading)
{
    reading.after(QStringLiteral("preview"));
    const QToolBar* bar = static_cast<frmReportPreview*>(window)->crViewer->controlBar();
    for (const char* command : {"Last Page", "Page Width", "First Page", "Whole Page", "Zoom In",
                                "Zoom In", "Page Width", "Last Page", "Whole Page"}) {
        QAction* action = nullptr;
        for (QAction* a : bar->actions()) {
            if (a->text() == QLatin1String(command))
                action = a;
        }
        if (!action || !action->isEnabled())
            continue;
        QTest::mouseClick(bar->widgetForAction(action), Qt::LeftButton);
        QCoreApplication::processEvents();
        reading.after(QStringLiteral("preview, ") + QLatin1String(command));
    }
    window->close();
}

} // namespace

// What a screen reader reads of the windows, as they change under it, names only what
// exists: a window's parts, cells, header cells and pages while the user moves in it, zooms
// and turns pages, opens windows over it, closes them and the program deletes them.
class tst_AccessibleTrees : public ProgramTestCase
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!startProgram())
            return;
        // The reports read the business database, as start-up tells them.
        RegisterODBCDataSource(AppGlobals::DatabaseFolder + AppGlobals::DatabaseFileName);
        QSqlQuery q(MainConnection());
        for (const char* sql : kDocuments)
            QVERIFY2(q.exec(QString::fromLatin1(sql)), sql);
        QVERIFY(giveDocumentsTheDefaultCurrencies());
    }

    void historyAndItsPreviews_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("history");
        QTest::addColumn<QString>("document");
        QTest::newRow("customer's transactions") << "customer"
                                                 << "Transaction History"
                                                 << "Invoice";
        QTest::newRow("salesperson's quotations") << "salesperson"
                                                  << "Quotation History"
                                                  << "Quotation";
    }
    // A history window opened from its list's tool bar, its report previewed over it and the
    // report's pages turned and zoomed, then a document of its grid previewed; each closed
    // and deleted.
    void historyAndItsPreviews()
    {
        QFETCH(QString, list);
        QFETCH(QString, history);
        QFETCH(QString, document);
        Reading reading;
        QWidget* listWindow = showList(list);
        QVERIFY(listWindow);
        reading.after(QStringLiteral("list"));

        const QString historyWindow = history == QLatin1String("Transaction History")
                                          ? QStringLiteral("frmHistory")
                                          : QStringLiteral("frmQuotationHistory");
        const auto inHistory = [&](QWidget* window) {
            reading.after(QStringLiteral("history"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
            reading.after(QStringLiteral("history, End"));
            clickToolButton(window, QStringLiteral("Print Preview %1 Report").arg(history));
            reading.deleting(QStringLiteral("report preview"));
            clickToolButton(window, QStringLiteral("Print Preview ") + document);
            reading.deleting(QStringLiteral("document preview"));
            window->close();
        };
        const auto inPreview = [&](QWidget* window) { pageThrough(window, reading); };
        ModalActs acts(
            {{historyWindow, inHistory}, {QStringLiteral("frmReportPreview"), inPreview}});
        const QString noun = list.left(1).toUpper() + list.mid(1);
        clickToolButton(listWindow, QStringLiteral("Show %1 of this %2").arg(history, noun));
        QCOMPARE(acts.acted, (QStringList{historyWindow, QStringLiteral("frmReportPreview"),
                                          QStringLiteral("frmReportPreview")}));
        // The report had pages to turn.
        QVERIFY(reading.steps.contains(QStringLiteral("preview, Last Page")));
        reading.deleting(QStringLiteral("history"));
        WindowRegistry::unload(listWindow);
        reading.deleting(QStringLiteral("list"));
        QVERIFY2(reading.wrong.isEmpty(), qPrintable(reading.wrong.join(QLatin1Char('\n'))));
    }

    void windowsReadAsTheyChange_data()
    {
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("invoice list") << "invoice list" << QString()
                                      << QStringList{"I", "N", "V", "Return", "Down", "Down", "Up"};
        QTest::newRow("customer list") << "customer list" << QString()
                                       << QStringList{"A", "2", "Return", "Backspace", "Return"};
        QTest::newRow("invoice editor")
            << "new invoice" << QString() << QStringList{"X", "Y", "Backspace", "Home", "End"};
        QTest::newRow("customer picker")
            << "new invoice"
            << "cmdCustomer" << QStringList{"Down", "End", "Home", "A", "Up"};
    }
    // A list, an editor and a picker over it read as keys change them, then closed and deleted.
    void windowsReadAsTheyChange()
    {
        QFETCH(QString, opening);
        QFETCH(QString, button);
        QFETCH(QStringList, keys);
        Reading reading;
        const auto typeIn = [&](QWidget* window) {
            reading.after(QStringLiteral("opened"));
            for (const QString& key : keys) {
                QWidget* focus = QApplication::focusWidget();
                QTest::keySequence(focus ? focus : window, QKeySequence(key));
                QCoreApplication::processEvents();
                reading.after(key);
            }
        };

        QWidget* window = nullptr;
        if (opening.endsWith(QLatin1String(" list"))) {
            window = showList(opening.chopped(5));
        } else {
            OpenNewRecordWindow(opening);
            window = activeWindowNamed(QStringLiteral("frmInvoiceEntryModifier"));
        }
        QVERIFY(window);
        if (button.isEmpty()) {
            typeIn(window);
        } else {
            ModalActs acts(
                {{QStringLiteral("frmInvoiceCustomerSelectionList"), [&](QWidget* picker) {
                      typeIn(picker);
                      picker->close();
                  }}});
            reading.after(QStringLiteral("opener"));
            window->findChild<QAbstractButton*>(button)->click();
            QCOMPARE(acts.acted, QStringList{QStringLiteral("frmInvoiceCustomerSelectionList")});
            reading.deleting(QStringLiteral("picker"));
        }
        WindowRegistry::unload(window);
        reading.deleting(QStringLiteral("window"));
        QVERIFY2(reading.wrong.isEmpty(), qPrintable(reading.wrong.join(QLatin1Char('\n'))));
    }
};

ZAP_TEST_MAIN(tst_AccessibleTrees)
#include "tst_AccessibleTrees.moc"
