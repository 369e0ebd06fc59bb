/*
 * Tests ModalProgress, a scoped progress window that appears only once a show delay has passed.
 * The window cannot be cancelled and goes away when the object is destroyed. While a progress
 * exists, ReportProgress::watcher() and ModalProgress::current() point at the innermost one, and a
 * nested scope reuses the outer window. WatchedStatements ties a progress to a database so windows
 * keep painting while a long SQL statement runs. init sets the delay to 0 so the window shows at
 * once, and the delay goes back to 500 after all tests.
 */
#include "ModalProgress.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Counts the paints that happen while a flag is up.
class PaintCounter : public QWidget
{
public:
    // Paints are counted only while watching is set, so paints from first showing the widget or
    // from later updates do not count.
    bool watching = false;
    int paintsWhileWatching = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (watching)
            ++paintsWhileWatching;
    }
};

QWidget* progressWindowOnScreen()
{
    // topLevelWidgets() also lists hidden widgets, so a null result means the window no longer
    // exists, not merely that it is hidden.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("ModalProgressWindow"))
            return w;
    return nullptr;
}

} // namespace

class TestModalProgress : public QObject
{
    Q_OBJECT

private slots:
    void init() { ModalProgress::setShowDelay(0); }
    void cleanupTestCase() { ModalProgress::setShowDelay(500); }

    void windowIsModalWithoutCancelAndGoesAway()
    {
        // This second window gives the progress window something to be modal over.
        QWidget other;
        other.show();
        {
            ModalProgress progress(QStringLiteral("Exporting the report"));
            progress.setTotal(10);
            progress.setValue(3);
            QDialog* window = progress.window();
            QVERIFY(window);
            QVERIFY(window->isVisible());
            QCOMPARE(QApplication::activeModalWidget(), window);
            QCOMPARE(window->findChild<QLabel*>()->text(), QStringLiteral("Exporting the report"));
            const auto* bar = window->findChild<QProgressBar*>();
            // 3 of 10 gives 0.3. Comparing the ratio lets the bar use any scale.
            QCOMPARE(double(bar->value()) / bar->maximum(), 0.3);

            // Neither Escape nor a close request hides the window, because it has no cancel.
            QTest::keyClick(window, Qt::Key_Escape);
            window->close();
            QVERIFY(window->isVisible());

            progress.setTotal(0);
            QCOMPARE(bar->maximum(), 0); // busy
        }
        // Leaving the scope removes the window, the modal state and the watcher.
        QVERIFY(!progressWindowOnScreen());
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(!ReportProgress::watcher());
    }

    void workShorterThanTheDelayShowsNothing()
    {
        // The delay is longer than the whole loop takes, so the window is never created.
        ModalProgress::setShowDelay(60000);
        ModalProgress progress(QStringLiteral("Quick"));
        for (int i = 1; i <= 100; ++i)
            progress.setValue(i);
        QVERIFY(!progress.window());
        QVERIFY(!progressWindowOnScreen());
    }

    void longStatementKeepsWindowsPainting_data()
    {
        QTest::addColumn<bool>("windowUp");
        QTest::newRow("before the window is up") << false;
        QTest::newRow("with the window up") << true;
    }

    void longStatementKeepsWindowsPainting()
    {
        QFETCH(bool, windowUp);
        // With the largest delay, the window never appears while the statement runs.
        ModalProgress::setShowDelay(windowUp ? 0 : std::numeric_limits<int>::max());
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "long");
        db.setDatabaseName(QStringLiteral(":memory:"));
        QVERIFY(db.open());
        // A recursive count to 300000 keeps SQLite busy long enough for paint requests to arrive
        // while it runs.
        const QString longCount = QStringLiteral(
            "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 300000) "
            "SELECT count(*) FROM c");
        PaintCounter widget;
        widget.resize(100, 100);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        {
            ModalProgress progress(QStringLiteral("Ranking"));
            bool timerRan = false;
            {
                ModalProgress::WatchedStatements watched(progress, db);
                QTimer::singleShot(0, [&timerRan] { timerRan = true; });
                widget.watching = true;
                widget.update();
                QSqlQuery query(db);
                QVERIFY(query.exec(longCount) && query.next());
                QCOMPARE(query.value(0).toInt(), 300000);
                widget.watching = false;
            }
            // The widget repainted while the statement held the thread.
            QVERIFY(widget.paintsWhileWatching > 0);
            QCOMPARE(bool(progress.window()), windowUp);
            // Nothing but paints runs until the window is up.
            QCOMPARE(timerRan, windowUp);

            // Once the scope ends the statement runs unwatched.
            widget.paintsWhileWatching = 0;
            widget.watching = true;
            widget.update();
            QSqlQuery query(db);
            QVERIFY(query.exec(longCount) && query.next());
            widget.watching = false;
            QCOMPARE(widget.paintsWhileWatching, 0);
            // The timer has to run before timerRan goes out of scope.
            QTRY_VERIFY(timerRan);
        }
        // db must give up its handle before removeDatabase, or Qt warns that the connection is
        // still in use.
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase("long");
    }

    void innerScopeUsesTheOuterWindow()
    {
        ModalProgress outer(QStringLiteral("Archiving"));
        outer.keepPainting();
        QDialog* window = outer.window();
        QVERIFY(window);
        auto* label = window->findChild<QLabel*>();
        {
            ModalProgress inner(QStringLiteral("Copying invoices"));
            // The inner progress becomes both watcher and current, and shows its own text in the
            // outer window. When it ends, the outer text and watcher come back.
            QCOMPARE(ReportProgress::watcher(), &inner);
            QCOMPARE(ModalProgress::current(), &inner);
            QCOMPARE(inner.window(), window);
            QCOMPARE(label->text(), QStringLiteral("Copying invoices"));
        }
        QVERIFY(outer.window()->isVisible());
        QCOMPARE(label->text(), QStringLiteral("Archiving"));
        QCOMPARE(ReportProgress::watcher(), &outer);
    }
};

QTEST_MAIN(TestModalProgress)
#include "tst_ModalProgress.moc"
