#include "AccessibleInterfaces.h"
#include "ChoiceBoxes.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

namespace {

QAccessibleInterface* accessible(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

} // namespace

class tst_AccessibleComboBox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        InstallAccessibleInterfaces();
        QAccessible::setActive(true);
    }

    // A box that a label names on screen is named by the text it shows, or
    // by the label's caption while it shows nothing; the label comes through
    // the labelled-by relation. A box without one keeps the name it was
    // given; a group box around a box is no caption label. The shown text,
    // the placeholder while no entry is chosen, is also the box's text.
    void namedByItsTextWhereALabelNamesIt()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* caption = new QLabel(QStringLiteral("Payment &Method:"));
        auto* method = NewEditableChoiceBox();
        method->addItems({QStringLiteral("Cash"), QStringLiteral("Check")});
        method->setEditText(QString());
        caption->setBuddy(method);
        auto* frame = new QGroupBox(QStringLiteral("Sales Report Generation"));
        auto* period = new QComboBox(frame);
        period->addItems({QStringLiteral("for"), QStringLiteral("from")});
        period->setAccessibleName(QStringLiteral("Report period"));
        (new QVBoxLayout(frame))->addWidget(period);
        for (QWidget* w : {static_cast<QWidget*>(caption), static_cast<QWidget*>(method),
                           static_cast<QWidget*>(frame)})
            layout->addWidget(w);

        QCOMPARE(accessible(method)->text(QAccessible::Name), QStringLiteral("Payment Method:"));
        method->setEditText(QStringLiteral("Check"));
        QCOMPARE(accessible(method)->text(QAccessible::Name), QStringLiteral("Check"));
        const auto labels = accessible(method)->relations(QAccessible::Label);
        QVERIFY(!labels.isEmpty());
        QCOMPARE(labels.first().first->object(), caption);
        QCOMPARE(accessible(method)->textInterface()->text(0, -1), QStringLiteral("Check"));
        QVERIFY(accessible(method->lineEdit())->text(QAccessible::Name).isEmpty());

        QCOMPARE(accessible(period)->text(QAccessible::Name), QStringLiteral("Report period"));
        period->setPlaceholderText(QStringLiteral("Please select"));
        period->setCurrentIndex(-1);
        QCOMPARE(accessible(period)->text(QAccessible::Value), QStringLiteral("Please select"));
        period->setCurrentIndex(0);
        QAccessibleTextInterface* text = accessible(period)->textInterface();
        QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("for"));
        int start = -1;
        int end = -1;
        QCOMPARE(text->textAtOffset(1, QAccessible::WordBoundary, &start, &end),
                 QStringLiteral("for"));
    }

    // The box says that it opens, whether it is open, and whether its text
    // can be typed.
    void statesAsShown()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* fixed = new QComboBox;
        fixed->addItems({QStringLiteral("A4"), QStringLiteral("Letter")});
        auto* typed = NewEditableChoiceBox();
        layout->addWidget(fixed);
        layout->addWidget(typed);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QAccessible::State state = accessible(fixed)->state();
        QVERIFY(state.expandable);
        QVERIFY(!state.expanded);
        QVERIFY(!state.editable);
        QVERIFY(accessible(typed)->state().editable);
        fixed->showPopup();
        QTRY_VERIFY(accessible(fixed)->state().expanded);
        fixed->hidePopup();
        QTRY_VERIFY(!accessible(fixed)->state().expanded);
    }

    // While the box has the focus, the entry it shows is its selected text,
    // and Down makes the next entry that text: a screen reader says inserted
    // text that is selected. (The events that announce it need a screen
    // reader's bridge, which the offscreen platform has not.) An editable
    // box's field has the selection.
    void shownEntryIsSelectedWhileFocused()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* method = new QComboBox;
        method->addItems({QStringLiteral("Cash"), QStringLiteral("Check")});
        auto* terms = NewEditableChoiceBox();
        terms->addItems({QStringLiteral("30"), QStringLiteral("60")});
        layout->addWidget(method);
        layout->addWidget(terms);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        method->setFocus();
        QTRY_VERIFY(method->hasFocus());
        QTest::keyClick(method, Qt::Key_Down);

        QAccessibleTextInterface* text = accessible(method)->textInterface();
        int start = -1;
        int end = -1;
        QCOMPARE(text->selectionCount(), 1);
        text->selection(0, &start, &end);
        QCOMPARE(text->text(start, end), QStringLiteral("Check"));
        QCOMPARE(accessible(method)->text(QAccessible::Value), QStringLiteral("Check"));
        QCOMPARE(accessible(terms)->textInterface()->selectionCount(), 0);
        terms->setFocus();
        QTRY_VERIFY(terms->hasFocus());
        QCOMPARE(text->selectionCount(), 0);
    }

    // Up and Down on a closed box whose text can be typed choose the entry
    // before or after the one it shows, where the program put that text
    // without choosing its entry too; from a typed text that is no entry,
    // Down chooses the first entry and Up the last. Each choice is the
    // user's (activated).
    void upAndDownChooseFromTheShownText()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* currency = NewEditableChoiceBox();
        currency->addItems({QStringLiteral("AUD"), QStringLiteral("CAD"), QStringLiteral("EUR"),
                            QStringLiteral("USD")});
        layout->addWidget(currency);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        currency->setFocus();
        QTRY_VERIFY(currency->hasFocus());
        accessible(currency);
        QSignalSpy activated(currency, &QComboBox::textActivated);

        struct Step
        {
            const char* shown;
            bool typed;
            Qt::Key key;
            const char* chosen; // nullptr: nothing is chosen
        };
        const Step steps[] = {
            {"EUR", false, Qt::Key_Down, "USD"},   {"EUR", false, Qt::Key_Up, "CAD"},
            {"USD", false, Qt::Key_Down, nullptr}, {"AUD", false, Qt::Key_Up, nullptr},
            {"Yen", true, Qt::Key_Down, "AUD"},    {"Yen", true, Qt::Key_Up, "USD"},
        };
        QStringList wrong;
        for (const Step& step : steps) {
            const QString shown = QString::fromLatin1(step.shown);
            currency->setCurrentIndex(0);
            if (step.typed) {
                currency->lineEdit()->selectAll();
                QTest::keyClicks(currency, shown);
            } else {
                currency->setEditText(shown);
            }
            activated.clear();
            QTest::keyClick(currency, step.key);
            const QString expected = step.chosen ? QString::fromLatin1(step.chosen) : shown;
            const QString what = QStringLiteral("%1 %2").arg(
                shown, step.key == Qt::Key_Down ? QStringLiteral("Down") : QStringLiteral("Up"));
            if (currency->currentText() != expected)
                wrong << what + QStringLiteral(" shows ") + currency->currentText();
            if (activated.count() != (step.chosen ? 1 : 0))
                wrong << what + QStringLiteral(" activated %1 times").arg(activated.count());
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    // An entry chosen in an editable box's open list by Return is the box's
    // entry, what was typed replaced, and the box says it was activated once.
    void returnInTheListChoosesOnce()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* terms = NewEditableChoiceBox();
        terms->addItems({QStringLiteral("30"), QStringLiteral("60")});
        layout->addWidget(terms);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        accessible(terms);
        QSignalSpy activated(terms, &QComboBox::activated);
        QSignalSpy textActivated(terms, &QComboBox::textActivated);

        for (const int row : {1, 1}) {
            terms->setFocus();
            QTRY_VERIFY(terms->hasFocus());
            QTest::keyClicks(terms->lineEdit(), QStringLiteral("7"));
            terms->showPopup();
            QTRY_VERIFY(terms->view()->isVisible());
            terms->view()->setCurrentIndex(terms->model()->index(row, 0));
            QTest::keyClick(terms->view(), Qt::Key_Return);
            QTRY_VERIFY(!terms->view()->isVisible());
            QCOMPARE(terms->currentIndex(), row);
            QCOMPARE(terms->lineEdit()->text(), QStringLiteral("60"));
        }
        QCOMPARE(activated.count(), 2);
        QCOMPARE(activated.last().first().toInt(), 1);
        QCOMPARE(textActivated.last().first().toString(), QStringLiteral("60"));
    }

    // A typed text that is no entry opens the list with no entry chosen:
    // Return and Esc close it on the text typed, and nothing is chosen; the
    // arrow keys go on to the entries.
    void aTypedTextThatIsNoEntryOpensTheListOnNone()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* terms = NewEditableChoiceBox();
        terms->addItems({QStringLiteral("0"), QStringLiteral("30"), QStringLiteral("60")});
        layout->addWidget(terms);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QSignalSpy activated(terms, &QComboBox::activated);
        terms->setFocus();
        QTRY_VERIFY(terms->hasFocus());
        terms->lineEdit()->selectAll();
        QTest::keyClicks(terms->lineEdit(), QStringLiteral("45"));

        for (const Qt::Key closing : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            QTest::keyClick(terms->lineEdit(), Qt::Key_Down, Qt::AltModifier);
            QTRY_VERIFY(terms->view()->isVisible());
            QVERIFY(!terms->view()->currentIndex().isValid());
            QVERIFY(terms->view()->selectionModel()->selectedIndexes().isEmpty());
            QTest::keyClick(terms->view(), closing);
            QTRY_VERIFY(!terms->view()->isVisible());
            QCOMPARE(terms->currentText(), QStringLiteral("45"));
            QVERIFY(terms->lineEdit()->isModified());
        }
        QCOMPARE(activated.count(), 0);

        QTest::keyClick(terms->lineEdit(), Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(terms->view()->isVisible());
        QTest::keyClick(terms->view(), Qt::Key_Down);
        QTest::keyClick(terms->view(), Qt::Key_Return);
        QTRY_VERIFY(!terms->view()->isVisible());
        QCOMPARE(terms->currentText(), QStringLiteral("0"));
        QCOMPARE(activated.count(), 1);
    }

    // The list opens on the entry the box shows, also one the program put
    // there; an entry chosen in it is told from those Qt also reports as
    // activated: an entry stepped to with Down, or matched when the user
    // presses Return in the box, opens the list or leaves the box on a text
    // equal to another entry.
    void aChoiceFromTheListIsToldApart()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* terms = NewEditableChoiceBox();
        terms->addItems({QStringLiteral("0"), QStringLiteral("30"), QStringLiteral("60")});
        auto* next = new QLineEdit;
        layout->addWidget(terms);
        layout->addWidget(next);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        WatchListChoices(terms);
        QStringList activated;
        connect(terms, &QComboBox::activated, this, [&](int row) {
            activated << terms->itemText(row) +
                             (ChosenFromList(terms) ? QStringLiteral(" from the list") : QString());
        });
        const auto shownByTheProgram = [terms] {
            terms->setCurrentIndex(0);
            terms->setEditText(QStringLiteral("30"));
        };
        terms->setFocus();
        QTRY_VERIFY(terms->hasFocus());

        shownByTheProgram();
        QTest::keyClick(terms, Qt::Key_Return);
        shownByTheProgram();
        QTest::keyClick(terms, Qt::Key_Down);
        QCOMPARE(terms->currentText(), QStringLiteral("60"));
        shownByTheProgram();
        QTest::keyClick(terms, Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(terms->view()->isVisible());
        QCOMPARE(terms->view()->currentIndex().row(), 1);
        QTest::keyClick(terms->view(), Qt::Key_Return);
        QTRY_VERIFY(!terms->view()->isVisible());
        QVERIFY(activated.endsWith(QStringLiteral("30 from the list")));
        shownByTheProgram();
        next->setFocus();
        QTRY_VERIFY(next->hasFocus());
        QCOMPARE(activated.filter(QStringLiteral("from the list")),
                 QStringList{QStringLiteral("30 from the list")});
        QVERIFY(activated.contains(QStringLiteral("60")));
    }
};

QTEST_MAIN(tst_AccessibleComboBox)
#include "tst_AccessibleComboBox.moc"
