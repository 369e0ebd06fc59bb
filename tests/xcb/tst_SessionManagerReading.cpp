// The session manager's messages come on the program's own connection to it, which Qt's xcb
// platform opens as the application is made; the program reads them as main() sets it up.

#include "ModalBoxes.h"
#include "SessionManagerStandIn.h"
#include "StartUp.h"

#include <QGuiApplication>
#include <QtTest>

#include <optional>

class tst_SessionManagerReading : public QObject
{
    Q_OBJECT

public:
    // Before the application is made, which connects to the manager.
    static void initMain() { s_started = SessionManagerStandIn::start(&s_why); }

private slots:
    void initTestCase()
    {
        QVERIFY2(s_started, qPrintable(s_why));
        WatchEndRequests();
    }

    // A request to save that comes while code of the program waits for a window is left
    // unread, the manager waiting for the program's answer, and is answered as soon as the
    // wait is over.
    void aRequestWaitsUntilTheProgramWaitsNoMore()
    {
        int requests = 0;
        const QMetaObject::Connection counted =
            connect(qApp, &QGuiApplication::commitDataRequest, this, [&requests] { ++requests; });
        {
            const ProgramWait waiting;
            QVERIFY(SessionManagerStandIn::askToSave());
            // The request is on the connection: one read as it comes is read here. What the
            // program does about it meanwhile is done here too.
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents();
            QCOMPARE(requests, 0);
            QVERIFY(!SessionManagerStandIn::answer());
        }
        QTRY_COMPARE(SessionManagerStandIn::answer(), std::optional<bool>(true));
        QCOMPARE(requests, 1);
        disconnect(counted);
    }

private:
    static inline bool s_started = false;
    static inline QString s_why;
};

QTEST_MAIN(tst_SessionManagerReading)
#include "tst_SessionManagerReading.moc"
