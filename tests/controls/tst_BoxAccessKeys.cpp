#include "AccessLetters.h"
#include "ChoiceBoxes.h"
#include "DateBoxes.h"
#include "KeyHandling.h"
#include "ProgramTestMain.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A box of each kind holding the text.
QWidget* makeBox(const QString& kind, const QString& text)
{
    if (kind == QLatin1String("date")) {
        auto* date = new DateBox;
        date->setToday(QDate(2025, 6, 15));
        date->setDate(QDate::fromString(text, QStringLiteral("M/d/yyyy")));
        return date;
    }
    if (kind == QLatin1String("number")) {
        auto* number = new QSpinBox;
        number->setRange(0, 999);
        number->setValue(text.toInt());
        return number;
    }
    if (kind == QLatin1String("choice") || kind == QLatin1String("drop-down")) {
        QComboBox* choice =
            kind == QLatin1String("choice") ? NewEditableChoiceBox() : new QComboBox;
        choice->addItems({QStringLiteral("30"), QStringLiteral("45"), QStringLiteral("Zero"),
                          QStringLiteral("60")});
        choice->setCurrentText(text);
        return choice;
    }
    if (kind == QLatin1String("multi-line"))
        return new QPlainTextEdit(text);
    return new QLineEdit(text);
}

QString textOf(const QWidget* box)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(box))
        return line->text();
    if (const auto* number = qobject_cast<const QSpinBox*>(box))
        return number->text();
    if (const auto* choice = qobject_cast<const QComboBox*>(box))
        return choice->currentText();
    return qobject_cast<const QPlainTextEdit*>(box)->toPlainText();
}

bool holdsFocus(const QWidget* box)
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == box || box->isAncestorOf(focus));
}

// Shows the window active with the focus in the box, as after a click there.
bool showWithFocusIn(QWidget* window, QWidget* box)
{
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return false;
    box->setFocus(Qt::MouseFocusReason);
    return QTest::qWaitFor([box] { return holdsFocus(box); });
}

// A window whose first page holds the box, labelled "&Box", with a button "&Apply" and a
// disabled button "&Keep"; its second page, not shown, a box labelled "&Quotation ID";
// above them the menu "&File".
struct KeyWindow
{
    QMainWindow window;
    QMenu* file = nullptr;
    QTabWidget* pages = nullptr;
    QWidget* box = nullptr;
    QPushButton* apply = nullptr;

    KeyWindow(const QString& kind, const QString& text)
    {
        file = window.menuBar()->addMenu(QStringLiteral("&File"));
        file->addAction(QStringLiteral("&Close"));
        pages = new QTabWidget;
        window.setCentralWidget(pages);

        auto* details = new QWidget;
        auto* layout = new QVBoxLayout(details);
        auto* label = new QLabel(QStringLiteral("&Box"));
        box = makeBox(kind, text);
        label->setBuddy(box);
        apply = new QPushButton(QStringLiteral("&Apply"));
        auto* keep = new QPushButton(QStringLiteral("&Keep"));
        keep->setEnabled(false);
        layout->addWidget(label);
        layout->addWidget(box);
        layout->addWidget(apply);
        layout->addWidget(keep);
        pages->addTab(details, QStringLiteral("&Details"));

        auto* other = new QWidget;
        auto* otherLayout = new QVBoxLayout(other);
        auto* quotationLabel = new QLabel(QStringLiteral("&Quotation ID"));
        auto* quotation = new QLineEdit;
        quotationLabel->setBuddy(quotation);
        otherLayout->addWidget(quotationLabel);
        otherLayout->addWidget(quotation);
        pages->addTab(other, QStringLiteral("&Other"));
    }
};

} // namespace

class TestBoxAccessKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { InstallKeyHandling(); }

    // A label's access key selects its box's text, so that what is typed then replaces
    // it, whether the key moves the focus to the box or the box has it already with the
    // caret in its text. A multi-line box keeps its caret either way.
    void aLabelsKeySelectsItsBoxText_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("focused");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        for (const bool focused : {true, false}) {
            const QByteArray from = focused ? " in the box" : " from another box";
            QTest::newRow("text" + from) << "text" << focused << "Harbour Lane"
                                         << "Quay Street"
                                         << "Quay Street";
            QTest::newRow("number" + from) << "number" << focused << "45"
                                           << "50"
                                           << "50";
            QTest::newRow("date" + from) << "date" << focused << "6/15/2025"
                                         << "7/1/25"
                                         << "7/1/25";
            QTest::newRow("choice" + from) << "choice" << focused << "45"
                                           << "50"
                                           << "50";
            QTest::newRow("multi-line" + from) << "multi-line" << focused << "Thanks"
                                               << " a lot"
                                               << "Thanks a lot";
        }
    }
    void aLabelsKeySelectsItsBoxText()
    {
        QFETCH(QString, kind);
        QFETCH(bool, focused);
        QFETCH(QString, text);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* label = new QLabel(QStringLiteral("&Box"));
        QWidget* box = makeBox(kind, text);
        auto* other = new QLineEdit;
        label->setBuddy(box);
        layout->addWidget(label);
        layout->addWidget(box);
        layout->addWidget(other);
        // The caret at the end of the text, as after typing there.
        QVERIFY(showWithFocusIn(&window, box));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        if (!focused) {
            other->setFocus(Qt::MouseFocusReason);
            QTRY_VERIFY(other->hasFocus());
        }
        QTest::keyClick(&window, Qt::Key_B, Qt::AltModifier);
        QTRY_VERIFY(box->hasFocus());
        QTest::keyClicks(QApplication::focusWidget(), typed);
        QCOMPARE(textOf(box), after);
    }

    // Alt with a letter that no shown, enabled control of the window takes is a command
    // that nothing took: it types nothing into any box, nor chooses an entry of a
    // drop-down list, whether no control has the letter, a disabled button has it, or a
    // label on a page not shown (nor does Alt with a digit). A letter that a control
    // takes does what it does, and AltGr still types its characters, as Qt's xcb gives
    // them (no Alt) and as Windows gives them (Ctrl+Alt).
    void altWithALetterNothingTakesTypesNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("takesAnyText");
        QTest::newRow("text") << "text"
                              << "PO-7788" << true;
        QTest::newRow("number") << "number"
                                << "45" << false;
        QTest::newRow("date") << "date"
                              << "6/15/2025" << true;
        QTest::newRow("choice") << "choice"
                                << "45" << true;
        QTest::newRow("drop-down") << "drop-down"
                                   << "45" << false;
        QTest::newRow("multi-line") << "multi-line"
                                    << "Thanks" << true;
    }
    void altWithALetterNothingTakesTypesNothing()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(bool, takesAnyText);
        KeyWindow w(kind, text);
        QSignalSpy applied(w.apply, &QPushButton::clicked);
        QVERIFY(showWithFocusIn(&w.window, w.box));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        const QString before = textOf(w.box);

        // No control has Z or 5, Q is a label's on the page not shown, K a disabled button's.
        const QKeyCombination untaken[] = {
            Qt::AltModifier | Qt::Key_Z,
            Qt::AltModifier | Qt::Key_5,
            Qt::AltModifier | Qt::Key_Q,
            Qt::AltModifier | Qt::Key_K,
            Qt::AltModifier | Qt::ShiftModifier | Qt::Key_Z,
            Qt::MetaModifier | Qt::Key_Z,
        };
        for (const QKeyCombination key : untaken) {
            const QByteArray what = QKeySequence(key).toString().toLatin1();
            QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
            QVERIFY2(textOf(w.box) == before, what);
            QVERIFY2(holdsFocus(w.box), what);
            QCOMPARE(w.pages->currentIndex(), 0);
        }
        QCOMPARE(applied.count(), 0);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
        QTRY_COMPARE(applied.count(), 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
        QTRY_COMPARE(QApplication::activePopupWidget(), w.file);
        QTest::keyClick(w.file, Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        // Esc in the menu leaves its title chosen on the menu bar; a second Esc the bar.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(holdsFocus(w.box));
        QCOMPARE(textOf(w.box), before);

        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_At,
                            QStringLiteral("@"), Qt::GroupSwitchModifier);
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_E,
                            QStringLiteral("\u20AC"), Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(textOf(w.box), takesAnyText ? before + QStringLiteral("@\u20AC") : before);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
        QCOMPARE(w.pages->currentIndex(), 1);
    }

    // The menu bar, reached by Alt alone or by a menu's key and left with Esc, gives the
    // focus back to a box with its text selected as it was: what is typed replaces it.
    void aSelectionOutlivesAVisitToTheMenuBar_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("byMenuKey");
        for (const bool byMenuKey : {false, true}) {
            const char* way = byMenuKey ? "Alt+F, Esc, Esc" : "Alt, Esc";
            QTest::addRow("text, %s", way) << "text"
                                           << "Type Invoice ID and press Enter" << byMenuKey;
            QTest::addRow("number, %s", way) << "number"
                                             << "45" << byMenuKey;
            QTest::addRow("date, %s", way) << "date"
                                           << "6/15/2025" << byMenuKey;
            QTest::addRow("choice, %s", way) << "choice"
                                             << "45" << byMenuKey;
        }
    }
    void aSelectionOutlivesAVisitToTheMenuBar()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(bool, byMenuKey);
        KeyWindow w(kind, text);
        QVERIFY(showWithFocusIn(&w.window, w.box));
        auto* line = qobject_cast<QLineEdit*>(w.box);
        if (!line)
            line = w.box->findChild<QLineEdit*>();
        QVERIFY(line);
        line->selectAll();
        const QString shown = line->text();

        if (byMenuKey) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
            QTRY_COMPARE(QApplication::activePopupWidget(), w.file);
            QTest::keyClick(w.file, Qt::Key_Escape);
            QTRY_VERIFY(!QApplication::activePopupWidget());
        } else {
            QTest::keyPress(QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier);
            QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Alt);
        }
        QTRY_COMPARE(QApplication::focusWidget(), w.window.menuBar());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(holdsFocus(w.box));
        QCOMPARE(line->selectedText(), shown);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_6);
        QCOMPARE(line->text(), QStringLiteral("6"));
    }

    // A command run while the menu bar has the focus (by its shortcut) that changes the
    // box's text leaves that text as the command left it: the selection of the text before
    // is not laid over it.
    void aCommandsTextKeepsItsOwnCaret()
    {
        KeyWindow w(QStringLiteral("text"), QStringLiteral("Type Invoice ID and press Enter"));
        auto* line = qobject_cast<QLineEdit*>(w.box);
        QAction* reset = w.file->addAction(QStringLiteral("&Reset"));
        reset->setShortcut(Qt::CTRL | Qt::Key_R);
        connect(reset, &QAction::triggered, line,
                [line] { line->setText(QStringLiteral("INV0007")); });
        QVERIFY(showWithFocusIn(&w.window, w.box));
        line->selectAll();

        QTest::keyPress(QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Alt);
        QTRY_COMPARE(QApplication::focusWidget(), w.window.menuBar());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(line->text(), QStringLiteral("INV0007"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(holdsFocus(w.box));
        QCOMPARE(line->selectedText(), QString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_8);
        QCOMPARE(line->text(), QStringLiteral("INV00078"));
    }

    // An open completion list hands its box the keys it does not use itself: Alt with a
    // letter is not among them.
    void anOpenCompletionListTypesNoAltLetter()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* box = new QLineEdit;
        auto* completer = new QCompleter(
            QStringList{QStringLiteral("Harbour Lane"), QStringLiteral("Harbour Road")}, box);
        box->setCompleter(completer);
        layout->addWidget(box);
        QVERIFY(showWithFocusIn(&window, box));
        QTest::keyClicks(box, QStringLiteral("Harb"));
        QTRY_VERIFY(completer->popup()->isVisible());

        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Z, Qt::AltModifier);
        QCOMPARE(box->text(), QStringLiteral("Harb"));
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_O);
        QCOMPARE(box->text(), QStringLiteral("Harbo"));
    }
};

ZAP_TEST_MAIN(TestBoxAccessKeys)
#include "tst_BoxAccessKeys.moc"
