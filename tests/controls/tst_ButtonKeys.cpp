#include "KeyHandling.h"
#include "ProgramTestMain.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

// A window with a box holding "Ivan", selected to be typed over, and one button of the kind
// captioned "&Save".
struct ButtonWindow
{
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QLineEdit* box = new QLineEdit(QStringLiteral("Ivan"));
    QAbstractButton* button = nullptr;
    // What the box held when the button was clicked.
    QStringList seen;

    explicit ButtonWindow(const QString& kind)
    {
        auto* layout = new QVBoxLayout(window.get());
        layout->addWidget(box);
        const QString caption = QStringLiteral("&Save");
        if (kind == QLatin1String("tool bar")) {
            auto* bar = new QToolBar;
            QAction* action = bar->addAction(caption);
            action->setIconText(caption);
            button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
            layout->addWidget(bar);
        } else {
            if (kind == QLatin1String("push"))
                button = new QPushButton(caption);
            else if (kind == QLatin1String("check"))
                button = new QCheckBox(caption);
            else
                button = new QRadioButton(caption);
            layout->addWidget(button);
        }
        QObject::connect(button, &QAbstractButton::clicked, [this] { seen << box->text(); });
        window->show();
        window->activateWindow();
    }

    bool ready()
    {
        if (!QTest::qWaitForWindowActive(window.get()))
            return false;
        box->setFocus();
        box->selectAll();
        return box->hasFocus();
    }
};

} // namespace

class tst_ButtonKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { InstallKeyHandling(); }

    void accessKeyClicksAtOnce_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("takesFocus");
        QTest::newRow("push button") << "push" << false;
        QTest::newRow("tool-bar button") << "tool bar" << false;
        QTest::newRow("check box") << "check" << true;
        QTest::newRow("radio button") << "radio" << true;
    }
    // The click has come by the time the key has been handled, so that what is typed next
    // reaches the box after the command, not before it. A check box or radio button takes the
    // focus, as Qt gives it to them; a command button leaves the focus in the box.
    void accessKeyClicksAtOnce()
    {
        QFETCH(QString, kind);
        QFETCH(bool, takesFocus);
        ButtonWindow w(kind);
        QVERIFY(w.ready());
        QTest::keyClick(w.box, Qt::Key_S, Qt::AltModifier);
        QCOMPARE(w.seen, QStringList{QStringLiteral("Ivan")});
        QCOMPARE(w.button->isChecked(), w.button->isCheckable());
        QCOMPARE(w.button->hasFocus(), takesFocus);
        // Up again: no animated click is on its way to come a second time.
        QVERIFY(!w.button->isDown());
    }

    // A message box answers a button's letter typed alone at once, and only once.
    void messageBoxLetterAnswersAtOnce()
    {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Save"), QStringLiteral("Save?"),
                        QMessageBox::Yes | QMessageBox::No);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QSignalSpy answered(&box, &QMessageBox::buttonClicked);
        QTest::keyClick(&box, Qt::Key_N);
        QCOMPARE(answered.count(), 1);
        QCOMPARE(box.clickedButton(), box.button(QMessageBox::No));
        QVERIFY(!box.button(QMessageBox::No)->isDown());
    }

    // A letter that two buttons show moves the focus from one to the other and clicks
    // neither, as in Qt.
    void sharedLetterMovesTheFocus()
    {
        ButtonWindow w(QStringLiteral("push"));
        auto* other = new QPushButton(QStringLiteral("&Send"));
        w.window->layout()->addWidget(other);
        QSignalSpy otherClicks(other, &QAbstractButton::clicked);
        QVERIFY(w.ready());
        QTest::keyClick(w.box, Qt::Key_S, Qt::AltModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
        QVERIFY(w.button->hasFocus() || other->hasFocus());
        QVERIFY(!w.button->isDown() && !other->isDown());
        QVERIFY(w.seen.isEmpty());
        QCOMPARE(otherClicks.count(), 0);
    }

    void enterPressesTheDefaultButton_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("box in a group") << "box";
        QTest::newRow("check box") << "check";
        QTest::newRow("radio button") << "radio";
        QTest::newRow("closed choice box") << "choice";
        QTest::newRow("group with a check box") << "group";
    }
    // Enter in a dialog presses its default button from any control but a button, and leaves
    // the control as it was, whatever keys the desktop's theme presses buttons with.
    void enterPressesTheDefaultButton()
    {
        QFETCH(QString, control);
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        auto* group = new QGroupBox(QStringLiteral("Group"));
        auto* inGroup = new QVBoxLayout(group);
        auto* box = new QLineEdit;
        auto* check = new QCheckBox(QStringLiteral("Check"));
        auto* radio = new QRadioButton(QStringLiteral("Radio"));
        auto* choice = new QComboBox;
        choice->addItems({QStringLiteral("One"), QStringLiteral("Two")});
        for (QWidget* w : std::initializer_list<QWidget*>{box, check, radio, choice})
            inGroup->addWidget(w);
        auto* checkedGroup = new QGroupBox(QStringLiteral("Checked"));
        checkedGroup->setCheckable(true);
        checkedGroup->setFocusPolicy(Qt::StrongFocus);
        auto* ok = new QPushButton(QStringLiteral("OK"));
        ok->setDefault(true);
        for (QWidget* w : std::initializer_list<QWidget*>{group, checkedGroup, ok})
            layout->addWidget(w);
        QSignalSpy pressed(ok, &QPushButton::clicked);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        const QMap<QString, QWidget*> controls{{QStringLiteral("box"), box},
                                               {QStringLiteral("check"), check},
                                               {QStringLiteral("radio"), radio},
                                               {QStringLiteral("choice"), choice},
                                               {QStringLiteral("group"), checkedGroup}};
        QWidget* focused = controls.value(control);
        focused->setFocus();
        QVERIFY(focused->hasFocus());

        QTest::keyClick(focused, Qt::Key_Return);
        QCOMPARE(pressed.count(), 1);
        QVERIFY(!check->isChecked());
        QVERIFY(!radio->isChecked());
        QVERIFY(checkedGroup->isChecked());
        QVERIFY(!choice->view()->isVisible());
    }
};

ZAP_TEST_MAIN(tst_ButtonKeys)
#include "tst_ButtonKeys.moc"
