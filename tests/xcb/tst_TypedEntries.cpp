// Values typed through the window system into the boxes that check them. A refused value
// keeps the cursor in its box, the value put back selected, whichever way the user left it;
// a typed value takes effect when the user goes elsewhere, another window included, so that a
// save stores what the window shows.

#include "FocusedControls.h"
#include "MessageTable.h"
#include "OptionsRecord.h"
#include "ProgramOnX.h"
#include "ProgramState.h"
#include "ProgramTestMain.h"
#include "StoredRecords.h"
#include "TypedEntry.h"
#include "XUser.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>

namespace {

const QString kCollective = QStringLiteral("this collective rate ->");

QLineEdit* lineEditOf(QWidget* control)
{
    if (auto* choice = qobject_cast<QComboBox*>(control))
        return choice->lineEdit();
    return qobject_cast<QLineEdit*>(control);
}

// The texts of the boxes the user can type into, but one.
QStringList otherBoxTexts(QWidget* window, QWidget* but)
{
    QStringList texts;
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
        if (box != lineEditOf(but) && box->isVisible() && !box->isReadOnly())
            texts << box->objectName() + QLatin1Char('=') + box->text();
    }
    return texts;
}

// The line amount of a product at a discount rate, worked out here as the user would.
double lineAmount(double price, int quantity, double rate)
{
    return price * quantity * (100 - rate) / 100;
}

const double kAlphaPrice = 10;
const double kAlphaRate = 10;
const double kBetaPrice = 20;
const double kBetaRate = 0;

} // namespace

class tst_TypedEntries : public ProgramOnX
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!startProgram())
            return;
        QVERIFY2(m_pointer.isValid(), qPrintable(m_pointer.error()));
        QSqlQuery query(MainConnection());
        for (const auto& [id, name, price, rate] :
             {std::tuple{"AW-1", "Alpha widget", kAlphaPrice, kAlphaRate},
              std::tuple{"BG-1", "Beta gadget", kBetaPrice, kBetaRate}}) {
            query.prepare("INSERT INTO tblProduct (ProductID, BriefDescription, UnitPrice, "
                          "UnitCost, DiscountRate, TaxRate, Quantity, PurchasedQuantity) "
                          "VALUES (?, ?, ?, 1, ?, 0, 100, 0)");
            query.addBindValue(QString::fromLatin1(id));
            query.addBindValue(QString::fromLatin1(name));
            query.addBindValue(price);
            query.addBindValue(rate);
            QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
        }
    }

    // A value the box refuses, and the user leaves the box, confirms it or gives a command:
    // the refusal is answered with Return, and the user is back in the box with the value
    // put back selected; the value typed next goes into it and is saved.
    void refusedValueKeepsTheCursor_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("message");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QString>("column");
        const QString terms = QString::number(OptionsRecord.DefaultPaymentTerms);
        struct Box
        {
            const char* command;
            const char* box;
            const char* typed;
            int message;
            QString after;
            const char* clicked;
            const char* column;
        };
        const Box boxes[] = {
            {"new invoice", "txtFreightCost", "-1", 103, "0", "txtDeposit", "FreightCost"},
            {"new invoice", "txtSpotRate", "/", 161, "1", "txtOthers", "SpotRate"},
            {"new invoice", "txtProductUniversalDiscountRate", "101", 160, "0", "txtFreightCost",
             "ProductUniversalDiscountRate"},
            {"new invoice", "cboPaymentTerms", "abc", 159, terms, "txtSpotRate", "PaymentTerms"},
            {"new quotation", "txtOthers", "?", 158, "0", "txtFreightCost", "Others"},
            {"new quotation", "txtProductUniversalDiscountRate", "-5", 160, "0", "txtOthers",
             "ProductUniversalDiscountRate"},
        };
        for (const Box& b : boxes) {
            for (const char* way : {"Tab", "shift+Tab", "click", "Return", "ctrl+s"}) {
                QTest::addRow("%s, %s, %s", b.command + 4, b.box, way)
                    << b.command << b.box << b.typed << b.message << b.after << way << b.clicked
                    << b.column;
            }
        }
        // A record window checks its values when it saves: the same for its command.
        QTest::newRow("customer, txtCustomerDiscountRate, ctrl+s") << "new customer"
                                                                   << "txtCustomerDiscountRate"
                                                                   << "ten" << 317 << "ten"
                                                                   << "ctrl+s"
                                                                   << ""
                                                                   << "CustomerDiscountRate";
    }
    void refusedValueKeepsTheCursor()
    {
        QFETCH(QString, command);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(int, message);
        QFETCH(QString, after);
        QFETCH(QString, way);
        QFETCH(QString, clicked);
        QFETCH(QString, column);
        const MessageBoxAnswers answers(keys);
        QPointer<QWidget> window = open(command);
        QVERIFY(window);
        QWidget* control = window->findChild<QWidget*>(box);
        QVERIFY(control);
        if (command == QLatin1String("new customer")) {
            // The boxes its save needs.
            for (const auto& [name, text] :
                 {std::pair{"txtCustomerID", "C-1"}, std::pair{"txtFirstName", "Ann"},
                  std::pair{"txtRecipientFirstName", "Ann"}})
                window->findChild<QLineEdit*>(QString::fromLatin1(name))->setText(text);
        }
        if (box == QLatin1String("txtProductUniversalDiscountRate"))
            chooseCollectiveRate(window);

        enter(control);
        keys.type(typed);
        QTRY_COMPARE(shownText(control), typed);
        if (way == QLatin1String("click"))
            m_pointer.click(window->findChild<QWidget*>(clicked));
        else
            keys.tap(way);

        QTRY_COMPARE(answers.texts, QStringList{MessageText(message)});
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QTRY_VERIFY(HasTheKeys(window));
        QTRY_COMPARE(focusedControl(), control);
        QCOMPARE(shownText(control), after);
        QCOMPARE(lineEditOf(control)->selectedText(), after);

        const QStringList others = otherBoxTexts(window, control);
        keys.type(QStringLiteral("7"));
        QTRY_COMPARE(shownText(control), QStringLiteral("7"));
        QCOMPARE(otherBoxTexts(window, control), others);

        // A new record has no key until it is saved.
        QString kind = command.mid(4);
        kind[0] = kind[0].toUpper();
        const QString keyColumn = kind + QStringLiteral("InternalUniqueID");
        const QString table = QStringLiteral("tbl") + kind;
        QString key = window->property(("ms" + keyColumn).toLatin1()).toString();
        keys.tap(QStringLiteral("alt+c"));
        QTRY_VERIFY(!window || !window->isVisible());
        if (key.isEmpty())
            key = lastKey(table);
        QCOMPARE(queryText(
                     QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(column, table, keyColumn),
                     {key.toLongLong()})
                     .toDouble(),
                 7.0);
    }

    // A collective rate typed into a new quotation, and the user goes elsewhere before the
    // box has been left: the rate takes effect where the user goes, and the save stores what
    // the window showed, worked out here from the products' prices and the rates each line
    // shows (Alpha widget x2 at its own 10 %, Beta gadget x1 at its own 0 %, added in the
    // picker).
    void typedRateTakesEffectWhereTheUserGoes_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("itemsFirst");
        QTest::addColumn<double>("alphaRate");
        QTest::addColumn<double>("betaRate");
        QTest::addColumn<bool>("betaKept");
        // The picker, opened as a screen reader presses Add Item..., takes the activation:
        // the items added there keep their own rates.
        QTest::newRow("Add Item... pressed by a screen reader")
            << "press Add Item" << false << kAlphaRate << kBetaRate << true;
        QTest::newRow("a click on another window of the program")
            << "click another window" << true << 12.5 << 12.5 << true;
        QTest::newRow("another application, then another window of the program")
            << "other application, then another window" << true << 12.5 << 12.5 << true;
        // Back in the window nothing has changed; the rate takes effect with Return.
        QTest::newRow("another application, and back")
            << "other application, and back" << true << 12.5 << 12.5 << true;
        // The line goes, the rate reaching the rest first.
        QTest::newRow("Delete Item pressed by a screen reader")
            << "press Delete Item" << true << 12.5 << 0.0 << false;
    }
    void typedRateTakesEffectWhereTheUserGoes()
    {
        QFETCH(QString, way);
        QFETCH(bool, itemsFirst);
        QFETCH(double, alphaRate);
        QFETCH(double, betaRate);
        QFETCH(bool, betaKept);
        const MessageBoxAnswers answers(keys);
        QPointer<QWidget> elsewhere;
        if (way.endsWith(QLatin1String("another window"))) {
            elsewhere = open(QStringLiteral("new customer"));
            QVERIFY(elsewhere);
        }
        QPointer<QWidget> window = open(QStringLiteral("new quotation"));
        QVERIFY(window);
        if (elsewhere) {
            // Below the editor and to its right, where the user can click it.
            const QPoint corner = window->frameGeometry().bottomRight() + QPoint(10, 10);
            elsewhere->move(corner);
            QTRY_COMPARE(elsewhere->frameGeometry().topLeft(), corner);
        }
        chooseCollectiveRate(window);
        if (itemsFirst)
            addItemsInPicker(window, [this] { keys.tap(QStringLiteral("alt+a")); });
        auto* rate =
            window->findChild<QLineEdit*>(QStringLiteral("txtProductUniversalDiscountRate"));
        auto* subtotal = window->findChild<QLineEdit*>(QStringLiteral("txtSubTotal"));
        auto* lines = window->findChild<QTableView*>();
        if (way == QLatin1String("press Delete Item")) {
            // Beta gadget's line chosen first.
            const QPoint beta(lines->viewport()->width() / 4,
                              lines->rowViewportPosition(1) + lines->rowHeight(1) / 2);
            m_pointer.click(lines->viewport()->mapToGlobal(beta));
            QTRY_COMPARE(lines->selectionModel()->selectedRows().value(0).row(), 1);
        }
        enter(rate);
        keys.type(QStringLiteral("12.5"));
        QTRY_COMPARE(rate->text(), QStringLiteral("12.5"));

        const double before =
            lineAmount(kAlphaPrice, 2, kAlphaRate) + lineAmount(kBetaPrice, 1, kBetaRate);
        if (way == QLatin1String("press Add Item")) {
            auto* add = window->findChild<QPushButton*>(QStringLiteral("cmdSelectProduct"));
            addItemsInPicker(window, [add] { press(add); });
        } else if (way == QLatin1String("click another window")) {
            m_pointer.click(elsewhere->mapToGlobal(QPoint(20, 20)));
            QTRY_COMPARE(QApplication::activeWindow(), elsewhere.data());
        } else if (way.startsWith(QLatin1String("other application"))) {
            OtherApplicationWindow other;
            QVERIFY(other.isValid());
            other.activate();
            QTRY_VERIFY(!QApplication::activeWindow());
            QCOMPARE(subtotal->text(), QString::number(before, 'f', 2));
            if (way.endsWith(QLatin1String("another window"))) {
                m_pointer.click(elsewhere->mapToGlobal(QPoint(20, 20)));
                QTRY_COMPARE(QApplication::activeWindow(), elsewhere.data());
            } else {
                m_pointer.click(window->findChild<QWidget*>(QStringLiteral("lblSubTotal")));
                QTRY_VERIFY(HasTheKeys(window));
                QTRY_COMPARE(focusedControl(), rate);
                QCOMPARE(rate->text(), QStringLiteral("12.5"));
                QCOMPARE(subtotal->text(), QString::number(before, 'f', 2));
                keys.tap(QStringLiteral("Return"));
            }
        } else if (way == QLatin1String("press Delete Item")) {
            press(window->findChild<QPushButton*>(QStringLiteral("cmdDeleteProduct")));
        }
        const double expected = lineAmount(kAlphaPrice, 2, alphaRate) +
                                (betaKept ? lineAmount(kBetaPrice, 1, betaRate) : 0);
        QTRY_COMPARE(subtotal->text(), QString::number(expected, 'f', 2));

        if (window != QApplication::activeWindow()) {
            m_pointer.click(window->findChild<QWidget*>(QStringLiteral("lblSubTotal")));
            QTRY_VERIFY(HasTheKeys(window));
        }
        QCOMPARE(answers.texts, QStringList());
        const QString key = window->property("msQuotationInternalUniqueID").toString();
        const QString shown = subtotal->text();
        keys.tap(QStringLiteral("alt+c"));
        QTRY_VERIFY(!window || !window->isVisible());
        QCOMPARE(queryText("SELECT SubTotal FROM tblQuotation WHERE QuotationInternalUniqueID = ?",
                           {key.toLongLong()})
                     .toDouble(),
                 shown.toDouble());
        QCOMPARE(queryText("SELECT GROUP_CONCAT(DiscountRate, '/') FROM (SELECT DiscountRate FROM "
                           "tblQuotationProduct WHERE QuotationInternalUniqueID = ? ORDER BY "
                           "ProductID)",
                           {key.toLongLong()}),
                 betaKept ? QStringLiteral("%1/%2").arg(alphaRate).arg(betaRate)
                          : QString::number(alphaRate));
    }

    // A box on a tab page, left by a click on another page's tab: the refusal brings its page
    // back with the cursor in the box.
    void refusalBringsBackTheTabPage()
    {
        QTabWidget pages;
        auto* first = new QWidget;
        auto* box = new QLineEdit(first);
        (new QVBoxLayout(first))->addWidget(box);
        auto* second = new QWidget;
        auto* other = new QLineEdit(second);
        (new QVBoxLayout(second))->addWidget(other);
        pages.addTab(first, QStringLiteral("First"));
        pages.addTab(second, QStringLiteral("Second"));
        QStringList checked;
        WatchTypedEntry(box, &pages, [box, &checked](EntryEnd) {
            checked << box->text();
            box->setText(QStringLiteral("0"));
            return false;
        });
        pages.show();
        QTRY_VERIFY(HasTheKeys(&pages));
        enter(box);
        keys.type(QStringLiteral("x"));
        QTRY_COMPARE(box->text(), QStringLiteral("x"));
        QTabBar* tabs = pages.tabBar();
        m_pointer.click(tabs->mapToGlobal(tabs->tabRect(1).center()));
        QTRY_COMPARE(checked, QStringList{QStringLiteral("x")});
        QTRY_COMPARE(pages.currentWidget(), first);
        QTRY_COMPARE(QApplication::focusWidget(), box);
        QCOMPARE(box->selectedText(), QStringLiteral("0"));
        keys.type(QStringLiteral("7"));
        QTRY_COMPARE(box->text(), QStringLiteral("7"));
        QCOMPARE(other->text(), QString());
    }

private:
    // A new record window of the program, up and active.
    QWidget* open(const QString& command)
    {
        OpenNewRecordWindow(command);
        const QString kind = command.mid(4);
        const QString name = kind == QLatin1String("invoice")     ? "frmInvoiceEntryModifier"
                             : kind == QLatin1String("quotation") ? "frmQuotationEntryModifier"
                                                                  : "frmCustomerEntryModifier";
        QWidget* window = WindowRegistry::windowsNamed(name).value(0);
        if (!window)
            return nullptr;
        window->activateWindow();
        return activeWindowNamed(name);
    }

    // The mode that shows the rate box, as chosen from the opened list.
    void chooseCollectiveRate(QWidget* window)
    {
        auto* mode = window->findChild<QComboBox*>(QStringLiteral("cboProductDiscountMode"));
        mode->setCurrentIndex(mode->findText(kCollective));
        emit mode->activated(mode->currentIndex());
        QVERIFY(window->findChild<QLineEdit*>(QStringLiteral("txtProductUniversalDiscountRate"))
                    ->isVisible());
    }

    // The box clicked, and its text selected with the keys, for what is typed to replace it.
    void enter(QWidget* control)
    {
        m_pointer.click(control);
        QTRY_COMPARE(focusedControl(), control);
        keys.tap(QStringLiteral("ctrl+a"));
        QTRY_COMPARE(lineEditOf(control)->selectedText(), shownText(control));
    }

    // A button pressed as a screen reader presses it: the focus stays where it is.
    static void press(QPushButton* button)
    {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
        QVERIFY(accessible && accessible->actionInterface());
        accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }

    // Alpha widget x2 and Beta gadget x1 added with the keys in the product picker that
    // `opening` opens, and the picker closed. The picker waits for the user in a loop of its
    // own: the keys are typed from there.
    void addItemsInPicker(QWidget* editor, const std::function<void()>& opening)
    {
        auto* lines = editor->findChild<QTableView*>();
        bool added = false;
        const WhenActive inPicker(QStringLiteral("frmQuotationProductSelectionList"), [&] {
            added = true;
            for (const auto& [name, quantity] : {std::pair{"Alpha", "2"}, std::pair{"Beta", "1"}}) {
                keys.type(QString::fromLatin1(name));
                keys.tap(QStringLiteral("Return alt+q"));
                keys.type(QString::fromLatin1(quantity));
                const int before = lines->model()->rowCount();
                keys.tap(QStringLiteral("alt+a"));
                added = added &&
                        QTest::qWaitFor([&] { return lines->model()->rowCount() == before + 1; });
            }
            keys.tap(QStringLiteral("alt+o"));
        });
        opening();
        QTRY_VERIFY(inPicker.done);
        QVERIFY(added);
        QTRY_VERIFY(HasTheKeys(editor));
    }

    // The key of the row saved last in a table.
    static QString lastKey(const QString& table)
    {
        const QString keyColumn = table.mid(3) + QStringLiteral("InternalUniqueID");
        return queryText(QStringLiteral("SELECT MAX(%1) FROM %2").arg(keyColumn, table));
    }

    XMouse m_pointer;
};

ZAP_TEST_MAIN(tst_TypedEntries)
#include "tst_TypedEntries.moc"
