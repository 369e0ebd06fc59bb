#include "CommandGate.h"
#include "WindowRegistry.h"

#include <QPointer>
#include <QPushButton>
#include <QtTest>

class tst_CommandGate : public QObject
{
    Q_OBJECT

private slots:
    // A second command of a window is refused while the first one waits, and every
    // command of a window that has closed; another window is not held up.
    void oneCommandAtATime()
    {
        QWidget window;
        QWidget other;
        window.show();
        {
            const CommandGate first(&window);
            QVERIFY(!first.refused());
            QVERIFY(CommandGate(&window).refused());
            QVERIFY(!CommandGate(&other).refused());
        }
        QVERIFY(!CommandGate(&window).refused());
        window.close();
        QVERIFY(HasClosed(&window));
        QVERIFY(CommandGate(&window).refused());
        // Never shown is not closed: commands given to it run.
        QVERIFY(!HasClosed(&other));
    }

    // A window that the program unloads before it ever showed (one that could not load what
    // it shows) has closed all the same: its commands, and the code that waited for it, stop.
    void unloadedBeforeItShowedHasClosed()
    {
        QPointer<QWidget> window = new QWidget;
        WindowRegistry::registerWindow(window, QStringLiteral("frmTest"));
        QVERIFY(!HasClosed(window));
        WindowRegistry::unload(window);
        QVERIFY(HasClosed(window));
        QVERIFY(CommandGate(window).refused());
        QTRY_VERIFY(!window);
    }

    // A window closed and deleted while its command waits is deleted once the command is
    // over, not under it.
    void deletionWaitsForTheCommand()
    {
        auto* window = new QWidget;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        QPointer<QWidget> alive = window;
        {
            const CommandGate gate(window);
            window->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(alive);
            QVERIFY(HasClosed(window));
        }
        QTRY_VERIFY(!alive);
    }

    // A button connected as a command does nothing while another command of its window
    // runs.
    void connectedButtonWaitsItsTurn()
    {
        QWidget window;
        auto* button = new QPushButton(&window);
        int runs = 0;
        CommandGate::connect(button, &QPushButton::clicked, &window, [&runs] { ++runs; });
        window.show();
        {
            const CommandGate running(&window);
            button->click();
        }
        QCOMPARE(runs, 0);
        button->click();
        QCOMPARE(runs, 1);
    }
};

QTEST_MAIN(tst_CommandGate)
#include "tst_CommandGate.moc"
