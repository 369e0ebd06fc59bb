#include "AltKeys.h"
#include "FocusedControls.h"
#include "Messages.h"
#include "ModalWindowCloser.h"
#include "OptionsRecord.h"
#include "ProgramState.h"
#include "ProgramTestCase.h"
#include "ProgramTestMain.h"
#include "TextBoxes.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

namespace {

// The program's own message boxes, answered OK by a user once they have the focus; any other
// window that comes up is closed and kept by name, so that a test sees it and never hangs on it.
class ModalWindows : public ModalWindowWatch
{
public:
    QStringList messages;
    QStringList others;

    ModalWindows()
        : ModalWindowWatch(true, [this](QWidget* window) {
              if (auto* box = qobject_cast<QMessageBox*>(window)) {
                  messages << box->text();
                  box->button(QMessageBox::Ok)->click();
                  return;
              }
              others << window->objectName();
              window->close();
          })
    {
        MessageService::install(nullptr);
    }
    ~ModalWindows() override { ScriptedMessageService::install(); }

    // Waits until the boxes have been answered and nothing more comes up.
    void waitUntilAnswered()
    {
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCoreApplication::processEvents();
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }
};

QWidget* openRecordWindow(const QString& command, const QString& name)
{
    OpenNewRecordWindow(command);
    QWidget* window = WindowRegistry::windowsNamed(name).value(0);
    if (window) {
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            return nullptr;
    }
    return window;
}

// The box given its focus by a click, with text typed over what it showed; not left.
void typeInto(QWidget* control, const QString& text)
{
    control->setFocus(Qt::MouseFocusReason);
    QTRY_COMPARE(focusedControl(), control);
    SelectAllText(control);
    QTest::keyClicks(QApplication::focusWidget(), text);
    QCOMPARE(shownText(control), text);
}

QString wayName(const QString& way, const QAction* title)
{
    return way + QLatin1Char(' ') + QString(title->text()).remove(QLatin1Char('&'));
}

// Opens a menu of the bar as the user does: by its key, or by a click on its title.
void openMenu(QMenuBar* bar, QAction* title, bool byKey)
{
    if (byKey)
        pressAlt(bar->window(), title->text());
    else
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
}

// Closes the menu that is open with Esc, and Esc again for the menu bar to give the focus back.
void closeMenu()
{
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    if (auto* bar = qobject_cast<QMenuBar*>(QApplication::focusWidget()))
        QTest::keyClick(bar, Qt::Key_Escape);
}

} // namespace

// A value typed into a box that checks it, then a key or a click that takes the user
// elsewhere before the box was left: each menu of the window by its key and with the mouse,
// a button's key. Nothing opens while Qt is still moving the focus: the check speaks once, in
// a real box that takes the focus, the menu or the command waits for it and does not come
// when the value is refused, the box shows what it was reset to, and the program goes on.
class tst_TypedEntriesAndMenus : public ProgramTestCase
{
    Q_OBJECT

private slots:
    void editorsCheckBeforeAMenuOpens_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("message");
        QTest::addColumn<QString>("after");
        const QString terms = QString::number(OptionsRecord.DefaultPaymentTerms);
        QTest::newRow("invoice, spot rate") << "invoice"
                                            << "txtSpotRate"
                                            << "/" << 161 << "1";
        QTest::newRow("invoice, freight") << "invoice"
                                          << "txtFreightCost"
                                          << "-1" << 103 << "0";
        QTest::newRow("invoice, deposit") << "invoice"
                                          << "txtDeposit"
                                          << "x" << 122 << "0";
        QTest::newRow("invoice, charge too big") << "invoice"
                                                 << "txtOthers"
                                                 << "3000000000" << 902 << "3000000000";
        QTest::newRow("invoice, discount rate") << "invoice"
                                                << "txtProductUniversalDiscountRate"
                                                << "101" << 160 << "0";
        QTest::newRow("invoice, terms") << "invoice"
                                        << "cboPaymentTerms"
                                        << "abc" << 159 << terms;
        QTest::newRow("quotation, freight") << "quotation"
                                            << "txtFreightCost"
                                            << "-1" << 703 << "0";
        QTest::newRow("quotation, others") << "quotation"
                                           << "txtOthers"
                                           << "?" << 158 << "0";
        QTest::newRow("quotation, discount rate") << "quotation"
                                                  << "txtProductUniversalDiscountRate"
                                                  << "-5" << 160 << "0";
        QTest::newRow("quotation, terms") << "quotation"
                                          << "cboPaymentTerms"
                                          << "-3" << 159 << terms;
    }
    void editorsCheckBeforeAMenuOpens()
    {
        QFETCH(QString, kind);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(int, message);
        QFETCH(QString, after);
        const QString name = kind == QLatin1String("invoice")
                                 ? QStringLiteral("frmInvoiceEntryModifier")
                                 : QStringLiteral("frmQuotationEntryModifier");
        QPointer<QWidget> window = openRecordWindow(QStringLiteral("new ") + kind, name);
        QVERIFY(window);
        auto* control = window->findChild<QWidget*>(box);
        auto* bar = window->findChild<QMenuBar*>();
        QVERIFY(control && bar);
        if (box == QLatin1String("txtProductUniversalDiscountRate")) {
            // The mode that shows the rate box.
            auto* mode = window->findChild<QComboBox*>(QStringLiteral("cboProductDiscountMode"));
            mode->setCurrentIndex(mode->findText(QStringLiteral("this collective rate ->")));
            emit mode->activated(mode->currentIndex());
            QVERIFY(control->isVisible());
        }

        QList<std::pair<QString, std::function<void()>>> ways;
        for (QAction* title : bar->actions()) {
            ways.append({wayName(QStringLiteral("key of"), title),
                         [bar, title] { openMenu(bar, title, true); }});
            ways.append({wayName(QStringLiteral("click on"), title),
                         [bar, title] { openMenu(bar, title, false); }});
        }
        auto* customer = window->findChild<QPushButton*>(QStringLiteral("cmdCustomer"));
        QVERIFY(customer);
        ways.append({QStringLiteral("key of the customer button"),
                     [window, customer] { pressAlt(window, customer->text()); }});

        for (const auto& [way, act] : ways) {
            typeInto(control, typed);
            {
                ModalWindows modal;
                act();
                QTRY_VERIFY2(!modal.messages.isEmpty(), qPrintable(way));
                modal.waitUntilAnswered();
                QVERIFY2(modal.messages == QStringList{MessageText(message)},
                         qPrintable(way + QLatin1String(": ") + modal.messages.join(" | ")));
                QVERIFY2(modal.others.isEmpty(), qPrintable(way + QLatin1String(": ") +
                                                            modal.others.join(QLatin1Char(' '))));
            }
            QVERIFY2(!QApplication::activePopupWidget(), qPrintable(way));
            QVERIFY(window);
            QCOMPARE(shownText(control), after);

            // The window active again, as a window manager makes it: the focus is back in the
            // box, and the menus open.
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
            QTRY_COMPARE(focusedControl(), control);
            QAction* file = bar->actions().constFirst();
            openMenu(bar, file, true);
            QTRY_COMPARE(QApplication::activePopupWidget(), file->menu());
            closeMenu();
            QTRY_COMPARE(focusedControl(), control);
        }
    }

    // Record windows check their values when they save: their menus open over a refused
    // value without a word, and Save chosen from a menu opened either way refuses it once.
    void recordWindowsSaveFromAMenuOverARefusedValue_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<int>("message");
        QTest::addColumn<QString>("table");
        QTest::newRow("customer, a rate that is no number")
            << "new customer"
            << "frmCustomerEntryModifier"
            << QStringList{"txtCustomerID=C 1", "txtFirstName=Ann", "txtRecipientFirstName=Ann",
                           "txtCustomerDiscountRate=ten"}
            << 317 << "tblCustomer";
        QTest::newRow("product, a stock that is no number")
            << "new product"
            << "frmProductEntryModifier"
            << QStringList{"txtProductID=P 1", "txtBriefDescription=Pen", "txtQuantity=x"} << 201
            << "tblProduct";
        QTest::newRow("product, a cost too big")
            << "new product"
            << "frmProductEntryModifier"
            << QStringList{"txtProductID=P 1", "txtBriefDescription=Pen", "txtUnitCost=3000000000"}
            << 902 << "tblProduct";
        QTest::newRow("supplier, no name")
            << "new supplier"
            << "frmSupplierEntryModifier" << QStringList{"txtPhone=555", "txtSupplierName= "} << 501
            << "tblSupplier";
    }
    void recordWindowsSaveFromAMenuOverARefusedValue()
    {
        QFETCH(QString, command);
        QFETCH(QString, window);
        QFETCH(QStringList, typed);
        QFETCH(int, message);
        QFETCH(QString, table);
        QPointer<QWidget> shown = openRecordWindow(command, window);
        QVERIFY(shown);
        auto* bar = shown->findChild<QMenuBar*>();
        QVERIFY(bar);
        QWidget* last = nullptr;
        for (const QString& entry : typed) {
            last = shown->findChild<QWidget*>(entry.section(QLatin1Char('='), 0, 0));
            QVERIFY2(last, qPrintable(entry));
            typeInto(last, entry.section(QLatin1Char('='), 1));
        }

        for (const bool byKey : {true, false}) {
            ModalWindows modal;
            for (QAction* title : bar->actions()) {
                openMenu(bar, title, byKey);
                QTRY_COMPARE(QApplication::activePopupWidget(), title->menu());
                closeMenu();
                QTRY_COMPARE(focusedControl(), last);
                QVERIFY2(modal.messages.isEmpty(), qPrintable(modal.messages.join(" | ")));
            }
            QAction* file = bar->actions().constFirst();
            openMenu(bar, file, byKey);
            QTRY_COMPARE(QApplication::activePopupWidget(), file->menu());
            file->menu()->setActiveAction(bar->findChild<QAction*>(QStringLiteral("Save")));
            QTest::keyClick(file->menu(), Qt::Key_Return);
            QTRY_VERIFY(!modal.messages.isEmpty());
            modal.waitUntilAnswered();
            QCOMPARE(modal.messages, QStringList{MessageText(message)});
            QVERIFY(modal.others.isEmpty());
            QVERIFY(shown);
            QSqlQuery rows(MainConnection());
            QVERIFY(rows.exec(QStringLiteral("SELECT COUNT(*) FROM ") + table) && rows.next());
            QCOMPARE(rows.value(0).toInt(), 0);
            shown->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(shown));
            // The bars take no second command for a moment after one.
            QTRY_VERIFY(bar->isEnabled());
        }
    }
};

ZAP_TEST_MAIN(tst_TypedEntriesAndMenus)
#include "tst_TypedEntriesAndMenus.moc"
