#include "AccessKeyClashes.h"
#include "AltKeys.h"
#include "DateBoxes.h"
#include "EveryWindow.h"
#include "FocusedControls.h"
#include "NavigationBar.h"
#include "ProgramState.h"
#include "ProgramTestCase.h"
#include "ProgramTestMain.h"
#include "TypedDates.h"
#include "WindowRegistry.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

QString nameOf(const QWidget* w)
{
    return w ? (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                          : w->objectName())
             : QStringLiteral("nothing");
}

bool takesTab(const QWidget* w)
{
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

// A box shown and ready for typing.
bool isEntryBox(const QWidget* w)
{
    const QWidget* parent = w->parentWidget();
    if (!w->isVisible() || !w->isEnabled() || !takesTab(w) ||
        qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent))
        return false; // not the edit field of a choice or date box
    if (const auto* line = qobject_cast<const QLineEdit*>(w))
        return !line->isReadOnly();
    if (const auto* combo = qobject_cast<const QComboBox*>(w))
        return combo->isEditable();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(w))
        return !spin->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w))
        return !plain->isReadOnly();
    return false;
}

// Whether b stands after a as a reader meets them: in the nearest widget that
// holds both, the part that holds b lies below the part that holds a, or
// beside it (their heights meet) and to its right.
bool readsAfter(const QWidget* a, const QWidget* b)
{
    const QWidget* common = a->parentWidget();
    while (common && !common->isAncestorOf(b))
        common = common->parentWidget();
    const auto part = [common](const QWidget* w) {
        while (w->parentWidget() != common)
            w = w->parentWidget();
        return w;
    };
    const QRect ra = part(a)->geometry();
    const QRect rb = part(b)->geometry();
    const bool beside = ra.top() <= rb.bottom() && rb.top() <= ra.bottom();
    return beside ? rb.left() > ra.left() : rb.top() > ra.top();
}

// The controls Tab visits from the focused one until it is back there.
QList<QWidget*> tabWalk()
{
    QWidget* start = focusedControl();
    QList<QWidget*> visited{start};
    for (int i = 0; i < 400; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = focusedControl();
        // A box that keeps Tab ends the walk; the boxes after it are then missed.
        if (now == visited.last() || now == start)
            break;
        visited << now;
    }
    return visited;
}

// A window of the program as an opener shows it: with its action and key.
QWidget* openWindow(const QString& window, const QString& action, const QString& key)
{
    QWidget* w = WindowRegistry::create(window);
    if (!action.isEmpty()) {
        const QString kind = QString(action).remove(QRegularExpression("(AddNew|Edit)$"));
        w->setProperty(qPrintable(QStringLiteral("ms%1Action").arg(kind)), action);
        w->setProperty(qPrintable(QStringLiteral("ms%1InternalUniqueID").arg(kind)), key);
    }
    w->show();
    w->activateWindow();
    return w;
}

QString insertRow(const QString& sql)
{
    QSqlQuery q(MainConnection());
    if (!q.exec(sql) || !q.exec(QStringLiteral("SELECT last_insert_rowid()")) || !q.next())
        return QString();
    return q.value(0).toString();
}

// Presses the letter a menu shows on an item; the menu must be open.
void pressLetter(QMenu* menu, const QAction* item)
{
    const QKeySequence key = QKeySequence::mnemonic(item->text());
    QVERIFY2(!key.isEmpty(), qPrintable(item->text()));
    QTest::keyClick(menu, key[0].key());
}

void closeMenus()
{
    for (int i = 0; i < 4 && QApplication::activePopupWidget(); ++i)
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
}

} // namespace

// The whole program by keyboard alone: where typing starts, the order of Tab,
// Enter on a button, the calendar of a date box and the menus' keys.
class tst_Keyboard : public ProgramTestCase
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!startProgram())
            return;
        m_keys["Customer"] =
            insertRow(QStringLiteral("INSERT INTO tblCustomer (CustomerID, FirstName, LastName) "
                                     "VALUES ('C1', 'Ann', 'Lee')"));
        m_keys["Supplier"] = insertRow(QStringLiteral(
            "INSERT INTO tblSupplier (SupplierID, SupplierName) VALUES ('S1', 'Acme')"));
        m_keys["Invoice"] = insertRow(QStringLiteral(
            "INSERT INTO tblInvoice (InvoiceID, OrderDate, OrderYearMonth, OrderYear, PaymentDate, "
            "PaymentYearMonth, PaymentYear, PaymentTerms) VALUES ('I1', '2026/01/05', '2026/01', "
            "'2026', '2026/02/04', '2026/02', '2026', '30')"));
        m_keys["Quotation"] = insertRow(QStringLiteral(
            "INSERT INTO tblQuotation (QuotationID, QuotationDate, QuotationYearMonth, "
            "QuotationYear, QuotationValidDate, QuotationValidYearMonth, QuotationValidYear, "
            "PaymentTerms) VALUES ('Q1', '2026/01/05', '2026/01', '2026', '2026/02/04', "
            "'2026/02', '2026', '30')"));
        for (const QString& key : std::as_const(m_keys))
            QVERIFY(!key.isEmpty());
    }
    void cleanup()
    {
        closeMenus();
        ProgramTestCase::cleanup();
    }

    // A list window starts with the focus in its quick search, a record window
    // or editor in the first box the user types in; what is typed lands there.
    void typingStartsInTheFirstBox_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("box");
        const auto row = [](const char* name, const char* window, const char* action,
                            const char* box) { QTest::newRow(name) << window << action << box; };
        row("invoice list", "frmInvoiceList", "", "txtInvoiceID");
        row("customer list", "frmCustomerList", "", "txtCustomerName");
        row("new customer", "frmCustomerEntryModifier", "CustomerAddNew", "txtFirstName");
        row("customer", "frmCustomerEntryModifier", "CustomerEdit", "txtFirstName");
        row("new salesperson", "frmSalesPersonEntryModifier", "SalesPersonAddNew", "txtFirstName");
        row("new supplier", "frmSupplierEntryModifier", "SupplierAddNew", "txtSupplierName");
        row("supplier", "frmSupplierEntryModifier", "SupplierEdit", "txtSupplierName");
        row("new product", "frmProductEntryModifier", "ProductAddNew", "txtBriefDescription");
        row("new invoice", "frmInvoiceEntryModifier", "InvoiceAddNew", "txtInvoiceID");
        row("invoice", "frmInvoiceEntryModifier", "InvoiceEdit", "dtpOrderDate");
        row("new quotation", "frmQuotationEntryModifier", "QuotationAddNew", "txtQuotationID");
        row("quotation", "frmQuotationEntryModifier", "QuotationEdit", "dtpQuotationDate");
    }
    void typingStartsInTheFirstBox()
    {
        QFETCH(QString, window);
        QFETCH(QString, action);
        QFETCH(QString, box);
        const QString kind = QString(action).remove(QRegularExpression("(AddNew|Edit)$"));
        QWidget* w = openWindow(window, action, m_keys.value(kind));
        QVERIFY(QTest::qWaitForWindowActive(w));
        QWidget* control = focusedControl();
        QCOMPARE(nameOf(control), box);
        const QString before = shownText(control);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
        QVERIFY2(shownText(control) != before, qPrintable(shownText(control)));
        // A proposed text (the next ID, the search prompt) gives way to what is typed.
        if (qobject_cast<QLineEdit*>(control))
            QCOMPARE(shownText(control), QStringLiteral("7"));
    }

    // Tab visits every box the user types in, and goes from one control of the
    // window's body to the next as a reader's eye does.
    void tabFollowsTheScreen_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("action");
        QTest::newRow("customer") << "frmCustomerEntryModifier"
                                  << "CustomerAddNew";
        QTest::newRow("salesperson") << "frmSalesPersonEntryModifier"
                                     << "SalesPersonAddNew";
        QTest::newRow("supplier") << "frmSupplierEntryModifier"
                                  << "SupplierAddNew";
        QTest::newRow("product") << "frmProductEntryModifier"
                                 << "ProductAddNew";
        QTest::newRow("invoice") << "frmInvoiceEntryModifier"
                                 << "InvoiceAddNew";
        QTest::newRow("quotation") << "frmQuotationEntryModifier"
                                   << "QuotationAddNew";
    }
    void tabFollowsTheScreen()
    {
        QFETCH(QString, window);
        QFETCH(QString, action);
        auto* w = qobject_cast<QMainWindow*>(openWindow(window, action, QString()));
        QVERIFY(QTest::qWaitForWindowActive(w));
        const QList<QWidget*> walk = tabWalk();
        QWidget* body = w->centralWidget();
        for (QWidget* box : body->findChildren<QWidget*>()) {
            if (isEntryBox(box))
                QVERIFY2(walk.contains(box), qPrintable(nameOf(box)));
        }
        for (qsizetype i = 1; i < walk.size(); ++i) {
            const QWidget* a = walk.at(i - 1);
            const QWidget* b = walk.at(i);
            if (body->isAncestorOf(a) && body->isAncestorOf(b))
                QVERIFY2(readsAfter(a, b), qPrintable(nameOf(a) + " then " + nameOf(b)));
        }
    }

    // Enter on a push or tool button that has the focus presses it, in every
    // window; what the buttons do is cut off, so only the press is seen.
    void enterPressesTheFocusedButton_data() { addWindowRows(); }
    void enterPressesTheFocusedButton()
    {
        QFETCH(QString, window);
        const QList<QWidget*> shown = showWindow(window);
        for (QWidget* w : shown) {
            if (!w->isVisible())
                continue; // a window that has nothing to show closes at once
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w));
            for (QAbstractButton* button : w->findChildren<QAbstractButton*>()) {
                auto* tool = qobject_cast<QToolButton*>(button);
                auto* push = qobject_cast<QPushButton*>(button);
                if ((!tool && !push) || button->window() != w || !button->isVisible() ||
                    !button->isEnabled() || !takesTab(button) || (push && push->menu()) ||
                    (tool && tool->popupMode() == QToolButton::InstantPopup && tool->menu()))
                    continue;
                button->disconnect();
                if (tool && tool->defaultAction())
                    tool->defaultAction()->disconnect();
                button->setFocus();
                QTRY_VERIFY2(button->hasFocus(), qPrintable(nameOf(button)));
                QSignalSpy clicks(button, &QAbstractButton::clicked);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                QVERIFY2(clicks.count() == 1, qPrintable(nameOf(button)));
            }
        }
        delete shown.first();
    }

    // Ctrl+V and Shift+Insert in any box of any window, read-only ones too, with the
    // clipboard holding data of no format, as X gives one that no program holds: nothing
    // goes in, and the program goes on (Qt's own multi-line box ended it).
    void aPasteOfNothingEndsNothing_data() { addWindowRows(); }
    void aPasteOfNothingEndsNothing()
    {
        QFETCH(QString, window);
        const QList<QWidget*> shown = showWindow(window);
        for (QWidget* w : shown) {
            for (QWidget* box : w->findChildren<QWidget*>()) {
                auto* line = qobject_cast<QLineEdit*>(box);
                auto* plain = qobject_cast<QPlainTextEdit*>(box);
                if (!line && !plain && !qobject_cast<QTextEdit*>(box))
                    continue;
                // A paste takes the place of a selection, even a paste of nothing.
                if (line)
                    line->deselect();
                if (plain)
                    plain->moveCursor(QTextCursor::End);
                QWidget* control = controlOf(box);
                const QString before = shownText(control);
                for (const QKeyCombination key :
                     {Qt::ControlModifier | Qt::Key_V, Qt::ShiftModifier | Qt::Key_Insert}) {
                    QGuiApplication::clipboard()->setMimeData(new QMimeData);
                    QTest::keyClick(box, key.key(), key.keyboardModifiers());
                    QVERIFY2(shownText(control) == before, qPrintable(nameOf(control)));
                }
            }
        }
        delete shown.first();
    }

    // Every command of every tool bar and navigation bar can be reached from
    // the keyboard: its button is in the Tab order or answers to an access
    // key, or it has a shortcut, or a menu item runs the same command.
    void barCommandsCanBeReached_data() { addWindowRows(); }
    void barCommandsCanBeReached()
    {
        QFETCH(QString, window);
        const QList<QWidget*> shown = showWindow(window);
        for (QWidget* w : shown) {
            QStringList inMenus;
            for (QMenuBar* bar : w->findChildren<QMenuBar*>()) {
                for (QAction* title : bar->actions()) {
                    // Filled as opening it fills it.
                    emit title->menu()->aboutToShow();
                    for (QAction* item : title->menu()->findChildren<QAction*>())
                        inMenus << item->data().toString().toLower();
                }
            }
            QStringList unreachable;
            for (QToolBar* bar : w->findChildren<QToolBar*>()) {
                for (QAction* action : bar->actions()) {
                    auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
                    if (!button || !button->isVisible() || !action->isEnabled())
                        continue;
                    const bool reached = takesTab(button) || !action->shortcut().isEmpty() ||
                                         !QKeySequence::mnemonic(button->text()).isEmpty() ||
                                         inMenus.contains(action->data().toString().toLower());
                    if (!reached)
                        unreachable << action->toolTip();
                }
            }
            for (auto* navigation : w->findChildren<NavigationBar*>()) {
                for (QAbstractButton* item : navigation->findChildren<QAbstractButton*>()) {
                    if (!takesTab(item))
                        unreachable << item->text();
                }
            }
            QVERIFY2(unreachable.isEmpty(), qPrintable(unreachable.join(QStringLiteral(", "))));
        }
        delete shown.first();
    }

    // The settings dialog, which has no default button: Enter on its focused
    // OK saves and closes it.
    void enterOnTheSettingsOkSaves()
    {
        std::unique_ptr<QWidget> options(WindowRegistry::create(QStringLiteral("frmOptions")));
        auto* dialog = qobject_cast<QDialog*>(options.get());
        QVERIFY(dialog);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("txtCompanyName"));
        QVERIFY(name);
        name->setText(QStringLiteral("Corner Shop"));
        auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"));
        ok->setFocus();
        QTRY_VERIFY(ok->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QSqlQuery q(OptionsConnection());
        QVERIFY(q.exec(QStringLiteral("SELECT CompanyName FROM tblOptions")) && q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("Corner Shop"));
    }

    // Every date box of every window: Alt+Down and F4 open its calendar, as
    // they open a choice box's list, and close it again, leaving the date as it
    // was. Reached by Tab, the whole date is chosen: a date typed replaces it,
    // and Tab leaves the box with that date.
    void dateBoxesOpenTheirCalendar_data() { addWindowRows(); }
    void dateBoxesOpenTheirCalendar()
    {
        QFETCH(QString, window);
        const QList<QWidget*> shown = showWindow(window);
        for (QWidget* w : shown) {
            for (DateBox* date : w->findChildren<DateBox*>()) {
                if (date->window() != w || !date->isVisible() || !date->isEnabled())
                    continue;
                w->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(w));
                for (const QKeyCombination key : {QKeyCombination(Qt::AltModifier, Qt::Key_Down),
                                                  QKeyCombination(Qt::Key_F4)}) {
                    const QString what =
                        nameOf(date) + QLatin1Char(' ') + QKeySequence(key).toString();
                    date->setFocus();
                    QTRY_VERIFY2(date->hasFocus(), qPrintable(what));
                    const QDate before = date->date();
                    const QString text = date->text();
                    QTest::keyClick(QApplication::focusWidget(), key.key(),
                                    key.keyboardModifiers());
                    QTRY_VERIFY2(
                        QApplication::activePopupWidget() &&
                            QApplication::activePopupWidget()->findChild<QCalendarWidget*>(),
                        qPrintable(what));
                    QTest::keyClick(QApplication::focusWidget(), key.key(),
                                    key.keyboardModifiers());
                    QTRY_VERIFY2(!QApplication::activePopupWidget(), qPrintable(what));
                    QCOMPARE(date->date(), before);
                    QCOMPARE(date->text(), text);
                }
                date->setFocus(Qt::TabFocusReason);
                QTRY_VERIFY(date->hasFocus());
                QCOMPARE(date->selectedText(), date->text());
                QTest::keyClicks(QApplication::focusWidget(), typedDate(date, 2027, 3, 5));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QVERIFY2(!date->hasFocus(), qPrintable(nameOf(date) + " keeps Tab"));
                QCOMPARE(date->date(), QDate(2027, 3, 5));
            }
        }
        delete shown.first();
    }

    // Every item of every menu bar has an access key no other item of its
    // menu has, shown when its title opens by its own key.
    void menuItemsHaveKeys_data() { addWindowRows(); }
    void menuItemsHaveKeys()
    {
        QFETCH(QString, window);
        const QList<QWidget*> shown = showWindow(window);
        for (QWidget* w : shown) {
            for (QMenuBar* bar : w->findChildren<QMenuBar*>()) {
                w->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(w));
                for (QAction* title : bar->actions()) {
                    pressAlt(w, title->text());
                    QTRY_VERIFY2(QApplication::activePopupWidget() == title->menu(),
                                 qPrintable(title->text()));
                    const QStringList faults = AccessKeyClashes::inMenu(title->menu());
                    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
                    closeMenus();
                }
            }
        }
        delete shown.first();
    }

    // Alt and a title's key, then the letters the menus show, run the command
    // of the item: one window of each kind, each opening a record window.
    void menuLettersRunTheirCommand_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("opens");
        QTest::newRow("list") << "frmInvoiceList" << QString() << "New Supplier"
                              << "frmSupplierEntryModifier";
        QTest::newRow("record window") << "frmCustomerEntryModifier"
                                       << "CustomerAddNew"
                                       << "New Product"
                                       << "frmProductEntryModifier";
        QTest::newRow("editor") << "frmInvoiceEntryModifier"
                                << "InvoiceAddNew"
                                << "New Customer"
                                << "frmCustomerEntryModifier";
    }
    void menuLettersRunTheirCommand()
    {
        QFETCH(QString, window);
        QFETCH(QString, action);
        QFETCH(QString, command);
        QFETCH(QString, opens);
        QWidget* w = openWindow(window, action, QString());
        QVERIFY(QTest::qWaitForWindowActive(w));
        QVERIFY(WindowRegistry::windowsNamed(opens).isEmpty());
        QMenu* file = w->findChild<QMenuBar*>()->actions().first()->menu();
        pressAlt(w, file->title());
        QTRY_COMPARE(QApplication::activePopupWidget(), file);
        auto* item = file->findChild<QAction*>(command);
        QVERIFY(item);
        QAction* newItem = nullptr;
        for (QAction* a : file->actions()) {
            if (a->menu() && a->menu()->actions().contains(item))
                newItem = a;
        }
        QVERIFY(newItem);
        pressLetter(file, newItem);
        QTRY_COMPARE(QApplication::activePopupWidget(), newItem->menu());
        pressLetter(newItem->menu(), item);
        QTRY_VERIFY(!WindowRegistry::windowsNamed(opens).isEmpty());
    }

private:
    QHash<QString, QString> m_keys;
};

ZAP_TEST_MAIN(tst_Keyboard)
#include "tst_Keyboard.moc"
