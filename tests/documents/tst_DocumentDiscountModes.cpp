#include "EditorTyping.h"

#include "DocumentServices.h"

#include <QApplication>
#include <QComboBox>

namespace {

void press(QKeyCombination key)
{
    QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
}

// Opens the list of the focused choice box with Alt+Down; the list takes the
// activation, as on a desktop, and the keys go to it. False when it did not
// open, or the keys left it open (it is closed then).
bool useList(const QList<QKeyCombination>& keys)
{
    press(Qt::AltModifier | Qt::Key_Down);
    const bool active = QTest::qWaitFor([] {
        QWidget* popup = QApplication::activePopupWidget();
        return popup && QGuiApplication::focusWindow() == popup->windowHandle();
    });
    for (const QKeyCombination key : active ? keys : QList<QKeyCombination>())
        press(key);
    const bool closed = !QApplication::activePopupWidget();
    if (QWidget* popup = QApplication::activePopupWidget())
        QTest::keyClick(popup, Qt::Key_Escape);
    return active && closed;
}

} // namespace

// The discount modes of the invoice and quotation editors: what each mode gives the
// lines, when chosen, loaded and stepped through by keys.
class tst_DocumentDiscountModes : public QObject
{
    Q_OBJECT

private slots:
    void newDocumentTakesItsDefaultMode_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("rateBox");
        QTest::addColumn<bool>("shown");
        for (const char* kind : {"invoice", "quotation"}) {
            const QString k = QString::fromLatin1(kind);
            QTest::addRow("%s, collective", kind) << k << kCollective << "10" << true;
            QTest::addRow("%s, customer", kind) << k << kCustomerMode << "0" << true;
            QTest::addRow("%s, product", kind) << k << kProductMode << "100" << false;
            QTest::addRow("%s, zero", kind) << k << kZero << "0" << false;
        }
    }
    void newDocumentTakesItsDefaultMode()
    {
        QFETCH(QString, kind);
        QFETCH(QString, mode);
        Fixture f(kind);
        OptionsRecord.DefaultProductDiscountMode = mode;
        DocumentEditor* editor = f.open("AddNew");
        auto* rate = child<QLineEdit>(editor, "txtProductUniversalDiscountRate");
        QCOMPARE(child<QComboBox>(editor, "cboProductDiscountMode")->currentText().toLower(), mode);
        QTEST(rate->text(), "rateBox");
        QTEST(rate->isVisible(), "shown");
        QVERIFY(f.messages.log.isEmpty());
    }

    // Up and Down on the closed mode box step through every mode and leave
    // the focus there. A rate mode chosen from the opened list moves the
    // focus on to its rate, selected, as Tab does: the rate typed then
    // replaces the one proposed instead of running on after it.
    void modeKeys_data() { addKinds(); }
    void modeKeys()
    {
        QFETCH(QString, kind);
        Fixture f(kind);
        OptionsRecord.DefaultProductDiscountMode = kProductMode;
        DocumentEditor* editor = f.open("AddNew");
        editor->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(editor));
        auto* mode = child<QComboBox>(editor, "cboProductDiscountMode");
        auto* rate = child<QLineEdit>(editor, "txtProductUniversalDiscountRate");
        mode->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), mode);
        QStringList stepped;
        for (const Qt::Key key :
             {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up}) {
            press(QKeyCombination(key));
            stepped << mode->currentText().toLower();
            QCOMPARE(QApplication::focusWidget(), mode);
        }
        QCOMPARE(stepped, QStringList({kCollective, kCustomerMode, kZero, kCustomerMode,
                                       kCollective, kProductMode}));

        QVERIFY(useList({QKeyCombination(Qt::Key_Down), QKeyCombination(Qt::Key_Return)}));
        QCOMPARE(mode->currentText().toLower(), kCollective);
        QTRY_COMPARE(QApplication::focusWidget(), rate);
        QTest::keyClicks(rate, "15");
        QCOMPARE(rate->text(), QStringLiteral("15"));

        press(Qt::ShiftModifier | Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), mode);
        press(QKeyCombination(Qt::Key_Tab));
        QCOMPARE(QApplication::focusWidget(), rate);
        QCOMPARE(rate->selectedText(), QStringLiteral("15"));
        QVERIFY(f.messages.log.isEmpty());
    }

    void loadedModeBringsBackTheStoredRate_data() { addKinds(); }
    void loadedModeBringsBackTheStoredRate()
    {
        QFETCH(QString, kind);
        Fixture f(kind);
        const QString a = f.addProduct("A", 5);
        DocumentEditor* editor = f.open("AddNew");
        const QString key = editor->documentKey();
        f.addLine(editor, a);
        typeInto(child<QLineEdit>(editor, "txtProductUniversalDiscountRate"), "12.5");
        QCOMPARE(f.rates(key), QString("12.5"));
        editor->processMenuCommand("Save");
        f.closeAnswering(editor, false);

        editor = f.open("Edit", key);
        auto* rate = child<QLineEdit>(editor, "txtProductUniversalDiscountRate");
        QCOMPARE(rate->text(), QString("12.5"));
        chooseMode(editor, kZero);
        QCOMPARE(f.rates(key), QString("0"));
        chooseMode(editor, kCollective);
        QCOMPARE(rate->text(), QString("12.5"));
        QCOMPARE(f.rates(key), QString("12.5"));
        chooseMode(editor, kProductMode);
        QCOMPARE(f.rates(key), QString("5"));
    }

    // A stored document opens with its lines at the rate of the mode it was
    // saved in, whichever rate a line was given when it was added; closing
    // it unsaved leaves the lines as stored.
    void openingAppliesTheStoredModeToTheLines_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("rates");
        QTest::addColumn<QString>("subTotal");
        // Two products of own rates 10 and 0, two units at 10.00 each, added
        // in the mode at a rate of 12.5: an invoice gives them the mode's rate,
        // a quotation their own. Product A's own rate then becomes 5.
        QTest::newRow("quotation, collective") << "quotation" << kCollective << "Edit"
                                               << "0/10"
                                               << "12.5/12.5"
                                               << "35.00";
        QTest::newRow("quotation, customer") << "quotation" << kCustomerMode << "Edit"
                                             << "0/10"
                                             << "12.5/12.5"
                                             << "35.00";
        QTest::newRow("quotation, zero") << "quotation" << kZero << "Edit"
                                         << "0/10"
                                         << "0/0"
                                         << "40.00";
        QTest::newRow("quotation, product") << "quotation" << kProductMode << "Edit"
                                            << "0/10"
                                            << "0/10"
                                            << "38.00";
        QTest::newRow("quotation copy, collective") << "quotation" << kCollective << "Copy"
                                                    << "0/10"
                                                    << "12.5/12.5"
                                                    << "35.00";
        // A copy takes the products' rates of today.
        QTest::newRow("quotation copy, product") << "quotation" << kProductMode << "Copy"
                                                 << "0/10"
                                                 << "5/10"
                                                 << "37.00";
        QTest::newRow("invoice, collective") << "invoice" << kCollective << "Edit"
                                             << "12.5/12.5"
                                             << "12.5/12.5"
                                             << "35.00";
        QTest::newRow("invoice, product") << "invoice" << kProductMode << "Edit"
                                          << "0/10"
                                          << "0/10"
                                          << "38.00";
        QTest::newRow("invoice copy, product") << "invoice" << kProductMode << "Copy"
                                               << "0/10"
                                               << "0/10"
                                               << "38.00";
    }
    void openingAppliesTheStoredModeToTheLines()
    {
        QFETCH(QString, kind);
        QFETCH(QString, mode);
        QFETCH(QString, opening);
        QFETCH(QString, stored);
        Fixture f(kind);
        DocumentEditor* editor = f.open("AddNew");
        const QString key = editor->documentKey();
        chooseMode(editor, mode);
        auto* rate = child<QLineEdit>(editor, "txtProductUniversalDiscountRate");
        if (rate->isVisible())
            typeInto(rate, "12.5");
        const QString code = GetProductDiscountModeCode(mode);
        QString productA;
        for (const auto& [id, own] : {std::pair{"A", 0.0}, std::pair{"B", 10.0}}) {
            const QString product = f.addProduct(id, own);
            if (productA.isEmpty())
                productA = product;
            QCOMPARE(*DocumentLines::addProduct(f.kind, key, product, 2, code, 12.5),
                     DocumentLines::AddResult::Added);
        }
        editor->processMenuCommand("Save");
        f.closeAnswering(editor, false);
        QCOMPARE(f.rates(key), stored);
        f.db.exec("UPDATE tblProduct SET DiscountRate = 5 WHERE ProductInternalUniqueID = ?",
                  {productA.toLongLong()});

        editor = f.open(opening, key);
        const QString opened = editor->documentKey();
        QTEST(f.rates(opened), "rates");
        QTEST(child<QLineEdit>(editor, f.kind.subTotalBox)->text(), "subTotal");
        f.closeAnswering(editor, false);
        QCOMPARE(f.rates(key), stored);
    }
};

QTEST_MAIN(tst_DocumentDiscountModes)
#include "tst_DocumentDiscountModes.moc"
