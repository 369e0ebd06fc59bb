#include "AccessibleInterfaces.h"
#include "KeyHandling.h"
#include "LayoutControl.h"
#include "LayoutEditorFixture.h"
#include "ProgramTestMain.h"
#include "SpokenWords.h"
#include "frmLayoutEditorHelp.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QSet>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

const QString kDate = QStringLiteral("lblOrderDate");
const QString kMethod = QStringLiteral("lblPaymentMethod");

void press(QKeyCombination key)
{
    QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
}

// The commands of both tool bars, by their text.
QSet<QString> toolBarCommands(frmLayoutEditor* editor)
{
    QSet<QString> commands;
    for (const char* bar : {"ctbToolBar", "ctbCoordinateToolBar"}) {
        for (QAction* action : editor->findChild<QToolBar*>(QLatin1String(bar))->actions()) {
            if (!action->isSeparator() && !action->text().isEmpty() &&
                !action->objectName().isEmpty())
                commands << action->text();
        }
    }
    return commands;
}

// Place, size, text and visibility of every object on the canvas.
QStringList canvasState(frmLayoutEditor* editor)
{
    QStringList state;
    for (const CanvasElement& e : editor->canvas().elements())
        state << QStringLiteral("%1 %2,%3 %4x%5 %6 %7")
                     .arg(e.tag)
                     .arg(e.x)
                     .arg(e.y)
                     .arg(e.width)
                     .arg(e.height)
                     .arg(e.text)
                     .arg(e.visible);
    return state;
}

QString spoken(QWidget* control, QAccessible::Text text)
{
    return QAccessible::queryAccessibleInterface(control)->text(text);
}

} // namespace

// The layout editor driven by the keyboard alone: every tool-bar command is
// reached by Tab, the ones with a standard key answer to it, and a key that
// means something in a box stays in the box.
class tst_LayoutEditorKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        InstallAccessibleInterfaces();
        InstallKeyHandling();
    }
    void init()
    {
        m_fixture = std::make_unique<LayoutEditorFixture>();
        QVERIFY2(m_fixture->ready, qPrintable(m_fixture->db.error()));
    }
    void cleanup() { m_fixture.reset(); }

    // At the width of a 1024-pixel screen both bars show whole, and Tab
    // goes through every command.
    void tabReachesEveryCommand()
    {
        frmLayoutEditor* editor = LayoutEditorFixture::open();
        editor->resize(1024 - 16, editor->height());
        QVERIFY(QTest::qWaitForWindowActive(editor));
        clickObject(editor, kDate);
        const bool bold = editor->canvas().element(kDate)->bold;
        QWidget* start = QApplication::focusWidget();
        QVERIFY(start);
        QSet<QString> reached;
        for (int i = 0; i < 200; ++i) {
            press(Qt::Key_Tab);
            auto* button = qobject_cast<QToolButton*>(QApplication::focusWidget());
            if (button && button->defaultAction()) {
                QVERIFY2(button->isVisible(), qPrintable(button->text()));
                reached << button->defaultAction()->text();
                // Space on a button runs its command.
                if (button->defaultAction()->text() == QLatin1String("Bold")) {
                    press(Qt::Key_Space);
                    QCOMPARE(editor->canvas().element(kDate)->bold, !bold);
                }
            }
            if (QApplication::focusWidget() == start)
                break;
        }
        QCOMPARE(QApplication::focusWidget(), start);
        QCOMPARE(reached, toolBarCommands(editor));
    }

    // A window too narrow for a bar: Tab reaches the bar's extension button,
    // whose menu holds the commands the bar cannot show.
    void aNarrowWindowKeepsEveryCommandWithinReach()
    {
        frmLayoutEditor* editor = LayoutEditorFixture::open();
        editor->resize(600, editor->height());
        QVERIFY(QTest::qWaitForWindowActive(editor));
        QSet<QString> reached;
        for (int i = 0; i < 200 && reached != toolBarCommands(editor); ++i) {
            press(Qt::Key_Tab);
            auto* button = qobject_cast<QToolButton*>(QApplication::focusWidget());
            if (!button || !qobject_cast<QToolBar*>(button->parentWidget()))
                continue;
            if (button->defaultAction()) {
                reached << button->defaultAction()->text();
            } else {
                QCOMPARE(button->accessibleName(), QStringLiteral("More commands"));
                QVERIFY(button->menu());
                for (QAction* action : button->menu()->actions()) {
                    if (!action->isSeparator())
                        reached << action->text();
                }
            }
        }
        QCOMPARE(reached, toolBarCommands(editor));
    }

    void standardKeysRunTheirCommands()
    {
        frmLayoutEditor* editor = LayoutEditorFixture::open();
        QVERIFY(QTest::qWaitForWindowActive(editor));
        clickObject(editor, kDate);
        const CanvasElement before = *editor->canvas().element(kDate);
        press(Qt::ControlModifier | Qt::Key_B);
        press(Qt::ControlModifier | Qt::Key_I);
        press(Qt::ControlModifier | Qt::Key_U);
        const CanvasElement* date = editor->canvas().element(kDate);
        QCOMPARE(date->bold, !before.bold);
        QCOMPARE(date->italic, !before.italic);
        QCOMPARE(date->underline, !before.underline);
        QVERIFY(command(editor, QStringLiteral("Bold"))->isChecked() == date->bold);

        // F1 shows the help.
        QString help;
        QTimer::singleShot(0, this, [&help] {
            if (auto* window =
                    qobject_cast<frmLayoutEditorHelp*>(QApplication::activeModalWidget())) {
                help = window->windowTitle();
                window->reject();
            }
        });
        press(Qt::Key_F1);
        QCOMPARE(help, QStringLiteral("Layout Editor Help"));

        editor->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(editor));
        clickObject(editor, QStringLiteral("txtPrintDate"));
        press(Qt::Key_Delete);
        QVERIFY(!editor->canvas().element(QStringLiteral("txtPrintDate"))->visible);
        QCOMPARE(editor->findChild<QComboBox*>("cboControlName")
                     ->findText(QStringLiteral("Data Field - Print Date")),
                 -1);

        // Ctrl+S saves: the settings database holds what the canvas shows.
        press(Qt::ControlModifier | Qt::Key_S);
        QVERIFY2(m_fixture->messages.log.isEmpty(),
                 qPrintable(m_fixture->messages.messageTexts().join('\n')));
        const auto stored = storedLayout(kDefault);
        QVERIFY(stored);
        QVERIFY(!stored->colLayoutControls.item(QStringLiteral("txtPrintDate"))->Visible);
        const auto storedDate = stored->colLayoutControls.control(kDate);
        QCOMPARE(storedDate->FontBold, date->bold);
        QCOMPARE(storedDate->FontItalic, date->italic);
        QCOMPARE(storedDate->FontUnderline, date->underline);
    }

    // Typing in a box: Delete takes a character, not the object, and Ctrl+S
    // saves the layout under the name being typed.
    void aKeyThatEditsABoxStaysInTheBox()
    {
        frmLayoutEditor* editor = LayoutEditorFixture::open();
        QVERIFY(QTest::qWaitForWindowActive(editor));
        clickObject(editor, kDate);
        auto* x = editor->findChild<QLineEdit*>("txtXCo");
        const QString shown = x->text();
        x->setFocus();
        x->setCursorPosition(0);
        press(Qt::Key_Delete);
        QCOMPARE(x->text(), shown.mid(1));
        QVERIFY(editor->canvas().element(kDate)->visible);

        auto* name = editor->findChild<QLineEdit*>("textLayoutName");
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("By Keyboard"));
        m_fixture->messages.yesNoAnswers << true; // save as a new layout
        press(Qt::ControlModifier | Qt::Key_S);
        QCOMPARE(m_fixture->messages.log.size(), 1);
        QCOMPARE(name->text(), QStringLiteral("By Keyboard"));
        QVERIFY(storedLayout(QStringLiteral("By Keyboard")));
        QCOMPARE(editor->msPrintLayoutName, QStringLiteral("By Keyboard"));
    }

    // Down, Up and typed letters in the object list choose an object and show
    // it selected, heard as the list's value, while the focus stays in the
    // list and no object moves or changes; Enter goes to the chosen object,
    // whose band then takes the arrow keys.
    void theObjectListChoosesUntilEnterGoesToTheObject()
    {
        frmLayoutEditor* editor = LayoutEditorFixture::open();
        QVERIFY(QTest::qWaitForWindowActive(editor));
        auto* list = editor->findChild<QComboBox*>("cboControlName");
        clickObject(editor, kDate);
        const QStringList before = canvasState(editor);
        press(Qt::AltModifier | Qt::Key_O);
        QCOMPARE(QApplication::focusWidget(), list);
        const int start = list->currentIndex();
        const auto chosen = [&](int offset) {
            QCOMPARE(QApplication::focusWidget(), list);
            QCOMPARE(list->currentIndex(), start + offset);
            QCOMPARE(spoken(list, QAccessible::Value), list->currentText());
            QCOMPARE(editor->canvas().selected(),
                     GetLayoutObjectNameFromDisplayName(list->currentText()));
            QCOMPARE(canvasState(editor), before);
        };
        press(Qt::Key_Down);
        chosen(1);
        press(Qt::Key_Down);
        chosen(2);
        press(Qt::Key_Up);
        chosen(1);

        QTest::keyClicks(list, QStringLiteral("Label - Payment M"));
        QVERIFY(!list->view()->isVisible());
        QCOMPARE(list->currentText(), QStringLiteral("Label - Payment Method"));
        QCOMPARE(editor->canvas().selected(), kMethod);
        QCOMPARE(QApplication::focusWidget(), list);
        QCOMPARE(canvasState(editor), before);

        const CanvasElement method = *editor->canvas().element(kMethod);
        press(Qt::Key_Return);
        LayoutBandWidget* band = bandOf(editor, method.band);
        QCOMPARE(QApplication::focusWidget(), band);
        QCOMPARE(spoken(band, QAccessible::Description),
                 QStringLiteral("Label - Payment Method selected, X %1, Y %2")
                     .arg(method.x)
                     .arg(method.y));
        press(Qt::Key_Down);
        QCOMPARE(editor->canvas().element(kMethod)->y, method.y + 60);
        QCOMPARE(spoken(band, QAccessible::Description),
                 QStringLiteral("Label - Payment Method selected, X %1, Y %2")
                     .arg(method.x)
                     .arg(method.y + 60));
    }

    // Ctrl+A on a label, or in its text once typing has begun, takes the
    // whole text, so that what is typed next replaces it, and Ctrl+S saves it.
    void ctrlASelectsTheWholeText_data()
    {
        QTest::addColumn<QString>("typedFirst");
        QTest::newRow("on the object") << QString();
        QTest::newRow("while typing") << QStringLiteral("X");
    }
    void ctrlASelectsTheWholeText()
    {
        QFETCH(QString, typedFirst);
        frmLayoutEditor* editor = LayoutEditorFixture::open();
        QVERIFY(QTest::qWaitForWindowActive(editor));
        clickObject(editor, kMethod);
        if (!typedFirst.isEmpty())
            QTest::keyClicks(QApplication::focusWidget(), typedFirst);
        press(Qt::ControlModifier | Qt::Key_A);
        auto* text = editor->findChild<QLineEdit*>("txtObjectText");
        QCOMPARE(QApplication::focusWidget(), text);
        QTest::keyClicks(text, QStringLiteral("Paid By:"));
        press(Qt::ControlModifier | Qt::Key_S);
        QCOMPARE(editor->canvas().element(kMethod)->text, QStringLiteral("Paid By:"));
        QVERIFY(m_fixture->messages.log.isEmpty());
        QCOMPARE(storedLayout(kDefault)->colLayoutControls.control(kMethod)->PrintOutName,
                 QStringLiteral("Paid By:"));
    }

    // Esc takes back the caption being typed, whether typed on the object or
    // after Ctrl+A, and never closes the editor with its changes unsaved.
    void escTakesBackTheCaptionBeingTyped()
    {
        QFETCH(QString, typedFirst);
        frmLayoutEditor* editor = LayoutEditorFixture::open();
        QVERIFY(QTest::qWaitForWindowActive(editor));
        const QString caption = editor->canvas().element(kMethod)->text;
        clickObject(editor, kDate);
        press(Qt::Key_Right);
        const QStringList moved = canvasState(editor);
        clickObject(editor, kMethod);
        if (typedFirst.isEmpty())
            press(Qt::ControlModifier | Qt::Key_A);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Paid By:"));
        auto* text = editor->findChild<QLineEdit*>("txtObjectText");
        QCOMPARE(QApplication::focusWidget(), text);

        press(Qt::Key_Escape);
        QVERIFY(editor->isVisible());
        QVERIFY(!text->isVisible());
        QCOMPARE(editor->canvas().element(kMethod)->text, caption);
        QCOMPARE(canvasState(editor), moved);
        press(Qt::Key_Escape);
        QVERIFY(editor->isVisible());
        QCOMPARE(canvasState(editor), moved);
        QVERIFY(m_fixture->messages.log.isEmpty());
    }
    void escTakesBackTheCaptionBeingTyped_data() { ctrlASelectsTheWholeText_data(); }

    // A band's buttons follow the band in the Tab order, are pressed by
    // Space or Enter and are named with the band; the toggle is down, and
    // heard so, while the band is open.
    void bandButtonsAnswerTheKeyboard()
    {
        frmLayoutEditor* editor = LayoutEditorFixture::open();
        QVERIFY(QTest::qWaitForWindowActive(editor));
        const auto pressNext = [](const QString& name, Qt::Key key) {
            press(Qt::Key_Tab);
            QWidget* button = QApplication::focusWidget();
            QCOMPARE(spoken(button, QAccessible::Name), name);
            press(key);
            QCOMPARE(QApplication::focusWidget(), button);
        };
        const auto toggleDown = [] {
            return QAccessible::queryAccessibleInterface(QApplication::focusWidget())
                ->state()
                .checked;
        };
        const int height = editor->canvas().band(2).openHeight;
        bandOf(editor, 2)->setFocus(Qt::TabFocusReason);
        pressNext(QStringLiteral("Show Summary band"), Qt::Key_Space);
        QVERIFY(!editor->canvas().band(2).open);
        QVERIFY(!toggleDown());
        press(Qt::Key_Return);
        QVERIFY(editor->canvas().band(2).open);
        QVERIFY(toggleDown());
        pressNext(QStringLiteral("Make Summary band one step higher"), Qt::Key_Return);
        QCOMPARE(editor->canvas().band(2).openHeight, 60 * ((height + 60) / 60));
        pressNext(QStringLiteral("Make Summary band one step lower"), Qt::Key_Space);
        QCOMPARE(editor->canvas().band(2).openHeight, 60 * ((height + 60) / 60) - 60);
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), bandOf(editor, 3));
    }

    // Each arrow key on the selected object is heard with its new X or Y,
    // also where the band's margin holds it.
    void arrowMovesAreHeard()
    {
        frmLayoutEditor* editor = LayoutEditorFixture::open();
        QVERIFY(QTest::qWaitForWindowActive(editor));
        const QString logo = QStringLiteral("picCompanyLogo");
        clickObject(editor, logo);
        LayoutBandWidget* band = bandOf(editor, 0);
        QCOMPARE(QApplication::focusWidget(), band);
        QCOMPARE(editor->canvas().element(logo)->x, 600);
        QCOMPARE(editor->canvas().element(logo)->y, 480);
        QVERIFY(heardText(band).isEmpty());
        const std::pair<Qt::Key, const char*> moves[] = {
            {Qt::Key_Left, "X 540"}, {Qt::Key_Left, "X 480"},  {Qt::Key_Left, "X 420"},
            {Qt::Key_Left, "X 360"}, {Qt::Key_Left, "X 300"},  {Qt::Key_Left, "X 240"},
            {Qt::Key_Left, "X 240"}, {Qt::Key_Right, "X 300"}, {Qt::Key_Up, "Y 420"},
            {Qt::Key_Up, "Y 360"},   {Qt::Key_Up, "Y 300"},    {Qt::Key_Up, "Y 240"},
            {Qt::Key_Up, "Y 240"},   {Qt::Key_Down, "Y 300"}};
        for (const auto& [key, said] : moves) {
            press(key);
            QCOMPARE(heardText(band), QLatin1String(said));
        }
        QCOMPARE(editor->canvas().element(logo)->x, 300);
        QCOMPARE(editor->canvas().element(logo)->y, 300);
    }

    // Each press of a band's extend or retract button is heard with the
    // band's new height, down to 0, where it stays.
    void bandHeightChangesAreHeard()
    {
        frmLayoutEditor* editor = LayoutEditorFixture::open();
        QVERIFY(QTest::qWaitForWindowActive(editor));
        const int height = editor->canvas().band(1).openHeight;
        QVERIFY(height > 0 && height % 60 == 0);
        bandOf(editor, 1)->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Tab);
        press(Qt::Key_Tab);
        QWidget* extend = QApplication::focusWidget();
        QCOMPARE(spoken(extend, QAccessible::Name),
                 QStringLiteral("Make Details band one step higher"));
        press(Qt::Key_Return);
        QCOMPARE(heardText(extend), QStringLiteral("Height %1").arg(height + 60));
        press(Qt::Key_Tab);
        QWidget* retract = QApplication::focusWidget();
        QCOMPARE(spoken(retract, QAccessible::Name),
                 QStringLiteral("Make Details band one step lower"));
        for (int expected = height; expected >= -60; expected -= 60) {
            press(Qt::Key_Space);
            QCOMPARE(heardText(retract), QStringLiteral("Height %1").arg(std::max(expected, 0)));
            QCOMPARE(editor->canvas().band(1).openHeight, std::max(expected, 0));
        }
    }

    // The help fits the screen, every note has the lines it needs, and Tab
    // goes from one note to the next, from the first to the last, then Close.
    void helpShowsEveryNoteWhole()
    {
        frmLayoutEditor* editor = LayoutEditorFixture::open();
        QVERIFY(QTest::qWaitForWindowActive(editor));
        frmLayoutEditorHelp help(editor);
        help.show();
        QApplication::setActiveWindow(&help);
        QVERIFY(QTest::qWaitForWindowActive(&help));
        QVERIFY(help.screen()->availableGeometry().contains(help.frameGeometry()));
        const QList<QLabel*> notes = help.findChildren<QLabel*>();
        QCOMPARE(notes.size(), 7);
        for (QLabel* note : notes) {
            QVERIFY2(note->height() >= note->heightForWidth(note->width()),
                     qPrintable(note->text()));
            QCOMPARE(QApplication::focusWidget(), note);
            press(Qt::Key_Tab);
        }
        QWidget* page = help.findChild<QScrollArea*>()->widget();
        QVERIFY(page->height() >= page->heightForWidth(page->width()));
        QCOMPARE(QApplication::focusWidget(), help.findChild<QWidget*>("cmdClose"));
    }

private:
    std::unique_ptr<LayoutEditorFixture> m_fixture;
};

ZAP_TEST_MAIN(tst_LayoutEditorKeys)
#include "tst_LayoutEditorKeys.moc"
