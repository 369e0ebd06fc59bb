#include "AccessKeyClashes.h"
#include "AccessLetters.h"
#include "ControlPartNames.h"
#include "EveryWindow.h"
#include "FocusedControls.h"
#include "LayoutStore.h"
#include "ModalWindowCloser.h"
#include "ProgramState.h"
#include "ProgramTestCase.h"
#include "ProgramTestMain.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSet>
#include <QSqlQuery>
#include <QTabBar>
#include <QTableView>
#include <QTextEdit>
#include <QtTest>

#include <memory>

namespace {

// The controls both document editors show: the invoice editor's name, the
// quotation editor's, and whether the user finds a key on it (the typed
// figures and the rate give way to the rest).
struct SharedControl
{
    const char* invoice;
    const char* quotation;
    bool keyed;
};
const SharedControl kSharedControls[] = {
    {"txtInvoiceID", "txtQuotationID", true},
    {"dtpOrderDate", "dtpQuotationDate", true},
    {"dtpPaymentDate", "dtpQuotationValidDate", true},
    {"cboPaymentMethod", "cboPaymentMethod", true},
    {"cboPaymentTerms", "cboPaymentTerms", true},
    {"cboShippingMethod", "cboShippingMethod", true},
    {"cboBaseCurrency", "cboBaseCurrency", true},
    {"cboReportingCurrency", "cboReportingCurrency", true},
    {"txtSpotRate", "txtSpotRate", false},
    {"cmdSalesPerson", "cmdSalesPerson", true},
    {"cmdCustomer", "cmdCustomer", true},
    {"cboProductDiscountMode", "cboProductDiscountMode", true},
    {"cmdSelectProduct", "cmdSelectProduct", true},
    {"cmdEditProduct", "cmdEditProduct", true},
    {"cmdDeleteProduct", "cmdDeleteProduct", true},
    {"txtInvoiceFooter", "txtQuotationFooter", true},
    {"txtFreightCost", "txtFreightCost", false},
    {"txtOthers", "txtOthers", false},
};

// The Alt+letter that reaches a control: its own caption's or its label's.
QKeySequence keyOf(QWidget* window, QWidget* control)
{
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return QKeySequence::mnemonic(button->text());
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->buddy() == control)
            return QKeySequence::mnemonic(label->text());
    }
    return {};
}

bool holdsFocus(const QWidget* control)
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == control || control->isAncestorOf(focus));
}

bool execOptions(const QString& sql)
{
    QSqlQuery q(OptionsConnection());
    return q.exec(sql);
}

// The place of a menu item as the user reads it: "File > Print Preview" (a
// closing "..." aside, which some menus show and others not).
QString placeOf(const QString& menuPlace, const QAction* item)
{
    QString caption = withoutAccessKey(item->text());
    if (caption.endsWith(QLatin1String("...")))
        caption.chop(3);
    return menuPlace.isEmpty() ? caption : menuPlace + QStringLiteral(" > ") + caption;
}

// The letter of every item of the menu and its submenus, by place.
void addMenuLetters(const QMenu* menu, const QString& place, QHash<QString, QChar>& letters)
{
    for (const QAction* item : menu->actions()) {
        if (item->isSeparator() || !item->isVisible())
            continue;
        const QString at = placeOf(place, item);
        letters.insert(at, accessKeyOf(item->text()));
        if (const QMenu* submenu = item->menu())
            addMenuLetters(submenu, at, letters);
    }
}

// A box the user types into or chooses in: text, number, date, choice and multi-line boxes.
bool isBox(QWidget* w)
{
    return controlOf(w) == w &&
           (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
            qobject_cast<QComboBox*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
            qobject_cast<QTextEdit*>(w));
}

} // namespace

// Access keys as the user meets them: no two of one window share a key, and a
// control both document editors show answers to one key in either.
class tst_AccessKeys : public ProgramTestCase
{
    Q_OBJECT

private slots:
    void noTwoControlsOfAWindowShareAKey_data() { addWindowRows(); }
    void noTwoControlsOfAWindowShareAKey()
    {
        QFETCH(QString, window);
        const QList<QWidget*> shown = showWindow(window);
        for (QWidget* w : shown) {
            const QStringList clashes = AccessKeyClashes::of(w);
            QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QLatin1Char('\n'))));
        }
        delete shown.first();
    }

    // Each editor on its shipped layout, then the invoice editor on a layout
    // whose captions lack the letters: the keys stay, and each moves the
    // focus to its control.
    void theEditorsShareTheirKeys_data()
    {
        QTest::addColumn<bool>("retitled");
        QTest::newRow("shipped layouts") << false;
        QTest::newRow("retitled invoice layout") << true;
    }
    void theEditorsShareTheirKeys()
    {
        QFETCH(bool, retitled);
        if (retitled) {
            for (const auto& [label, caption] :
                 {std::pair{"lblPaymentMethod", "Zahlweise:"}, std::pair{"lblOrderDate", "Datum:"},
                  std::pair{"lblShippingMethod", "Versand:"}})
                QVERIFY(execOptions(
                    QStringLiteral("UPDATE tblInvoiceLayout SET DataFieldPrintOutName = '%1' "
                                   "WHERE LayoutName = 'Default Invoice Layout' AND "
                                   "DataFieldInternalName = '%2'")
                        .arg(QLatin1String(caption), QLatin1String(label))));
            LayoutCache(LayoutKind::Invoice).colPrintLayout.clear();
        }
        QList<QKeySequence> keys[2];
        for (int kind = 0; kind < 2; ++kind) {
            const bool invoice = kind == 0;
            std::unique_ptr<QWidget> editor(invoice
                                                ? static_cast<QWidget*>(new frmInvoiceEntryModifier)
                                                : new frmQuotationEntryModifier);
            editor->setProperty(invoice ? "msInvoiceAction" : "msQuotationAction",
                                invoice ? "InvoiceAddNew" : "QuotationAddNew");
            editor->show();
            // The pickers and windows the buttons open close again at once.
            ModalWindowCloser closer;
            auto* lines = editor->findChild<QTableView*>();
            for (const SharedControl& shared : kSharedControls) {
                const char* name = invoice ? shared.invoice : shared.quotation;
                auto* control = editor->findChild<QWidget*>(QLatin1String(name));
                QVERIFY2(control, name);
                const QKeySequence key = keyOf(editor.get(), control);
                keys[kind] << key;
                QVERIFY2(key.isEmpty() != shared.keyed, name);
                if (key.isEmpty())
                    continue;
                const QString what =
                    QStringLiteral("%1 with %2")
                        .arg(QLatin1String(name), key.toString(QKeySequence::PortableText));
                editor->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(editor.get()));
                lines->setFocus();
                QVERIFY(!holdsFocus(control));
                if (auto* button = qobject_cast<QAbstractButton*>(control)) {
                    // A button's key clicks it.
                    QSignalSpy clicks(button, &QAbstractButton::clicked);
                    QTest::keyClick(QApplication::focusWidget(), key[0].key(), Qt::AltModifier);
                    QTRY_VERIFY2(clicks.count() == 1, qPrintable(what));
                } else {
                    // A box's key moves the focus into it.
                    QTest::keyClick(QApplication::focusWidget(), key[0].key(), Qt::AltModifier);
                    QTRY_VERIFY2(holdsFocus(control), qPrintable(what));
                }
            }
            const QStringList clashes = AccessKeyClashes::of(editor.get());
            QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QLatin1Char('\n'))));
        }
        QStringList differ;
        for (qsizetype i = 0; i < keys[0].size(); ++i) {
            if (keys[0].at(i) != keys[1].at(i))
                differ << QStringLiteral("%1: %2 and %3")
                              .arg(QLatin1String(kSharedControls[i].invoice),
                                   keys[0].at(i).toString(QKeySequence::PortableText),
                                   keys[1].at(i).toString(QKeySequence::PortableText));
        }
        QVERIFY2(differ.isEmpty(), qPrintable(differ.join(QLatin1Char('\n'))));
    }

    // An item that both editors' menus show, or that every list's menus
    // show, has one letter in all of them, and no two items of a menu share
    // one; the letter runs the item.
    void menusGiveAnItemOneLetter_data()
    {
        QTest::addColumn<QStringList>("windows");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("command");
        QTest::newRow("editors") << QStringList{"frmInvoiceEntryModifier",
                                                "frmQuotationEntryModifier"}
                                 << "FR"
                                 << "Print Preview";
        QTest::newRow("lists") << QStringList{"frmInvoiceList",  "frmQuotationList",
                                              "frmCustomerList", "frmSalesPersonList",
                                              "frmSupplierList", "frmProductList"}
                               << "VS"
                               << "View Supplier List";
    }
    void menusGiveAnItemOneLetter()
    {
        QFETCH(QStringList, windows);
        QFETCH(QString, keys);
        QFETCH(QString, command);
        QHash<QString, std::pair<QChar, QString>> seen;
        QStringList faults;
        for (const QString& name : windows) {
            const QList<QWidget*> shown = showWindow(name);
            std::unique_ptr<QWidget> window(shown.first());
            QMenuBar* bar = window->findChild<QMenuBar*>();
            QVERIFY2(bar, qPrintable(name));
            QHash<QString, QChar> letters;
            for (QAction* title : bar->actions()) {
                // Filled and keyed as opening it does.
                emit title->menu()->aboutToShow();
                faults << AccessKeyClashes::inMenu(title->menu());
                addMenuLetters(title->menu(), placeOf(QString(), title), letters);
            }
            for (auto it = letters.cbegin(); it != letters.cend(); ++it) {
                const auto [letter, where] = seen.value(it.key(), {it.value(), name});
                if (letter != it.value())
                    faults << QStringLiteral("%1: %2 in %3, %4 in %5")
                                  .arg(it.key(), letter, where, it.value(), name);
                seen.insert(it.key(), {letter, where});
            }

            // Alt and the title's letter, then the item's, choose the item
            // (where it can run: the list's own is off); what it would run is
            // cut off.
            auto* item = bar->findChild<QAction*>(command);
            QVERIFY2(item, qPrintable(name));
            if (!item->isEnabled())
                continue;
            for (QAction* action : window->findChildren<QAction*>())
                QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window.get()));
            QSignalSpy chosen(bar, &QMenuBar::triggered);
            QTest::keyClick(QApplication::focusWidget(), keys.at(0).toLatin1(), Qt::AltModifier);
            for (const QChar key : keys.mid(1)) {
                QTRY_VERIFY(QApplication::activePopupWidget());
                QTest::keyClick(QApplication::activePopupWidget(), key.toLatin1());
            }
            QTRY_VERIFY2(chosen.count() == 1, qPrintable(name));
            QCOMPARE(chosen.first().first().value<QAction*>(), item);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // In every box of every window, with each of its tabs shown in turn, Alt with a
    // letter that no shown, enabled control takes (none has it, or only one on a page not
    // shown) types nothing and chooses nothing, and runs nothing.
    void aLetterNoShownControlTakesTypesNothing_data() { addWindowRows(); }
    void aLetterNoShownControlTakesTypesNothing()
    {
        QFETCH(QString, window);
        const QList<QWidget*> shown = showWindow(window);
        std::unique_ptr<QWidget> owner(shown.first());
        ModalWindowCloser closer;
        QStringList faults;
        for (QWidget* w : shown) {
            // A history opened for no one closes at once.
            if (!w->isVisible())
                continue;
            QList<std::pair<QTabBar*, int>> views{{nullptr, -1}};
            for (QTabBar* bar : w->findChildren<QTabBar*>()) {
                for (int i = 0; bar->window() == w && i < bar->count(); ++i)
                    views.append({bar, i});
            }
            for (const auto& [bar, index] : std::as_const(views)) {
                if (bar) {
                    if (!bar->isVisible() || !bar->isTabEnabled(index))
                        continue;
                    bar->setCurrentIndex(index);
                }
                const QString view =
                    bar ? QStringLiteral(" (tab \"%1\")").arg(withoutAccessKey(bar->tabText(index)))
                        : QString();
                const QSet<QChar> taken = takenLetters(w);
                for (QWidget* box : w->findChildren<QWidget*>()) {
                    if (box->window() != w || !isBox(box) || !box->isVisible() ||
                        !box->isEnabled() || box->focusPolicy() == Qt::NoFocus)
                        continue;
                    // The layout editor's field chooser takes the activation from it.
                    if (QApplication::activeWindow() != w) {
                        QApplication::setActiveWindow(w);
                        QTRY_COMPARE(QApplication::activeWindow(), w);
                    }
                    box->setFocus(Qt::OtherFocusReason);
                    if (focusedControl() != box) {
                        faults << box->objectName() + view + QStringLiteral(": takes no focus");
                        continue;
                    }
                    const QString before = shownText(box);
                    for (char letter = 'A'; letter <= 'Z'; ++letter) {
                        if (taken.contains(QLatin1Char(letter)))
                            continue;
                        QTest::keyClick(QApplication::focusWidget(),
                                        Qt::Key(Qt::Key_A + (letter - 'A')), Qt::AltModifier);
                        if (shownText(box) != before || focusedControl() != box) {
                            faults
                                << QStringLiteral("%1%2: Alt+%3 typed or moved")
                                       .arg(box->objectName(), view, QString(QLatin1Char(letter)));
                            break;
                        }
                    }
                }
            }
        }
        QVERIFY2(closer.closed.isEmpty(), qPrintable(closer.closed.join(QLatin1Char(','))));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

ZAP_TEST_MAIN(tst_AccessKeys)
#include "tst_AccessKeys.moc"
