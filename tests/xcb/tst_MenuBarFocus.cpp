// A command given while the menu bar holds the keys (Alt alone, or a menu opened and closed
// with Esc) leaves the cursor in the box it was in: the next keys go on into that box. Alt with
// a letter runs that letter's command and leaves the keys where they were, also with a screen
// reader listening to the keys: the menu bar takes them only after Alt pressed alone.

#include "ModalWindowCloser.h"
#include "ProgramOnX.h"
#include "ProgramTestMain.h"
#include "StoredRecords.h"
#include "WindowRegistry.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QtTest>

namespace {

// Whether a key has reached a widget of the program, however it was delivered: a key that a
// screen reader hears first reaches it later than the server sends it.
class KeySeen : public QObject
{
public:
    explicit KeySeen(int key) : m_key(key) { qApp->installEventFilter(this); }
    bool seen = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
            static_cast<const QKeyEvent*>(event)->key() == m_key)
            seen = true;
        return false;
    }

private:
    int m_key;
};

} // namespace

class tst_MenuBarFocus : public ProgramOnXAndReader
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
        // The window manager gives it back the keyboard, which takes long on a loaded machine.
        QTRY_VERIFY_WITH_TIMEOUT(HasTheKeys(window), kWindowUpTimeout);
        QTRY_COMPARE(QApplication::focusWidget(), deposit);
        keys.type(QStringLiteral("7"));
        QTRY_COMPARE(deposit->text(), QStringLiteral("527"));
        QVERIFY(!QApplication::activePopupWidget());
    }

    void altCommandLeavesTheKeys_data()
    {
        QTest::addColumn<QString>("chord");
        QTest::newRow("Alt and S at once, S up first") << "at once";
        QTest::newRow("Alt and S at once, Alt up first") << "at once, Alt up first";
        QTest::newRow("Alt, then S") << "Alt first";
    }
    // A customer changed, Alt+S (Save and New), whether Alt and S come in one batch (an
    // on-screen keyboard, a macro), Alt let go before or after S, or one after the other, then a
    // name typed: saved once, and the name goes into the new customer; no menu opens, and no
    // menu item runs.
    void altCommandLeavesTheKeys()
    {
        QFETCH(QString, chord);
        ListWindow* list = showList(QStringLiteral("customer"));
        QVERIFY(list);
        QPointer<QWidget> window =
            openRecordWindow(QStringLiteral("Customer"), QStringLiteral("Edit"), m_customer, list);
        QVERIFY(window);
        auto* firstName = window->findChild<QLineEdit*>(QStringLiteral("txtFirstName"));
        QVERIFY(typeOver(firstName, QStringLiteral("Vera")));
        // A menu item that ran would ask (Delete) or open a window: closed, and named.
        ModalWindowCloser unasked;
        bool menuOpened = false;
        const QMetaObject::Connection menus =
            connect(qApp, &QApplication::focusChanged, [&menuOpened](QWidget*, QWidget* now) {
                menuOpened = menuOpened || qobject_cast<QMenu*>(now);
            });

        if (chord == QLatin1String("at once")) {
            keys.tap(QStringLiteral("alt+s"));
        } else if (chord == QLatin1String("at once, Alt up first")) {
            // As xdotool's "key alt+s" and some on-screen keyboards send it.
            keys.press(QStringLiteral("alt"));
            keys.press(QStringLiteral("s"));
            keys.release(QStringLiteral("alt"));
            keys.release(QStringLiteral("s"));
        } else {
            const KeySeen alt(Qt::Key_Alt);
            keys.press(QStringLiteral("alt"));
            QTRY_VERIFY(alt.seen);
            keys.tap(QStringLiteral("s"));
            keys.release(QStringLiteral("alt"));
        }
        QTRY_COMPARE(queryText("SELECT FirstName FROM tblCustomer WHERE "
                               "CustomerInternalUniqueID = ?",
                               {m_customer}),
                     QStringLiteral("Vera"));
        QTRY_VERIFY(window && firstName->text().isEmpty());
        QTRY_VERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
        auto* box = static_cast<QLineEdit*>(QApplication::focusWidget());
        keys.type(QStringLiteral("Fred"));
        QTRY_COMPARE(box->text(), QStringLiteral("Fred"));
        disconnect(menus);
        QCOMPARE(unasked.closed, QStringList());
        QVERIFY(!menuOpened);
        QVERIFY(!QApplication::activePopupWidget());
        QVERIFY(!window->findChild<QMenuBar*>()->hasFocus());
        WindowRegistry::unload(window);
    }

    // The first Alt command in a window just opened: Alt+F opens its File menu.
    void altCommandInNewWindow()
    {
        ListWindow* list = showList(QStringLiteral("invoice"));
        QVERIFY(list);
        keys.tap(QStringLiteral("alt+n"));
        QPointer<QWidget> editor = activeWindowNamed(QStringLiteral("frmInvoiceEntryModifier"));
        QVERIFY(editor);
        keys.tap(QStringLiteral("alt+f"));
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
        auto* menu = static_cast<QMenu*>(QApplication::activePopupWidget());
        QCOMPARE(menu->title(), editor->findChild<QMenuBar*>()->actions().first()->text());
        keys.tap(QStringLiteral("Escape Escape"));
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }

private:
    QString m_customer;
    QString m_invoice;
};

ZAP_TEST_MAIN(tst_MenuBarFocus)
#include "tst_MenuBarFocus.moc"
