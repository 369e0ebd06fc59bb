// A question that takes keys only once it could be read, on a window system that cannot be asked
// which keys are down (offscreen): the keys it refuses, and what its wait leaves behind.

// How much the pixmap cache holds (QPixmapCache::totalUsed).
#define Q_TEST_QPIXMAPCACHE

#include "AnswerKeys.h"
#include "KeyHandling.h"
#include "ProgramTestMain.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPixmapCache>
#include <QtTest>
#include <qpa/qwindowsysteminterface.h>

namespace {

// N pressed at the window, with a time and a code as a window system gives a typed key.
void pressN(QWindow* window)
{
    static ulong time = 1000;
    time += 100;
    QWindowSystemInterface::handleExtendedKeyEvent(window, time, QEvent::KeyPress, Qt::Key_N,
                                                   Qt::NoModifier, 57, 'n', 0, QStringLiteral("n"));
    QWindowSystemInterface::flushWindowSystemEvents();
}

// What Qt's pixmap cache holds, in kB. It tells only whole MB (QPixmapCache::totalUsed()): a
// pixmap of the test's own is put in beside the rest, the largest that keeps the total in the MB
// it is in.
int cachedKb()
{
    const QString key = QStringLiteral("tst_AnswerKeys padding");
    QPixmapCache::remove(key);
    const int mb = QPixmapCache::totalUsed();
    // A 256 pixels wide row of 32 bits costs the cache 1 kB.
    const auto padding = [](int kb) {
        QImage rows(256, kb, QImage::Format_ARGB32);
        rows.fill(Qt::transparent);
        return QPixmap::fromImage(rows);
    };
    int fits = 0;
    int tooMuch = 1025;
    while (tooMuch - fits > 1) {
        const int kb = (fits + tooMuch) / 2;
        QPixmapCache::insert(key, padding(kb));
        (QPixmapCache::totalUsed() == mb ? fits : tooMuch) = kb;
    }
    QPixmapCache::remove(key);
    return mb * 1024 - fits;
}

// A question as the program asks one.
class Question : public QMessageBox
{
public:
    Question()
        : QMessageBox(Warning, QStringLiteral("Save changes"), QStringLiteral("Save?"), Yes | No)
    {
        TakeKeysOnceRead(*this);
    }
};

} // namespace

class tst_AnswerKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { InstallKeyHandling(); }

    // A key pressed as the question came is refused, and its release may never reach the
    // question (another program took the keyboard): nothing here can tell whether it is still
    // down, and the question does not wait for it for good.
    void keyNeverReleased()
    {
        Question box;
        box.show();
        pressN(box.windowHandle());
        QVERIFY(box.isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QTRY_VERIFY_WITH_TIMEOUT(TakesKeys(box), 10000);
        pressN(box.windowHandle());
        QVERIFY(!box.isVisible());
        QCOMPARE(box.standardButton(box.clickedButton()), QMessageBox::No);
    }

    // The wait is drawn without leaving pictures in Qt's pixmap cache: after several questions,
    // each drawn as it waits and as it takes keys, the cache holds no more than after the first.
    void waitLeavesNothingBehind()
    {
        QPixmapCache::clear();
        const auto ask = [] {
            Question box;
            box.show();
            if (!QTest::qWaitForWindowExposed(&box) || TakesKeys(box))
                return false;
            box.grab();
            if (!QTest::qWaitFor([&box] { return TakesKeys(box); }))
                return false;
            box.grab();
            return true;
        };
        QVERIFY(ask());
        const int afterFirst = cachedKb();
        for (int i = 0; i < 4; ++i)
            QVERIFY(ask());
        const int afterFive = cachedKb();
        QVERIFY2(afterFive <= afterFirst,
                 qPrintable(QStringLiteral("%1 kB after the first, %2 kB after five")
                                .arg(afterFirst)
                                .arg(afterFive)));
    }
};

ZAP_TEST_MAIN(tst_AnswerKeys)
#include "tst_AnswerKeys.moc"
