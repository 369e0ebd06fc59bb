#include "KeyHandling.h"
#include "ProgramTestMain.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>

#include <memory>

namespace {

// A top-level window with one box, shown and active, the box focused.
struct BoxWindow
{
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QLineEdit* box = new QLineEdit;

    explicit BoxWindow(const QString& text)
    {
        box->setText(text);
        (new QVBoxLayout(window.get()))->addWidget(box);
    }

    bool activate()
    {
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            return false;
        box->setFocus();
        return box->hasFocus();
    }
};

} // namespace

// Keys on their way to a window that a command has closed meanwhile.
class tst_TypeAhead : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { InstallKeyHandling(); }

    void keysGoToTheNextWindow_data()
    {
        QTest::addColumn<bool>("toTheBox");
        // The window system hands a key to the window that had the focus; Qt hands it on
        // to the box that had the focus there.
        QTest::newRow("addressed to the window") << false;
        QTest::newRow("addressed to its box") << true;
    }
    // Keys that reach a closed window wait for the window that takes the focus next, and
    // reach it in the order typed; the closed window's box keeps its text.
    void keysGoToTheNextWindow()
    {
        QFETCH(bool, toTheBox);
        BoxWindow list{QString()};
        QVERIFY(list.activate());
        BoxWindow record(QStringLiteral("Ivan"));
        QVERIFY(record.activate());
        QPointer<QWindow> recordWindow = record.window->windowHandle();

        record.window->close();
        for (const char key : {'A', 'n', 'i'}) {
            if (toTheBox)
                QTest::keyClick(record.box, key);
            else
                QTest::keyClick(recordWindow.data(), key);
        }
        QCOMPARE(record.box->text(), QStringLiteral("Ivan"));
        QVERIFY(list.box->text().isEmpty());

        // What a window manager does when the active window has gone.
        QVERIFY(list.activate());
        QTRY_COMPARE(list.box->text(), QStringLiteral("Ani"));
        QCOMPARE(record.box->text(), QStringLiteral("Ivan"));
    }

    // With a window active already the keys go straight on; a key typed into the active
    // window after them comes after them.
    void keysReachTheActiveWindowAtOnce()
    {
        BoxWindow list{QString()};
        BoxWindow record(QStringLiteral("Ivan"));
        QVERIFY(record.activate());
        QVERIFY(list.activate());
        record.window->hide();
        QTest::keyClick(record.box, 'A');
        QCOMPARE(list.box->text(), QStringLiteral("A"));
        QTest::keyClick(list.box, 'n');
        QCOMPARE(list.box->text(), QStringLiteral("An"));
        QCOMPARE(record.box->text(), QStringLiteral("Ivan"));
    }

    // A window never shown takes keys sent to it as ever.
    void windowNeverShownTakesItsKeys()
    {
        BoxWindow list{QString()};
        QVERIFY(list.activate());
        QLineEdit hidden;
        QTest::keyClicks(&hidden, QStringLiteral("An"));
        QCOMPARE(hidden.text(), QStringLiteral("An"));
        QVERIFY(list.box->text().isEmpty());
    }
};

ZAP_TEST_MAIN(tst_TypeAhead)
#include "tst_TypeAhead.moc"
