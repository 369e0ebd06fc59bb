#include "ProgramTestCase.h"
#include "ProgramTestMain.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

#include <functional>

namespace {

// The start of an entry that is no entry itself ("Mr" of "Mr.", "6" of
// "60"); empty when the box has none.
QString startOfAnEntry(const QComboBox* box)
{
    for (int i = 0; i < box->count(); ++i) {
        const QString entry = box->itemText(i);
        const QString start = entry.left(entry.size() - 1);
        if (!start.trimmed().isEmpty() && box->findText(start, Qt::MatchFixedString) < 0)
            return start;
    }
    return QString();
}

// Shows every window of the program in turn and hands each of its choice
// boxes to check; each window is unloaded before the next.
void forEveryChoiceBox(const std::function<void(QWidget* window, QComboBox* box)>& check)
{
    for (const QString& name : WindowRegistry::factoryNames()) {
        QPointer<QWidget> window = WindowRegistry::create(name);
        QVERIFY2(window, qPrintable(name));
        window->show();
        QCoreApplication::processEvents();
        for (QComboBox* box : window ? window->findChildren<QComboBox*>() : QList<QComboBox*>())
            check(window, box);
        ProgramTestFixture::unloadWindows();
    }
}

} // namespace

class tst_TypedChoices : public ProgramTestCase
{
    Q_OBJECT

private slots:
    // In every window of the program, what the user types into a choice box
    // stays as typed, also the start of one of its entries: nothing completes
    // it, and the box counts as typed in, so that the typed value takes
    // effect when the user goes on.
    void typedTextStaysAsTyped()
    {
        QStringList typedIn;
        QStringList wrong;
        forEveryChoiceBox([&](QWidget* window, QComboBox* box) {
            const QString start = startOfAnEntry(box);
            if (!box->isEditable() || !box->isVisible() || start.isEmpty())
                return;
            window->activateWindow();
            QVERIFY2(QTest::qWaitForWindowActive(window), qPrintable(window->objectName()));
            box->setFocus(Qt::MouseFocusReason);
            QTRY_VERIFY(box->hasFocus());
            box->lineEdit()->selectAll();
            QTest::keyClicks(box->lineEdit(), start);
            const QString where = window->objectName() + QLatin1Char(' ') + box->objectName();
            if (box->currentText() != start)
                wrong << QStringLiteral("%1: %2 became %3").arg(where, start, box->currentText());
            else if (!box->lineEdit()->isModified())
                wrong << where + QStringLiteral(": not typed in");
            typedIn << window->objectName();
        });
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
        for (const char* name :
             {"frmInvoiceEntryModifier", "frmQuotationEntryModifier", "frmCustomerEntryModifier",
              "frmSupplierEntryModifier", "frmCustomerSearch", "frmLayoutEditor"})
            QVERIFY2(typedIn.contains(QLatin1String(name)), name);
    }

    // In every window, Up and Down on a closed choice box choose the entry
    // before or after the one it shows. A box whose text can be typed shows
    // what a load or the user put there, while its current entry may be
    // another: the step goes from what it shows, and a key typed next
    // replaces the entry.
    void upAndDownChooseInEveryBox()
    {
        QStringList stepped;
        QStringList wrong;
        forEveryChoiceBox([&](QWidget* window, QComboBox* box) {
            if (!box->isVisible() || !box->isEnabled() || box->count() < 2)
                return;
            window->activateWindow();
            QVERIFY2(QTest::qWaitForWindowActive(window), qPrintable(window->objectName()));
            const QString where = window->objectName() + QLatin1Char(' ') + box->objectName();
            if (box->isEditable()) {
                box->setCurrentIndex(box->count() - 1);
                box->setEditText(box->itemText(0));
            } else {
                box->setCurrentIndex(0);
            }
            for (const auto& [key, row] : {std::pair{Qt::Key_Down, 1}, std::pair{Qt::Key_Up, 0}}) {
                box->setFocus(Qt::TabFocusReason);
                QTRY_VERIFY2(box->hasFocus(), qPrintable(where));
                QTest::keyClick(box, key);
                if (box->currentText() != box->itemText(row))
                    wrong << QStringLiteral("%1: %2 shows %3, not %4")
                                 .arg(where, QKeySequence(key).toString(), box->currentText(),
                                      box->itemText(row));
            }
            // What is typed after a step replaces the entry stepped to.
            if (box->isEditable()) {
                QTest::keyClicks(box, QStringLiteral("7"));
                if (box->currentText() != QStringLiteral("7"))
                    wrong << QStringLiteral("%1: 7 typed after a step shows %2")
                                 .arg(where, box->currentText());
            }
            stepped << window->objectName();
        });
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
        for (const char* name : {"frmInvoiceEntryModifier", "frmCustomerEntryModifier",
                                 "frmInvoiceList", "frmCustomerSearch"})
            QVERIFY2(stepped.contains(QLatin1String(name)), name);
    }
};

ZAP_TEST_MAIN(tst_TypedChoices)
#include "tst_TypedChoices.moc"
