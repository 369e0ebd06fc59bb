/*
 * Drives the six advanced search windows as a user would, opening each one modally from a list
 * window or from a dialog that owns a data control under the name the search rebinds, then checks
 * the rows shown, the messages raised and the controls left behind. whileOpen queues its work on a
 * zero timer before the modal window opens, so the work runs inside that window's event loop, and
 * the call that showed the window returns once it is closed. SearchFixture gives each test fresh
 * databases, a scripted message service and registered window factories, and unloads every window
 * when it goes. FakePicker stands in for a person picker, answering with a key and recording the
 * properties it was given.
 */
#include "AppGlobals.h"
#include "CurrencyList.h"
#include "DataControl.h"
#include "DateBoxes.h"
#include "ListCommandDispatcher.h"
#include "ListRecordSources.h"
#include "ListWindow.h"
#include "ListWindows.h"
#include "Messages.h"
#include "ProgramTestMain.h"
#include "ScriptedMessageService.h"
#include "SearchDefinition.h"
#include "SearchWindow.h"
#include "SearchWindows.h"
#include "ShownRows.h"
#include "StartUp.h"
#include "TestDatabases.h"
#include "WindowRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include <functional>

namespace {

// The message expected when typed text cannot be turned into a search, such as a number field
// holding letters.
const QString kSearchRefused = QStringLiteral("The input text cannot be accepted as search string."
                                              "  Please input other text.");

// Fresh databases, a scripted message service, the list and search windows;
// every window is gone again when it ends.
struct SearchFixture
{
    // Declared first, so the databases exist before the constructor body uses their folder and are
    // destroyed only after the destructor has unloaded the windows.
    TestDatabases db;
    // The installed service records each message the windows raise in log; the destructor
    // uninstalls it.
    ScriptedMessageService& messages = ScriptedMessageService::install();

    SearchFixture()
    {
        // The program is pointed at the fixture's folder before the currency list is loaded and
        // the windows are registered.
        setProgramFolder(db.programFolder());
        LoadCurrencyNameList();
        RegisterListWindows();
        RegisterSearchWindows();
        // Lists start with their normal back colour, white.
        AppGlobals::NormalListBackColor = QColor(Qt::white);
        AppGlobals::ListBackColor = AppGlobals::NormalListBackColor;
    }
    ~SearchFixture()
    {
        // Unloads every registered window that is still loaded, lists and openers included.
        for (QWidget* w : WindowRegistry::loadedWindows())
            WindowRegistry::unload(w);
        // Processes the pending deferred deletions now, so no widget of this test survives into
        // the next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MessageService::install(nullptr);
    }

    ListWindow* open(const QString& kind) const
    {
        // The list is opened by kind and found again by its registered window name; with no such
        // window the result is null.
        ShowStartList(kind);
        return qobject_cast<ListWindow*>(
            WindowRegistry::windowsNamed(listWindowName(kind)).value(0));
    }
};

// Works the search window while it is open modal; closes it when the work
// left it open, so that no test hangs on it.
void whileOpen(const std::function<void(SearchWindow*)>& work)
{
    // The timer fires only once the modal window's event loop runs, when the active modal widget
    // is the search window; with any other modal widget, or none, nothing is done.
    QTimer::singleShot(0, [work] {
        auto* window = qobject_cast<SearchWindow*>(QApplication::activeModalWidget());
        if (!window)
            return;
        work(window);
        // A search that succeeded has closed the window; a refused one, or work that never
        // searched, leaves it open, and reject closes it so the modal call returns.
        if (window->isVisible())
            window->reject();
    });
}

// The list's command "advanced search", with `work` done in the search window.
void advancedSearch(ListWindow* list, const std::function<void(SearchWindow*)>& work)
{
    // Queued before the command because processAdvancedSearchCommand returns only after the modal
    // window closes.
    whileOpen(work);
    list->processAdvancedSearchCommand();
}

// The IDs (second column) of the data control's records, in its own order.
QStringList rowsOf(const DataControl* rows)
{
    QStringList ids;
    for (int r = 0; r < rows->recordCount(); ++r)
        ids << rows->text(r, 1);
    return ids;
}

template <typename T> T* control(const QWidget* window, const char* name)
{
    // A missing control is named in a warning, so the failure that follows on the null pointer can
    // be traced to it.
    T* found = window->findChild<T*>(QLatin1String(name));
    if (!found)
        qWarning("no control %s", name);
    return found;
}

void type(const QWidget* window, const char* box, const QString& text)
{
    QLineEdit* edit = control<QLineEdit>(window, box);
    // Cleared first, then typed key by key, so the box receives the same key events as from a
    // user.
    edit->clear();
    QTest::keyClicks(edit, text);
}

QStringList itemsOf(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

QString daysFromToday(int days)
{
    // Dates in the year/month/day text the test rows store.
    return QDate::currentDate().addDays(days).toString(QStringLiteral("yyyy/MM/dd"));
}

// A window that owns a data control of the searched kind's name, as a picker does.
QDialog* pickerLikeOpener(const QString& dataControlName, const QString& sql)
{
    // The dialog is registered as a window, so the search can find it by handle; its data control
    // carries the name the search window looks for and starts from the given SQL.
    auto* opener = new QDialog;
    auto* rows = new DataControl(opener);
    rows->setObjectName(dataControlName);
    SetAdodcRecordSource(*rows, AppGlobals::DatabaseFileName, RecordSource::fromSql(sql));
    WindowRegistry::registerWindow(opener, QStringLiteral("frmPicker"));
    return opener;
}

// Opens a search window from `opener` as its command "advanced search" does.
void searchFrom(QWidget* opener, const QString& window, const QString& handleMember,
                const std::function<void(SearchWindow*)>& work)
{
    QWidget* search = WindowRegistry::create(window);
    QVERIFY(search);
    // The window's handle member, such as mlSupplierListHandle, gets the opener's handle; through
    // it the search finds the data control to rebind.
    search->setProperty(handleMember.toLatin1().constData(), WindowRegistry::handleOf(opener));
    whileOpen(work);
    // Blocks until the search window closes, which is why whileOpen comes first.
    ShowModalWindow(search);
}

// Types "control=text" into a box or an editable choice box of the window as
// the user does: the box has the focus, and the keys go to it.
void enter(const QWidget* window, const QString& entry)
{
    // Splits at the first '=' into control name and text.
    const qsizetype at = entry.indexOf(QLatin1Char('='));
    QWidget* box = window->findChild<QWidget*>(entry.left(at));
    // An editable choice box is emptied through its edit text, a line edit by clearing, so what is
    // typed replaces what was there.
    if (auto* choice = qobject_cast<QComboBox*>(box))
        choice->setEditText(QString());
    else if (auto* edit = qobject_cast<QLineEdit*>(box))
        edit->clear();
    // The box takes the focus, so a later Enter sent to the focus widget reaches the box last
    // typed into.
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(box, entry.mid(at + 1));
}

SearchDefinition definitionOfWindow(const QString& window)
{
    // Finds the definition whose window name matches; an unknown name gives an empty definition.
    for (const SearchDefinition& d : {SearchDefinition::invoice(), SearchDefinition::quotation(),
                                      SearchDefinition::customer(), SearchDefinition::salesPerson(),
                                      SearchDefinition::supplier(), SearchDefinition::product()}) {
        if (d.windowName == window)
            return d;
    }
    return {};
}

// A few rows of every searched kind whose texts hold blanks, quotes and
// empty fields where the cleaning of typed double quotes shows. Invoices and
// quotations other than I4 and Q4 meet the dates of an untouched search.
bool insertRowsWithQuotes(const TestDatabases& db)
{
    // "past" is five days back, so it meets the default "on or before today"; "later" is thirty
    // days on, which keeps INV-4 and Q-4 out of an untouched search.
    const QString past = daysFromToday(-5);
    const QString later = daysFromToday(30);
    // P2's colour, U2's city and the phones of C2 and C3 are NULL, so a box holding only quotes
    // can show that it finds just the rows with some text there.
    return db.exec("INSERT INTO tblProduct (ProductID, BriefDescription, Color) VALUES "
                   "('P1', 'Basic Envelope', 'Red'), ('P2', 'Envelope C5', NULL), "
                   "('P3', 'Pen', 'Blue')") &&
           db.exec("INSERT INTO tblSupplier (SupplierID, SupplierName, City, ContactSalution) "
                   "VALUES ('U1', 'Meridian Paper', 'York', 'Dr.'), "
                   "('U2', 'Mer idian Supplies', NULL, 'Mr.')") &&
           db.exec("INSERT INTO tblCustomer (CustomerID, LastName, Salution, Phone) VALUES "
                   "('C1', 'Lee', 'Mr.', '555'), ('C2', 'Van Lee', 'Mrs.', NULL), "
                   "('C3', 'Smith', 'Dr.', NULL)") &&
           db.exec("INSERT INTO tblSalesPerson (SalesPersonID, FirstName, Phone, Fax) VALUES "
                   "('S1', 'Ann', '555 12', '7\"1'), ('S2', 'Ann Marie', '\"555\" ext', NULL)") &&
           db.exec("INSERT INTO tblInvoice (InvoiceID, PaymentTerms, OrderDate) VALUES "
                   "('INV 1', '30', ?), ('INV-2', '13', ?), ('INV-3', '0', ?), "
                   "('INV-4', '30', ?)",
                   {past, past, past, later}) &&
           db.exec("UPDATE tblInvoice SET PaymentDate = OrderDate, ShippingDate = OrderDate") &&
           db.exec("INSERT INTO tblQuotation (QuotationID, PaymentTerms, QuotationDate, "
                   "QuotationValidDate) VALUES ('Q 1', '30', ?, ?), ('Q-2', '13', ?, ?), "
                   "('Q-3', '0', ?, ?), ('Q-4', '30', ?, ?)",
                   {past, later, past, later, past, later, later, later});
}

// A person picker that hands back `key` when shown, and what it was told.
struct FakePicker
{
    // The key written back when the picker is shown; cleared, it hands back an empty key, which
    // the invoice test treats as a cancelled pick.
    QString key;
    // Each listed member's value as the opener set it before the picker ran.
    QVariantMap told;

    void registerAs(const QString& name, const QStringList& members)
    {
        // The factory keeps `this`, so the FakePicker must outlive every picker made; each test
        // that registers one replaces the factory with an empty one before it ends.
        WindowRegistry::registerFactory(name, [this, members] {
            auto* picker = new QDialog;
            // With the picker as context, the timer runs once its dialog loop starts and is
            // dropped if the picker is deleted first.
            QTimer::singleShot(0, picker, [this, picker, members] {
                for (const QString& m : members)
                    told.insert(m, picker->property(m.toLatin1().constData()));
                // Every member is read before any is written; the last member listed is the one
                // that carries the key back.
                picker->setProperty(members.last().toLatin1().constData(), key);
                picker->accept();
            });
            return picker;
        });
    }
};

} // namespace

class tst_SearchWindows : public QObject
{
    Q_OBJECT

private slots:
    void customerSearchFiltersTheList()
    {
        SearchFixture f;
        // C1's "O''Brien" is an SQL literal holding one single quote; C3's "OBrien" has none, and
        // C4's last name holds a percent sign.
        QVERIFY(f.db.exec("INSERT INTO tblCustomer (CustomerID, FirstName, LastName, Salution, "
                          "Phone) VALUES ('C1', 'Ann', 'O''Brien', 'Mr.', '555 1'), "
                          "('C2', 'Bob', 'Smith', 'Mrs.', '1 555'), ('C3', 'Cy', 'OBrien', "
                          "'Dr. Mr', NULL), ('C4', 'Di', '100% Lee', NULL, NULL)"));
        ListWindow* list = f.open("customer");

        // Through the list's tool bar, as the user opens it.
        whileOpen([](SearchWindow* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Advanced Customer Search"));
            const QComboBox* salution = control<QComboBox>(w, "cboSalution");
            QCOMPARE(itemsOf(salution).mid(0, 3), (QStringList{"Mr.", "Mrs.", "Ms."}));
            QCOMPARE(salution->currentText(), QString());
            // The blanks around the name are trimmed; Return in the box runs the search, which
            // keeps C1 only, since C3's name lacks the quote.
            type(w, "txtLastName", " O'Brien ");
            QTest::keyClick(control<QLineEdit>(w, "txtLastName"), Qt::Key_Return);
        });
        list->commands()->toolBar()->findChild<QAction*>("Advanced Search")->trigger();
        QCOMPARE(shownIds(list), QStringList{"C1"});
        QCOMPARE(list->titleText(), QStringLiteral(" CUSTOMER (MATCHED)"));
        // Only the list is still open: the search window closed itself when the search ran.
        QCOMPARE(CountOpenForms(), 1);

        // The salutation matches from its start; a percent sign is a wildcard.
        advancedSearch(list, [](SearchWindow* w) {
            // "mr" matches from the start and ignores case, so "Mr." and "Mrs." match while C3's
            // "Dr. Mr" does not.
            QTest::keyClicks(control<QComboBox>(w, "cboSalution")->lineEdit(), "mr");
            w->cmdSearch->click();
        });
        QCOMPARE(shownIds(list), (QStringList{"C1", "C2"}));
        advancedSearch(list, [](SearchWindow* w) {
            // "o%b" is contained in both O'Brien and OBrien; C4 has no b.
            type(w, "txtLastName", "o%b");
            w->cmdSearch->click();
        });
        QCOMPARE(shownIds(list), (QStringList{"C1", "C3"}));

        // Clear All empties everything; a search without criteria lists everyone.
        advancedSearch(list, [](SearchWindow* w) {
            type(w, "txtPhone", "555");
            type(w, "txtSAShippingZone", "north");
            QTest::keyClicks(control<QComboBox>(w, "cboSalution")->lineEdit(), "Mr");
            w->cmdClearAll->click();
            QVERIFY(w->isVisible());
            QVERIFY(control<QLineEdit>(w, "txtPhone")->text().isEmpty());
            QVERIFY(control<QLineEdit>(w, "txtSAShippingZone")->text().isEmpty());
            // Clear All leaves the salutation at the prompt, which counts as empty, so the search
            // has no criteria and all four customers come back.
            QCOMPARE(control<QComboBox>(w, "cboSalution")->currentText(),
                     QStringLiteral("Please Select or Input"));
            w->cmdSearch->click();
        });
        QCOMPARE(shownIds(list).size(), 4);

        // Close leaves the rows, and the list still shows itself as matched.
        advancedSearch(list, [](SearchWindow* w) {
            type(w, "txtLastName", "Smith");
            w->cmdClose->click();
        });
        QCOMPARE(shownIds(list).size(), 4);
        QCOMPARE(list->countText(),
                 QStringLiteral("4 customers found matching the search criteria"));
        QVERIFY(f.messages.log.isEmpty());
    }

    void salesPersonSearchMatchesPhoneFromItsStart()
    {
        SearchFixture f;
        QVERIFY(
            f.db.exec("INSERT INTO tblSalesPerson (SalesPersonID, FirstName, Phone, Fax, City) "
                      "VALUES ('S1', 'Ann', '555 12', '7\"1', 'Leeds'), "
                      "('S2', 'Bob', '1 555', NULL, 'Leeds'), ('S3', 'Ann', NULL, NULL, 'York')"));
        ListWindow* list = f.open("salesperson");

        advancedSearch(list, [](SearchWindow* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Advanced Salesperson Search"));
            // The address boxes limit typed text to 150 and 50 characters.
            QCOMPARE(control<QLineEdit>(w, "txtAddress1")->maxLength(), 150);
            QCOMPARE(control<QLineEdit>(w, "txtAddress2")->maxLength(), 50);
            // "555" matches S1's "555 12" from its start; S2's "1 555" holds it only later.
            type(w, "txtPhone", "555");
            w->cmdSearch->click();
        });
        QCOMPARE(shownIds(list), QStringList{"S1"});

        advancedSearch(list, [](SearchWindow* w) {
            // The salesperson's fax keeps the typed quote, so `7"` matches S1's `7"1`.
            type(w, "txtFax", "7\"");
            w->cmdSearch->click();
        });
        QCOMPARE(shownIds(list), QStringList{"S1"});

        advancedSearch(list, [](SearchWindow* w) {
            type(w, "txtFirstName", "Ann");
            type(w, "txtCity", "Leeds");
            w->cmdSearch->click();
        });
        QCOMPARE(shownIds(list), QStringList{"S1"});

        advancedSearch(list, [](SearchWindow* w) {
            // Every line edit gets "zz", and Clear All must empty each one; the search after it
            // has no criteria and finds all three.
            const QList<QLineEdit*> boxes = w->findChildren<QLineEdit*>();
            for (QLineEdit* box : boxes)
                QTest::keyClicks(box, "zz");
            w->cmdClearAll->click();
            for (const QLineEdit* box : boxes)
                QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName()));
            w->cmdSearch->click();
        });
        QCOMPARE(shownIds(list).size(), 3);
    }

    void supplierSearchRebindsAListOrAPicker()
    {
        SearchFixture f;
        QVERIFY(f.db.exec("INSERT INTO tblSupplier (SupplierID, SupplierName, City, Address2, "
                          "ContactSalution) VALUES ('U1', 'Acme Ltd', 'York', 'Unit 2', 'Dr.'), "
                          "('U2', 'Acme_Co', 'Leeds', NULL, NULL), "
                          "('U3', 'Bolt \"Best\"', 'York', 'Unit 2', 'Mr.')"));
        ListWindow* list = f.open("supplier");
        advancedSearch(list, [](SearchWindow* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Advanced Supplier Search"));
            type(w, "txtSupplierName", "acme");
            // "acme" alone finds U1 and U2; York leaves U1.
            type(w, "txtCity", "York");
            w->cmdSearch->click();
        });
        QCOMPARE(shownIds(list), QStringList{"U1"});
        QCOMPARE(list->titleText(), QStringLiteral(" SUPPLIER (MATCHED)"));

        // Clear All leaves no address line behind to narrow the next search.
        advancedSearch(list, [](SearchWindow* w) {
            // Without Clear All the address lines would keep U2 out; the supplier search deletes
            // quotes, so `"best"` becomes "best" and finds U3's `Bolt "Best"`.
            type(w, "txtAddress2", "Unit");
            type(w, "txtAddress3", "x");
            w->cmdClearAll->click();
            type(w, "txtSupplierName", "\"best\"");
            w->cmdSearch->click();
        });
        QCOMPARE(shownIds(list), QStringList{"U3"});

        // An opener other than a list: the search rebinds its data control instead.
        QDialog* picker = pickerLikeOpener("adoSupplierList", "SELECT * FROM tblSupplier");
        searchFrom(picker, "frmSupplierSearch", "mlSupplierListHandle", [](SearchWindow* w) {
            // "acme%co" matches "Acme_Co" but not "Acme Ltd", which holds no "co" after "acme".
            type(w, "txtSupplierName", "acme%co");
            w->cmdSearch->click();
        });
        QCOMPARE(rowsOf(picker->findChild<DataControl*>("adoSupplierList")), QStringList{"U2"});
        QVERIFY(f.messages.log.isEmpty());
    }

    void productSearchKeepsItsScopeAndRefusesBadNumbers()
    {
        SearchFixture f;
        QVERIFY(f.db.exec("INSERT INTO tblProduct (ProductID, BriefDescription, UnitPrice, "
                          "Quantity, ReorderQuantity) VALUES ('P1', 'b pen', 2.4, -3, 0), "
                          "('P2', 'a pen', 2.5, 1, 5), ('P3', 'c ink', 9, 10, 2)"));
        ListWindow* list = f.open("product");

        advancedSearch(list, [&f](SearchWindow* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Advanced Product Search"));
            // At open only the all-products box is ticked; ticking back order and reorder level
            // clears it, and ticking all products clears both again.
            auto* all = control<QCheckBox>(w, "chkAllProducts");
            auto* back = control<QCheckBox>(w, "chkBackOrder");
            auto* reorder = control<QCheckBox>(w, "chkReorderLevel");
            QVERIFY(all->isChecked() && !back->isChecked() && !reorder->isChecked());
            QCOMPARE(control<QComboBox>(w, "cboUnitPriceQueryOperator")->toolTip(),
                     MessageText(204));
            back->click();
            reorder->click();
            QVERIFY(!all->isChecked() && back->isChecked() && reorder->isChecked());
            all->click();
            QVERIFY(all->isChecked() && !back->isChecked() && !reorder->isChecked());
            // Unticks all products, so no scope box is ticked for the searches below.
            all->click();

            // Refused searches leave the window open with what was typed.
            type(w, "txtUnitPrice", "abc");
            w->cmdSearch->click();
            type(w, "txtUnitPrice", "3000000000");
            w->cmdSearch->click();
            // "abc" and then an out-of-range number each give one message, so exactly two are
            // logged so far.
            QCOMPARE(f.messages.messageTexts(),
                     (QStringList{kSearchRefused, MessageText(902), MessageText(203)}).mid(0, 2));
            type(w, "txtUnitPrice", "2.5");
            // The number is now valid, but with no scope ticked the search is still refused, with
            // MessageText(203).
            w->cmdSearch->click();
            QCOMPARE(f.messages.messageTexts().last(), MessageText(203));
            QVERIFY(w->isVisible());
            QCOMPARE(control<QLineEdit>(w, "txtUnitPrice")->text(), QStringLiteral("2.5"));

            // Back order or reorder level: P1 with Quantity -3 and P2 with 1 below its 5 qualify,
            // and P3 does not; both prices meet the comparison on 2.5.
            back->click();
            reorder->click();
            w->cmdSearch->click();
        });
        // The list shows them in its own order, by brief description.
        QCOMPARE(shownIds(list), (QStringList{"P2", "P1"}));

        // Clear All empties every box but the reorder quantity, which counts
        // in the next search; the comparisons and the scope stay.
        advancedSearch(list, [](SearchWindow* w) {
            type(w, "txtReorderQuantity", "3");
            type(w, "txtBriefDescription", "ink");
            type(w, "txtUnitPrice", "1");
            // The reorder quantity's comparison is set to ">", and it must survive Clear All along
            // with the scope.
            QComboBox* op = control<QComboBox>(w, "cboReorderQuantityQueryOperator");
            op->setCurrentIndex(op->findText(">"));
            control<QCheckBox>(w, "chkReorderLevel")->click();
            w->cmdClearAll->click();
            QCOMPARE(control<QLineEdit>(w, "txtReorderQuantity")->text(), QStringLiteral("3"));
            QVERIFY(control<QLineEdit>(w, "txtBriefDescription")->text().isEmpty());
            QVERIFY(control<QLineEdit>(w, "txtUnitPrice")->text().isEmpty());
            QCOMPARE(op->currentText(), QStringLiteral(">"));
            QVERIFY(control<QCheckBox>(w, "chkReorderLevel")->isChecked());
            w->cmdSearch->click();
        });
        // Below their reorder quantity are P1 and P2; only P2's is above 3.
        QCOMPARE(shownIds(list), QStringList{"P2"});
    }

    void invoiceSearchPicksPeopleAndSettlement()
    {
        SearchFixture f;
        QVERIFY(f.db.exec("INSERT INTO tblCustomer (CustomerID, FirstName, LastName) VALUES "
                          "('C1', 'Ann', 'Lee'), ('C2', 'Bob', 'Roe')"));
        // Invoices I1 to I3 carry only past dates; I4's payment date is twenty days on.
        const QString past = daysFromToday(-10);
        QVERIFY(f.db.exec(
            "INSERT INTO tblInvoice (InvoiceID, OrderDate, PaymentDate, "
            "ShippingDate, PaymentSettled, CustomerInternalUniqueID, PaymentTerms) "
            "VALUES ('I1', ?, ?, ?, 1, 1, '0'), ('I2', ?, ?, ?, 0, 1, '30'), "
            "('I3', ?, ?, ?, 0, 2, '0'), ('I4', ?, ?, ?, 0, 1, '0')",
            {past, past, past, past, past, past, past, past, past, past, daysFromToday(20), past}));
        FakePicker customers;
        // The customer picker is told the search window's handle and the action; the customer key
        // comes back through the last member.
        customers.registerAs("frmInvoiceCustomerSelectionList",
                             {"mlInvoiceEntryModifierHandle", "msCustomerAction",
                              "msCurrentCustomerInternalUniqueID"});
        ListWindow* list = f.open("invoice");

        // Untouched, the dates are on or before today: I4 falls due later.
        advancedSearch(list, [](SearchWindow* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Advanced Invoice Search"));
            QCOMPARE(control<DateBox>(w, "dtpShippingDate")->date(), QDate::currentDate());
            QCOMPARE(control<QComboBox>(w, "cboPaymentTerms")->currentText(),
                     QStringLiteral("Please Select or Input"));
            QCOMPARE(control<QLineEdit>(w, "txtInvoiceID")->maxLength(), 20);
            QCOMPARE(control<QLineEdit>(w, "txtInvoiceFooter")->maxLength(), 255);
            w->cmdSearch->click();
        });
        QCOMPARE(shownIds(list), (QStringList{"I1", "I2", "I3"}));
        QCOMPARE(list->titleText(), QStringLiteral(" INVOICE (MATCHED)"));

        advancedSearch(list, [&customers, &f](SearchWindow* w) {
            QLineEdit* box = control<QLineEdit>(w, "txtCustomer");
            // Key 1 names customer C1, shown as first and last name.
            customers.key = QStringLiteral("1");
            control<QPushButton>(w, "cmdCustomer")->click();
            QCOMPARE(box->text(), QStringLiteral("Ann Lee"));
            QCOMPARE(customers.told.value("mlInvoiceEntryModifierHandle").toInt(),
                     WindowRegistry::handleOf(w));
            QCOMPARE(customers.told.value("msCustomerAction").toString(),
                     QStringLiteral("CustomerSelect"));

            // A cancelled picker keeps the earlier pick, its name read again.
            QVERIFY(
                f.db.exec("UPDATE tblCustomer SET LastName = 'Lee-Ray' WHERE CustomerID = 'C1'"));
            customers.key.clear();
            control<QPushButton>(w, "cmdCustomer")->click();
            QCOMPARE(box->text(), QStringLiteral("Ann Lee-Ray"));
            QCOMPARE(box->property(SearchWindow::keyProperty()).toString(), QStringLiteral("1"));

            // Picked from the list, terms are contained as any choice is: "0"
            // is in 0 days and in 30.
            QComboBox* terms = control<QComboBox>(w, "cboPaymentTerms");
            // Terms "0" are contained in I1's "0", I2's "30" and I3's "0", but I3 belongs to
            // customer 2, so I1 and I2 remain.
            terms->setCurrentIndex(terms->findText("0"));
            w->cmdSearch->click();
        });
        QCOMPARE(shownIds(list), (QStringList{"I1", "I2"}));

        // Neither scope, or a subtotal that is no number: refused, window open;
        // after Clear All, unsettled invoices only.
        advancedSearch(list, [&f](SearchWindow* w) {
            QVERIFY(control<QLineEdit>(w, "txtCustomer")->text().isEmpty());
            // With neither settlement box ticked the first search gives MessageText(144); the
            // second, with a subtotal that is no number, gives kSearchRefused even though no scope
            // is ticked, as numbers are checked first.
            control<QCheckBox>(w, "chkSettledInvoice")->click();
            control<QCheckBox>(w, "chkUnSettledInvoice")->click();
            w->cmdSearch->click();
            type(w, "txtSubTotal", "lots");
            w->cmdSearch->click();
            QVERIFY(w->isVisible());
            QCOMPARE(f.messages.messageTexts(), (QStringList{MessageText(144), kSearchRefused}));
            QCOMPARE(f.messages.log.first().title, AppGlobals::applicationTitle());
            w->cmdClearAll->click();
            QVERIFY(control<QCheckBox>(w, "chkUnSettledInvoice")->isChecked());
            QVERIFY(control<QLineEdit>(w, "txtSubTotal")->text().isEmpty());
            control<QCheckBox>(w, "chkSettledInvoice")->click();
            w->cmdSearch->click();
        });
        // I2 and I3 are the unsettled invoices within the dates; I4 stays out by its payment date.
        QCOMPARE(shownIds(list), (QStringList{"I2", "I3"}));
        // Replaces the factory before `customers` goes out of scope, since the old one refers to
        // it.
        WindowRegistry::registerFactory("frmInvoiceCustomerSelectionList", {});
    }

    // A date typed into a search's date box, year first as it shows or month
    // first as in the editors, is the date searched for, and Enter searches. A
    // day that its month lacks is told and searches nothing.
    void typedDatesAreSearchedFor()
    {
        SearchFixture f;
        QVERIFY(f.db.exec("INSERT INTO tblInvoice (InvoiceID, OrderDate, PaymentDate, "
                          "ShippingDate, PaymentSettled) VALUES "
                          "('I1', '2027/03/05', '2024/01/01', '2024/01/01', 0), "
                          "('I2', '2027/12/31', '2024/01/01', '2024/01/01', 0), "
                          "('I3', '2027/03/04', '2024/01/01', '2024/01/01', 0)"));
        ListWindow* list = f.open("invoice");
        // Sets "=" for the order date, waits for the window to be active and the date box to have
        // focus, and types into whatever child holds the focus; the window stays visible only if
        // the search was refused.
        const auto searchOrderDate = [list](const QString& typed, bool refused = false) {
            advancedSearch(list, [typed, refused](SearchWindow* w) {
                QComboBox* op = control<QComboBox>(w, "cboOrderDateQueryOperator");
                op->setCurrentIndex(op->findText("="));
                auto* date = control<DateBox>(w, "dtpOrderDate");
                w->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(w));
                date->setFocus(Qt::TabFocusReason);
                QTRY_VERIFY(date->hasFocus());
                QTest::keyClicks(QApplication::focusWidget(), typed);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                QCOMPARE(w->isVisible(), refused);
            });
        };
        // Year first, "2027/3/5" is 5 March 2027, I1; month first, "3/4/27" is 4 March 2027, I3.
        searchOrderDate("2027/3/5");
        QCOMPARE(shownIds(list), QStringList{"I1"});
        searchOrderDate("3/4/27");
        QCOMPARE(shownIds(list), QStringList{"I3"});
        searchOrderDate("2027/12/31");
        QCOMPARE(shownIds(list), QStringList{"I2"});
        QVERIFY(f.messages.log.isEmpty());
        // A refused date raises one message and leaves the list with the rows of the search before
        // it.
        searchOrderDate("2027/2/30", true);
        QCOMPARE(
            f.messages.messageTexts(),
            QStringList{"\"2027/2/30\" is not a date: the days of February 2027 are 1 to 28."});
        QCOMPARE(shownIds(list), QStringList{"I2"});
    }

    void quotationSearchStartsFromTheValidQuotations()
    {
        SearchFixture f;
        QVERIFY(f.db.exec("INSERT INTO tblSalesPerson (SalesPersonID, FirstName, LastName) "
                          "VALUES ('S1', 'Sam', NULL)"));
        const QString past = daysFromToday(-5);
        const QString later = daysFromToday(30);
        QVERIFY(f.db.exec("INSERT INTO tblQuotation (QuotationID, QuotationDate, "
                          "QuotationValidDate, SalesPersonInternalUniqueID, QuotationTotal, "
                          "ReferenceNumber) VALUES ('Q1', ?, ?, 1, 100, 'R\"1'), "
                          "('Q2', ?, ?, 1, 300, 'R2'), ('Q3', ?, ?, NULL, 50, 'R3'), "
                          "('Q4', ?, ?, 1, 60, 'R4')",
                          {past, later, past, daysFromToday(-1), past, later, later, later}));
        FakePicker salesPersons;
        // The salesperson key comes back through the last member listed.
        salesPersons.registerAs("frmInvoiceSalesPersonSelectionList",
                                {"msSalesPersonAction", "msCurrentSalesPersonInternalUniqueID"});
        ListWindow* list = f.open("quotation");

        advancedSearch(list, [](SearchWindow* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Advanced Quotation Search"));
            QCOMPARE(control<QComboBox>(w, "cboQuotationDateQueryOperator")->currentText(),
                     QStringLiteral("<="));
            QCOMPARE(control<QComboBox>(w, "cboQuotationValidDateQueryOperator")->currentText(),
                     QStringLiteral(">="));
            QCOMPARE(control<DateBox>(w, "dtpQuotationValidDate")->date(), QDate::currentDate());
            QCOMPARE(itemsOf(control<QComboBox>(w, "cboPaymentMethod")),
                     (QStringList{"Bank Transfer", "Cash", "Cheque", "Credit Card"}));
            w->cmdSearch->click();
        });
        QCOMPARE(shownIds(list), (QStringList{"Q1", "Q3"}));
        QCOMPARE(list->titleText(), QStringLiteral(" QUOTATION (MATCHED)"));

        advancedSearch(list, [&salesPersons](SearchWindow* w) {
            salesPersons.key = QStringLiteral("1");
            control<QPushButton>(w, "cmdSalesPerson")->click();
            // The first name, a blank and the empty last name of the NULL column.
            QCOMPARE(control<QLineEdit>(w, "txtSalesPerson")->text(), QStringLiteral("Sam "));
            QCOMPARE(salesPersons.told.value("msSalesPersonAction").toString(),
                     QStringLiteral("SalesPersonSelect"));
            // Total below 200 drops Q2, salesperson 1 drops Q3, and Q4's quotation date is still
            // later than today, leaving Q1; every valid date differs from today, so "<>" keeps
            // them all.
            type(w, "txtQuotationTotal", "200");
            QComboBox* op = control<QComboBox>(w, "cboQuotationTotalQueryOperator");
            op->setCurrentIndex(op->findText("<"));
            type(w, "txtReferenceNumber", "r\"");
            QComboBox* validOp = control<QComboBox>(w, "cboQuotationValidDateQueryOperator");
            validOp->setCurrentIndex(validOp->findText("<>"));
            w->cmdSearch->click();
        });
        QCOMPARE(shownIds(list), QStringList{"Q1"});

        advancedSearch(list, [](SearchWindow* w) {
            // A fresh open starts with the salesperson box empty, and Close keeps the rows of the
            // last search.
            QVERIFY(control<QLineEdit>(w, "txtSalesPerson")->text().isEmpty());
            w->cmdClose->click();
        });
        QCOMPARE(shownIds(list), QStringList{"Q1"});
        WindowRegistry::registerFactory("frmInvoiceSalesPersonSelectionList", {});
    }

    // An opener that is gone, or a data control that refuses the query, is
    // told to the user; the window stays open and the opener keeps its rows.
    void aSearchTheOpenerCannotTakeLeavesItAsItWas()
    {
        SearchFixture f;
        QVERIFY(f.db.exec("INSERT INTO tblCustomer (CustomerID, LastName) VALUES ('C1', 'Lee')"));
        {
            QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other");
            other.setDatabaseName(AppGlobals::DatabaseFolder + "other.dat");
            QVERIFY(other.open());
            QSqlQuery q(other);
            QVERIFY(q.exec("CREATE TABLE tblOther (OtherKey INTEGER PRIMARY KEY, OtherID TEXT)"));
            QVERIFY(q.exec("INSERT INTO tblOther (OtherID) VALUES ('X1')"));
            other.close();
        }
        QSqlDatabase::removeDatabase("other");
        const QString mainFile = AppGlobals::DatabaseFileName;
        // The opener's data control reads other.dat, whose table holds only OtherID "X1" in its
        // second column.
        AppGlobals::DatabaseFileName = QStringLiteral("other.dat");
        QDialog* picker = pickerLikeOpener("adoCustomerList", "SELECT * FROM tblOther");
        const DataControl* rows = picker->findChild<DataControl*>("adoCustomerList");
        QCOMPARE(rowsOf(rows), QStringList{"X1"});

        bool stayedOpen = false;
        // A customer search on a data control of other.dat cannot run; the user is told, the
        // window stays open and the rows are unchanged.
        searchFrom(picker, "frmCustomerSearch", "mlCustomerListHandle",
                   [&stayedOpen](SearchWindow* w) {
                       type(w, "txtLastName", "Lee");
                       w->cmdSearch->click();
                       stayedOpen = w->isVisible();
                   });
        // Restored after the window has closed, for the rest of the test and the fixture.
        AppGlobals::DatabaseFileName = mainFile;
        QVERIFY(stayedOpen);
        QCOMPARE(rowsOf(rows), QStringList{"X1"});
        QCOMPARE(f.messages.log.size(), 1);
        QVERIFY(f.messages.log.last().text.startsWith("The search cannot be run."));

        // The handle outlives the unloaded opener; a search sent to it finds no window, raises a
        // second message and stays open.
        const int handle = WindowRegistry::handleOf(picker);
        WindowRegistry::unload(picker);
        QWidget* search = WindowRegistry::create("frmCustomerSearch");
        search->setProperty("mlCustomerListHandle", handle);
        stayedOpen = false;
        whileOpen([&stayedOpen](SearchWindow* w) {
            w->cmdSearch->click();
            stayedOpen = w->isVisible();
        });
        ShowModalWindow(search);
        QVERIFY(stayedOpen);
        QCOMPARE(f.messages.log.size(), 2);
    }

    // What each window makes of a typed double quote, run against rows: a
    // blank in most windows, deleted in the supplier search, kept in the
    // salesperson's phone and fax and the supplier's salutation. A box of
    // nothing but quotes still takes part and finds every row with any text
    // there; % and _ stay wildcards. Payment terms are contained like any
    // other choice.
    void typedDoubleQuotesAreCleanedAsEachWindowSays_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("ids");

        const QString product = QStringLiteral("frmProductSearch");
        // Quotes become blanks and are trimmed, so `"Envelope"` finds both envelopes;
        // `Basic"Envelope` becomes "Basic Envelope" and finds P1 only.
        QTest::newRow("product: quotes around a word")
            << product << QStringList{"txtBriefDescription=\"Envelope\""}
            << QStringList{"P1", "P2"};
        QTest::newRow("product: a quote between words is a blank")
            << product << QStringList{"txtBriefDescription=Basic\"Envelope"} << QStringList{"P1"};
        // A single quote ends as an empty pattern, "%%", which finds P1 and P3 but not P2's NULL
        // colour.
        QTest::newRow("product: only a quote finds any colour")
            << product << QStringList{"txtColor=\""} << QStringList{"P1", "P3"};
        // " B%c_E" is trimmed to "B%c_E", which matches "Basic Envelope": B, any run up to c, one
        // character, then E.
        QTest::newRow("product: a wildcard beside a quote")
            << product << QStringList{"txtBriefDescription=\"B%c_E"} << QStringList{"P1"};

        const QString supplier = QStringLiteral("frmSupplierSearch");
        // Deleted rather than blanked, so "Meridian" finds U1 and not U2's "Mer idian".
        QTest::newRow("supplier: a quote inside a word is deleted")
            << supplier << QStringList{"txtSupplierName=Mer\"idian"} << QStringList{"U1"};
        QTest::newRow("supplier: only a quote finds any city")
            << supplier << QStringList{"txtCity= \" "} << QStringList{"U1"};
        // The supplier salutation keeps the quote, and no row holds `"Dr`.
        QTest::newRow("supplier: the salutation keeps its quote")
            << supplier << QStringList{"cboSalution=\"Dr"} << QStringList{};

        const QString invoice = QStringLiteral("frmInvoiceSearch");
        QTest::newRow("invoice: only a quote finds every invoice of the dates")
            << invoice << QStringList{"txtInvoiceID=\""} << QStringList{"INV 1", "INV-2", "INV-3"};
        QTest::newRow("invoice: a quote inside an ID is a blank")
            << invoice << QStringList{"txtInvoiceID=INV\"1"} << QStringList{"INV 1"};
        // "3" is contained in INV 1's "30" and INV-2's "13"; INV-4 also has "30" but falls outside
        // the dates.
        QTest::newRow("invoice: terms 3 are in 30 and 13")
            << invoice << QStringList{"cboPaymentTerms=3"} << QStringList{"INV 1", "INV-2"};
        QTest::newRow("invoice: quoted terms")
            << invoice << QStringList{"cboPaymentTerms=\"30\""} << QStringList{"INV 1"};

        const QString quotation = QStringLiteral("frmQuotationSearch");
        QTest::newRow("quotation: a quote inside an ID is a blank")
            << quotation << QStringList{"txtQuotationID=Q\"1"} << QStringList{"Q 1"};
        QTest::newRow("quotation: only a quote finds every quotation of the dates")
            << quotation << QStringList{"txtQuotationID=\""} << QStringList{"Q 1", "Q-2", "Q-3"};
        QTest::newRow("quotation: terms 3 are in 30 and 13")
            << quotation << QStringList{"cboPaymentTerms= 3 "} << QStringList{"Q 1", "Q-2"};

        const QString customer = QStringLiteral("frmCustomerSearch");
        QTest::newRow("customer: quotes around a name")
            << customer << QStringList{"txtLastName=\"Lee\""} << QStringList{"C1", "C2"};
        QTest::newRow("customer: a quote between words is a blank")
            << customer << QStringList{"txtLastName=Van\"Lee"} << QStringList{"C2"};
        // The salutation is searched as typed, "Mr", so "Mrs." matches as well as "Mr.".
        QTest::newRow("customer: a salutation as typed, not completed to an item")
            << customer << QStringList{"cboSalution=Mr"} << QStringList{"C1", "C2"};
        QTest::newRow("customer: a quoted salutation from its start")
            << customer << QStringList{"cboSalution=\"Mr"} << QStringList{"C1", "C2"};
        // C2 and C3 have NULL phones, so only C1 has text there.
        QTest::newRow("customer: only a quote finds any phone")
            << customer << QStringList{"txtPhone=\"\""} << QStringList{"C1"};

        const QString salesPerson = QStringLiteral("frmSalesPersonSearch");
        QTest::newRow("salesperson: a quote between names is a blank")
            << salesPerson << QStringList{"txtFirstName=Ann\"Marie"} << QStringList{"S2"};
        // The salesperson phone keeps the quote, and only S2's `"555" ext` starts with `"555`.
        QTest::newRow("salesperson: the phone keeps its quote")
            << salesPerson << QStringList{"txtPhone=\"555"} << QStringList{"S2"};
        QTest::newRow("salesperson: the fax keeps its quote")
            << salesPerson << QStringList{"txtFax=7\""} << QStringList{"S1"};
    }

    void typedDoubleQuotesAreCleanedAsEachWindowSays()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, entries);
        QFETCH(QStringList, ids);
        SearchFixture f;
        QVERIFY(insertRowsWithQuotes(f.db));
        const SearchDefinition d = definitionOfWindow(window);
        const QString every = QStringLiteral("SELECT * FROM ") + d.table;
        // The opener starts with every row, so a changed SQL proves the search rebound it.
        QDialog* opener = pickerLikeOpener(d.dataControlName, every);
        const DataControl* rows = opener->findChild<DataControl*>(d.dataControlName);

        // Enter in the last box runs the search.
        bool searched = false;
        searchFrom(opener, window, d.handleMember, [&](SearchWindow* w) {
            QVERIFY(QTest::qWaitForWindowActive(w));
            for (const QString& entry : entries)
                enter(w, entry);
            // Enter goes to the box last entered into, which has the focus.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // A search that ran closes the window; a refused one leaves it open.
            searched = !w->isVisible();
        });
        QVERIFY(f.messages.log.isEmpty());
        QVERIFY(searched);
        QVERIFY(rows->recordSource().sql != every);
        QStringList found = rowsOf(rows);
        // Sorted because the data control's order is not part of the check, and each expected list
        // is in sorted order.
        found.sort();
        QCOMPARE(found, ids);
    }

    // Every box can be reached by name: a label as buddy, or a name in words.
    void everyInputIsNamedForScreenReaders_data()
    {
        QTest::addColumn<QString>("window");
        for (const char* name : {"frmInvoiceSearch", "frmQuotationSearch", "frmCustomerSearch",
                                 "frmSalesPersonSearch", "frmSupplierSearch", "frmProductSearch"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void everyInputIsNamedForScreenReaders()
    {
        QFETCH(QString, window);
        SearchFixture f;
        QWidget* w = WindowRegistry::create(window);
        QVERIFY(w);
        QCOMPARE(w->objectName(), window);
        QSet<const QWidget*> buddies;
        // Every label's buddy, null included, becomes a reachable input.
        for (const QLabel* label : w->findChildren<QLabel*>())
            buddies.insert(label->buddy());
        int inputs = 0;
        for (const QWidget* input : w->findChildren<QWidget*>()) {
            // Choice boxes, date boxes and line edits named "txt…" count as inputs; other line
            // edits are skipped.
            const bool isInput = qobject_cast<const QComboBox*>(input) ||
                                 qobject_cast<const DateBox*>(input) ||
                                 (qobject_cast<const QLineEdit*>(input) &&
                                  input->objectName().startsWith(QLatin1String("txt")));
            if (!isInput)
                continue;
            ++inputs;
            QVERIFY2(buddies.contains(input) || !input->accessibleName().isEmpty(),
                     qPrintable(input->objectName()));
            // Each input must also be reachable with Tab.
            QVERIFY2(input->focusPolicy() & Qt::TabFocus, qPrintable(input->objectName()));
        }
        // Every window has at least 13 inputs.
        QVERIFY(inputs >= 13);
        // The search button is the default, so Enter in a box runs the search.
        QVERIFY(qobject_cast<QPushButton*>(w->findChild<QPushButton*>("cmdSearch"))->isDefault());
        WindowRegistry::unload(w);
    }
};

ZAP_TEST_MAIN(tst_SearchWindows)
#include "tst_SearchWindows.moc"
