#include "AltKeys.h"
#include "ListWindow.h"
#include "ListWindows.h"
#include "ModalWindowCloser.h"
#include "OpenedWindows.h"
#include "ProgramState.h"
#include "ProgramTestCase.h"
#include "ProgramTestMain.h"
#include "StoredRecords.h"
#include "WindowRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QSqlQuery>
#include <QTableView>
#include <QToolBar>
#include <QtTest>

namespace {

// Answers each modal window of the program as a user does, once it has taken the
// activation: an input box gets `typed` and Enter (Esc when nothing is to be typed), a
// question No, a message OK, any other window Esc, or its close box when Esc leaves it up.
class ModalWindowUser : public ModalWindowWatch
{
public:
    // The classes of the windows answered, in turn.
    QStringList answered;

    explicit ModalWindowUser(QString typed = QString())
        : ModalWindowWatch(true, [this](QWidget* window) { answer(window); }),
          m_typed(std::move(typed))
    {
    }

private:
    void answer(QWidget* window)
    {
        answered << QString::fromLatin1(window->metaObject()->className());
        if (auto* box = qobject_cast<QMessageBox*>(window)) {
            box->button(box->button(QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok)->click();
            return;
        }
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : window;
        if (qobject_cast<QInputDialog*>(window) && !m_typed.isEmpty()) {
            QTest::keyClicks(focus, m_typed);
            QTest::keyClick(focus, Qt::Key_Return);
            return;
        }
        QPointer<QWidget> guard = window;
        QTest::keyClick(focus, Qt::Key_Escape);
        if (guard && guard->isVisible())
            guard->close();
    }

    QString m_typed;
};

// Chooses a menu item by the keys the menus show: Alt and the title's letter, then the
// letter of each item along `path` (captions without their access-key marks).
void chooseByKeys(QWidget* window, const QStringList& path)
{
    const auto plain = [](QString text) { return text.remove(QLatin1Char('&')); };
    QMenu* menu = nullptr;
    for (QAction* title : window->findChild<QMenuBar*>()->actions()) {
        if (plain(title->text()) == path.first())
            menu = title->menu();
    }
    QVERIFY2(menu, qPrintable(path.first()));
    pressAlt(window, menu->title());
    for (const QString& caption : path.mid(1)) {
        QTRY_COMPARE(QApplication::activePopupWidget(), menu);
        QAction* item = nullptr;
        for (QAction* a : menu->actions()) {
            if (plain(a->text()) == caption)
                item = a;
        }
        QVERIFY2(item, qPrintable(caption));
        const QKeySequence key = QKeySequence::mnemonic(item->text());
        QVERIFY2(!key.isEmpty(), qPrintable(item->text()));
        menu = item->menu();
        QTest::keyClick(QApplication::activePopupWidget(), key[0].key());
    }
}

// Offscreen there is no window manager to give the activation to the window below when the
// active one closes; it is given to the list as a window manager does. Qt's own activation
// of the list then runs as for a user.
void activationReturnsTo(ListWindow* list)
{
    QVERIFY(QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }));
    if (!QApplication::activeWindow())
        list->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(list));
}

// The list takes what is typed next: the prompt selected in its quick search is replaced,
// and Enter searches rather than acting on another control.
void typingSearches(ListWindow* list)
{
    QLineEdit* box = list->searchBox();
    QTRY_COMPARE(QApplication::focusWidget(), box);
    QCOMPARE(box->selectedText(), box->text());
    QTest::keyClicks(box, QStringLiteral("1002"));
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(box->text(), QStringLiteral("1002"));
    QCOMPARE(list->listStatus(), QStringLiteral("search"));
    QCOMPARE(list->sortDirection(), QStringLiteral("Asc"));
}

void clickToolButton(ListWindow* list, const QString& command)
{
    QToolBar* bar = list->findChild<QToolBar*>(QStringLiteral("ctbToolBar"));
    QAction* action = bar->findChild<QAction*>(command);
    QVERIFY2(action, qPrintable(command));
    QTest::mouseClick(bar->widgetForAction(action), Qt::LeftButton);
}

} // namespace

// The list a window was opened from is ready for typing once that window closes, however
// it was opened and closed: the focus stands where the user left it, and the quick
// search's text is selected, so that what is typed replaces it.
class tst_ListFocus : public ProgramTestCase
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!startProgram())
            return;
        QSqlQuery q(MainConnection());
        for (const char* sql :
             {"INSERT INTO tblCustomer (CustomerID, FirstName, LastName, RecipientFirstName) "
              "VALUES ('A1', 'Ann', 'Lee', 'Ann')",
              "INSERT INTO tblSalesPerson (SalesPersonID, FirstName, LastName) VALUES ('A1', "
              "'Sam', 'Ray')",
              "INSERT INTO tblSupplier (SupplierID, SupplierName) VALUES ('A1', 'Acme')",
              "INSERT INTO tblProduct (ProductID, BriefDescription) VALUES ('A1', 'Stapler')",
              "INSERT INTO tblInvoice (InvoiceID, OrderDate, OrderYearMonth, OrderYear, "
              "PaymentDate, PaymentYearMonth, PaymentYear, PaymentTerms) VALUES ('A1', "
              "'2026/01/05', '2026/01', '2026', '2026/02/04', '2026/02', '2026', '30')",
              "INSERT INTO tblQuotation (QuotationID, QuotationDate, QuotationYearMonth, "
              "QuotationYear, QuotationValidDate, QuotationValidYearMonth, QuotationValidYear, "
              "PaymentTerms) VALUES ('A1', '2026/01/05', '2026/01', '2026', '2026/02/04', "
              "'2026/02', '2026', '30')"})
            QVERIFY2(q.exec(QString::fromLatin1(sql)), sql);
        QVERIFY(giveDocumentsTheDefaultCurrencies());
        // The program's own message and input boxes, answered by ModalWindowUser.
        MessageService::install(nullptr);
    }
    void cleanup()
    {
        for (int i = 0; i < 4 && QApplication::activePopupWidget(); ++i)
            QApplication::activePopupWidget()->close();
        // A window that a failed test left open asks its closing question.
        ModalWindowUser user;
        ProgramTestCase::cleanup();
    }

    void backFromARecordWindow_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("closing");
        const QStringList kinds = {"invoice",  "quotation",   "customer",
                                   "supplier", "salesperson", "product"};
        for (const QString& kind : kinds) {
            QTest::addRow("%s: Alt+N, close box", qPrintable(kind)) << kind << "Alt+N"
                                                                    << "close box";
            QTest::addRow("%s: tool bar Open, File > Close", qPrintable(kind))
                << kind << "tool bar Open"
                << "File > Close";
            QTest::addRow("%s: File > Open > Item by ID, Save and Close", qPrintable(kind))
                << kind << "by ID"
                << "Save and Close";
        }
        QTest::newRow("quotation: Alt+N, Save and Close") << "quotation"
                                                          << "Alt+N"
                                                          << "Save and Close";
    }
    // The record window is opened and closed by keys and clicks as a user would; each
    // question on the way is answered No.
    void backFromARecordWindow()
    {
        QFETCH(QString, kind);
        QFETCH(QString, opening);
        QFETCH(QString, closing);
        ListWindow* list = showList(kind);
        QVERIFY(list);
        const QString recordWindow = QStringLiteral("frm%1EntryModifier")
                                         .arg(list->definition().windowName.mid(3).chopped(4));
        ModalWindowUser user(QStringLiteral("A1"));

        if (opening == QLatin1String("Alt+N"))
            pressAlt(list, QStringLiteral("&New"));
        else if (opening == QLatin1String("tool bar Open"))
            clickToolButton(list, QStringLiteral("Open ") + list->definition().kindWord);
        else
            chooseByKeys(list, {"File", "Open", "Item by ID..."});
        QPointer<QWidget> record = activeWindowNamed(recordWindow);
        QVERIFY(record);

        if (closing == QLatin1String("close box"))
            record->close();
        else if (closing == QLatin1String("File > Close"))
            chooseByKeys(record, {"File", "Close"});
        else
            pressAlt(record, QStringLiteral("Save and &Close"));
        QTRY_VERIFY(!record);

        activationReturnsTo(list);
        typingSearches(list);
    }

    // Where the user had put the focus in the list, on the grid, it is again.
    void theGridKeepsTheFocus()
    {
        ListWindow* list = showList(QStringLiteral("customer"));
        QVERIFY(list);
        ModalWindowUser user;
        QTableView* grid = list->grid();
        const QModelIndex row = grid->model()->index(0, 2);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(row).center());
        QTRY_COMPARE(QApplication::focusWidget(), grid);
        QTest::keyClick(grid, Qt::Key_Return);
        QPointer<QWidget> record = activeWindowNamed(QStringLiteral("frmCustomerEntryModifier"));
        QVERIFY(record);
        record->close();
        QTRY_VERIFY(!record);
        activationReturnsTo(list);
        QTRY_COMPARE(QApplication::focusWidget(), grid);
    }

    void backFromADialog_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("window");
        QTest::newRow("advanced search, tool bar") << "invoice"
                                                   << "tool bar Advanced Search"
                                                   << "frmInvoiceSearch";
        QTest::newRow("settings") << "quotation"
                                  << "Tools > Options..."
                                  << "frmOptions";
        QTest::newRow("ID prompt left with Esc") << "customer"
                                                 << "File > Open > Item by ID..."
                                                 << "QInputDialog";
        QTest::newRow("products supplied, tool bar")
            << "supplier"
            << "tool bar Show Products Supplied by this Supplier"
            << "frmProductSupplied";
        QTest::newRow("transaction history, tool bar")
            << "salesperson"
            << "tool bar Show Transaction History of this Salesperson"
            << "frmHistory";
        QTest::newRow("deletion question, tool bar") << "product"
                                                     << "tool bar Delete Product"
                                                     << "QMessageBox";
    }
    // A window the list waits for, left with Esc, or with its close box where Esc does
    // not close it; a question answered No.
    void backFromADialog()
    {
        QFETCH(QString, kind);
        QFETCH(QString, opening);
        QFETCH(QString, window);
        ListWindow* list = showList(kind);
        QVERIFY(list);
        ModalWindowUser user;
        if (opening.startsWith(QLatin1String("tool bar ")))
            clickToolButton(list, opening.mid(9));
        else
            chooseByKeys(list, opening.split(QStringLiteral(" > ")));
        QTRY_COMPARE(user.answered, QStringList{window});
        activationReturnsTo(list);
        typingSearches(list);
    }
};

ZAP_TEST_MAIN(tst_ListFocus)
#include "tst_ListFocus.moc"
