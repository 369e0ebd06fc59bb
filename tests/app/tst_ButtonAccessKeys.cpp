#include "AccessLetters.h"
#include "ControlPartNames.h"
#include "EveryWindow.h"
#include "FocusedControls.h"
#include "ProgramTestCase.h"
#include "ProgramTestMain.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// Where the keys of a window are pressed from: where its focus starts (the
// quick search of a list or picker), a text box, a choice box and the grid.
QList<QWidget*> focusPlaces(QWidget* window)
{
    QList<QWidget*> places;
    if (QWidget* focus = QApplication::focusWidget())
        places << controlOf(focus);
    const auto takes = [window](const QWidget* w) {
        return w->window() == window && w->isVisible() && w->isEnabled() &&
               w->focusPolicy() != Qt::NoFocus;
    };
    const auto addFirst = [&](auto kind) {
        using Kind = std::remove_pointer_t<decltype(kind)>;
        for (Kind* w : window->findChildren<Kind*>()) {
            if (takes(w) && controlOf(w) == w && !places.contains(w)) {
                places << w;
                return;
            }
        }
    };
    addFirst(static_cast<QLineEdit*>(nullptr));
    addFirst(static_cast<QComboBox*>(nullptr));
    addFirst(static_cast<QTableView*>(nullptr));
    return places;
}

} // namespace

// A button's access key presses it wherever the focus stands in its window. A program of its
// own: a pressed button takes a tenth of a second to come up again, for every key of every
// window.
class tst_ButtonAccessKeys : public ProgramTestCase
{
    Q_OBJECT

private slots:
    // Every button or tool-bar button whose caption shows a letter answers to
    // Alt and the letter wherever the focus is, the quick search of a list or
    // picker included, and the letter is not typed into the box.
    void buttonLettersWorkFromEveryBox_data()
    {
        QTest::addColumn<QString>("window");
        for (const char* name :
             {"frmInvoiceList", "frmQuotationList", "frmCustomerList", "frmSalesPersonList",
              "frmSupplierList", "frmProductList", "frmCustomerEntryModifier",
              "frmSalesPersonEntryModifier", "frmSupplierEntryModifier", "frmProductEntryModifier",
              "frmInvoiceEntryModifier", "frmQuotationEntryModifier",
              "frmInvoiceCustomerSelectionList", "frmInvoiceSalesPersonSelectionList",
              "frmProductSupplierSelectionList", "frmInvoiceProductSelectionList",
              "frmQuotationProductSelectionList"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void buttonLettersWorkFromEveryBox()
    {
        QFETCH(QString, window);
        const QList<QWidget*> shown = showWindow(window);
        std::unique_ptr<QWidget> w(shown.first());
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        const QList<QWidget*> places = focusPlaces(w.get());
        QStringList faults;
        int keyed = 0;
        for (QAbstractButton* button : w->findChildren<QAbstractButton*>()) {
            const QKeySequence key = QKeySequence::mnemonic(button->text());
            if (key.isEmpty() || button->window() != w.get() || !button->isVisible() ||
                !button->isEnabled())
                continue;
            ++keyed;
            // Only the press is seen: what the button does is cut off.
            button->disconnect();
            if (auto* tool = qobject_cast<QToolButton*>(button); tool && tool->defaultAction())
                tool->defaultAction()->disconnect();
            QSignalSpy clicks(button, &QAbstractButton::clicked);
            for (QWidget* place : places) {
                place->setFocus();
                QTRY_VERIFY(place->hasFocus() || place->isAncestorOf(QApplication::focusWidget()));
                const QString before = shownText(place);
                clicks.clear();
                QTest::keyClick(QApplication::focusWidget(), key[0].key(), Qt::AltModifier);
                const QString what =
                    QStringLiteral("%1 (%2) from %3")
                        .arg(withoutAccessKey(button->text()),
                             key.toString(QKeySequence::PortableText), place->objectName());
                if (!QTest::qWaitFor([&] { return clicks.count() > 0; }, 2000))
                    faults << what + QStringLiteral(": not pressed");
                if (shownText(place) != before)
                    faults << what + QStringLiteral(": typed into the box");
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        // A list's New shows its letter.
        if (w->inherits("ListWindow"))
            QVERIFY(keyed > 0);
    }
};

ZAP_TEST_MAIN(tst_ButtonAccessKeys)
#include "tst_ButtonAccessKeys.moc"
