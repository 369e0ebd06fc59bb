// A command given while the menu bar holds the keys (Alt alone, or a menu opened and closed
// with Esc) leaves the cursor in the box it was in: the next keys go on into that box.

#include "ModalWindowCloser.h"
#include "ProgramOnX.h"
#include "StoredRecords.h"

#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QtTest>

class tst_MenuBarFocus : public ProgramOnX
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!startProgram())
            return;
        m_customer = storeCustomer("M1", "Ivan", "Petrov");
        QVERIFY(!m_customer.isEmpty());
        m_invoice = storeInvoice("M1");
        QVERIFY(!m_invoice.isEmpty());
    }

    void saveKeepsTheBox_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("menuKeys");
        QTest::addColumn<QString>("value");
        for (const char* kind : {"Invoice", "Customer"}) {
            const QString value =
                QString::fromLatin1(kind == QLatin1String("Invoice") ? "41" : "Zora");
            QTest::addRow("%s, Alt alone", kind) << kind << "alt" << value;
            QTest::addRow("%s, Alt+F and Esc", kind) << kind << "alt+f Escape" << value;
        }
    }
    // Deposit (First Name) typed, the menu bar given the keys, Ctrl+S: saved, and what is typed
    // next goes on into Deposit (First Name).
    void saveKeepsTheBox()
    {
        QFETCH(QString, kind);
        QFETCH(QString, menuKeys);
        QFETCH(QString, value);
        const bool invoice = kind == QLatin1String("Invoice");
        ListWindow* list = showList(kind.toLower());
        QVERIFY(list);
        QPointer<QWidget> window =
            openRecordWindow(kind, QStringLiteral("Edit"), invoice ? m_invoice : m_customer, list);
        QVERIFY(window);
        auto* box = window->findChild<QLineEdit*>(invoice ? QStringLiteral("txtDeposit")
                                                          : QStringLiteral("txtFirstName"));
        QVERIFY(typeOver(box, value));

        auto* bar = window->findChild<QMenuBar*>();
        keys.tap(menuKeys);
        QTRY_VERIFY(!QApplication::activePopupWidget() && bar->hasFocus());
        keys.tap(QStringLiteral("ctrl+s"));
        if (invoice)
            QTRY_COMPARE(queryText("SELECT Deposit FROM tblInvoice WHERE "
                                   "InvoiceInternalUniqueID = ?",
                                   {m_invoice})
                             .toDouble(),
                         41.0);
        else
            QTRY_COMPARE(queryText("SELECT FirstName FROM tblCustomer WHERE "
                                   "CustomerInternalUniqueID = ?",
                                   {m_customer}),
                         value);

        QTRY_COMPARE(QApplication::focusWidget(), box);
        const QString saved = box->text();
        keys.type(QStringLiteral("7"));
        QTRY_COMPARE(box->text().size(), saved.size() + 1);
        QVERIFY2(box->text().contains(QLatin1Char('7')), qPrintable(box->text()));
        // After the pause that follows a menu command, too.
        QTRY_VERIFY(bar->isEnabled());
        QCOMPARE(QApplication::focusWidget(), box);
    }

    // Deposit typed, the menu bar given the keys, and a button's key that opens a window (Alt+A,
    // the product picker): once that window has gone, what is typed goes on into Deposit, not to
    // the menu bar, whose menus it would open.
    void windowOpenedKeepsTheBox()
    {
        ListWindow* list = showList(QStringLiteral("invoice"));
        QVERIFY(list);
        QPointer<QWidget> window =
            openRecordWindow(QStringLiteral("Invoice"), QStringLiteral("Edit"), m_invoice, list);
        QVERIFY(window);
        auto* deposit = window->findChild<QLineEdit*>(QStringLiteral("txtDeposit"));
        QVERIFY(typeOver(deposit, QStringLiteral("52")));
        auto* bar = window->findChild<QMenuBar*>();
        keys.tap(QStringLiteral("alt"));
        QTRY_VERIFY(bar->hasFocus());

        // The picker waits in a loop of its own: it is closed from there.
        QStringList opened;
        const ModalWindowWatch user(true, [this, &opened](QWidget* picker) {
            opened << QString::fromLatin1(picker->metaObject()->className());
            keys.tap(QStringLiteral("Escape"));
        });
        keys.tap(QStringLiteral("alt+a"));
        QTRY_COMPARE(opened, QStringList(QStringLiteral("frmInvoiceProductSelectionList")));
        QTRY_VERIFY(HasTheKeys(window));
        QTRY_COMPARE(QApplication::focusWidget(), deposit);
        keys.type(QStringLiteral("7"));
        QTRY_COMPARE(deposit->text(), QStringLiteral("527"));
        QVERIFY(!QApplication::activePopupWidget());
    }

private:
    QString m_customer;
    QString m_invoice;
};

QTEST_MAIN(tst_MenuBarFocus)
#include "tst_MenuBarFocus.moc"
