#include "DateBoxes.h"
#include "ScriptedMessageService.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A window with a date box on 6/15/25 and a text box after it, active, the
// focus in the date box as after Tab.
struct BoxWindow
{
    ScriptedMessageService& messages = ScriptedMessageService::install();
    QWidget window;
    DateBox* box = new DateBox(&window);
    QLineEdit* next = new QLineEdit(&window);

    explicit BoxWindow(const QString& format)
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        layout->addWidget(next);
        box->setDisplayFormat(format);
        box->setDate(QDate(2025, 6, 15));
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        box->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(box->hasFocus());
    }
    ~BoxWindow() { MessageService::install(nullptr); }

    QLineEdit* edit() const { return box->findChild<QLineEdit*>(); }
    QString chosen() const { return edit()->selectedText(); }
    void type(const QString& keys) const { QTest::keyClicks(QApplication::focusWidget(), keys); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    void press(const QString& key) const
    {
        const QKeyCombination k = QKeySequence(key)[0];
        press(k.key(), k.keyboardModifiers());
    }
    // The calendar opened by that key, once it has taken the activation as on a desktop.
    QCalendarWidget* openCalendar(const QString& key) const
    {
        press(key);
        const bool active = QTest::qWaitFor([] {
            QWidget* popup = QApplication::activePopupWidget();
            return popup && QGuiApplication::focusWindow() == popup->windowHandle();
        });
        return active ? QApplication::activePopupWidget()->findChild<QCalendarWidget*>() : nullptr;
    }
    bool calendarClosed() const
    {
        return QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }) &&
               QTest::qWaitFor([this] { return box->hasFocus(); });
    }
    // A click on the character at `index` of the text shown.
    void click(int index) const
    {
        QLineEdit* e = edit();
        for (int x = 0; x < e->width(); ++x) {
            const QPoint at(x, e->height() / 2);
            if (e->cursorPositionAt(at) == index) {
                QTest::mouseClick(e, Qt::LeftButton, Qt::NoModifier, at);
                return;
            }
        }
        QFAIL("no such place in the box");
    }
};

} // namespace

class TestDateBoxes : public QObject
{
    Q_OBJECT

private slots:
    // What a shown or typed text means, without a window.
    void readsTexts_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("wrongPart");
        QTest::addColumn<QString>("problem");
        const auto date = [](const char* format, const char* text, QDate d) {
            QTest::addRow("%s %s", format, text) << format << text << d << -1 << QString();
        };
        const auto wrong = [](const char* format, const char* text, int part, const char* problem) {
            QTest::addRow("%s %s", format, text)
                << format << text << QDate() << part << QString::fromUtf8(problem);
        };
        date("M/d/yy", "12/05/26", QDate(2026, 12, 5));
        date("M/d/yy", "3/5/2027", QDate(2027, 3, 5));
        // Two digits are the nearest year to 6/15/2026 that ends in them.
        date("M/d/yy", "1/1/75", QDate(2075, 1, 1));
        date("M/d/yy", "1/1/77", QDate(1977, 1, 1));
        date("M/d/yy", "2/29/28", QDate(2028, 2, 29));
        date("yyyy/MM/dd", "2027/3/5", QDate(2027, 3, 5));
        date("MMM dd, yyyy", "mar 05, 2026", QDate(2026, 3, 5));
        date("MMM dd, yyyy", "3 05, 2026", QDate(2026, 3, 5));
        wrong("M/d/yy", "2/29/26", 1,
              "\"2/29/26\" is not a date: the days of February 2026 are 1 to 28.");
        wrong("M/d/yy", "12/0/26", 1,
              "\"12/0/26\" is not a date: the days of December 2026 are 1 to 31.");
        wrong("M/d/yy", "13/5/26", 0, "\"13/5/26\" is not a date: the months are 1 to 12.");
        wrong("M/d/yy", "12//26", 1, "\"12//26\" is not a date: its day is missing.");
        wrong("M/d/yy", "12/5/202", 2,
              "\"12/5/202\" is not a date: type the year with two or four digits.");
        wrong("M/d/yy", "12.5.26", 0, "\"12.5.26\" is not a date: type it as month/day/year.");
        wrong("yyyy/MM/dd", "1700/01/01", 0,
              "\"1700/01/01\" is not a date this box takes: its dates run from September 14, "
              "1752 to December 31, 9999.");
        wrong("MMM dd, yyyy", "Feb 30, 2027", 1,
              "\"Feb 30, 2027\" is not a date: the days of February 2027 are 1 to 28.");
        wrong("d MMM yyyy", "31 Apr 2026", 0,
              "\"31 Apr 2026\" is not a date: the days of April 2026 are 1 to 30.");
    }
    void readsTexts()
    {
        QFETCH(QString, format);
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QFETCH(int, wrongPart);
        QFETCH(QString, problem);
        const DateLayout layout(format, QLocale::c());
        QVERIFY(layout.isTypeable());
        const DateLayout::Reading r =
            layout.read(text, QDate(1752, 9, 14), QDate(9999, 12, 31), QDate(2026, 6, 15));
        QCOMPARE(r.date, date);
        QCOMPARE(r.wrongPart, wrongPart);
        QCOMPARE(r.problem, problem);
    }

    // Dates typed with their separators, parts of one or two digits and years
    // of two or four, are the dates the box takes and shows once left.
    void typedDatesAreTheDatesShown_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QDate>("date");
        const struct
        {
            const char* format;
            const char* keys;
            QDate date;
        } cases[] = {
            {"M/d/yy", "12/05/26", {2026, 12, 5}},
            {"M/d/yy", "12/5/26", {2026, 12, 5}},
            {"M/d/yy", "3/15/26", {2026, 3, 15}},
            {"M/d/yy", "11/30/26", {2026, 11, 30}},
            {"M/d/yy", "1/5/27", {2027, 1, 5}},
            {"M/d/yy", "121526", {2026, 12, 15}},
            {"M/d/yy", "12-5-26", {2026, 12, 5}},
            {"M/d/yy", "1/5/2027", {2027, 1, 5}},
            {"yyyy/MM/dd", "2027/12/31", {2027, 12, 31}},
            {"yyyy/MM/dd", "2027/3/5", {2027, 3, 5}},
            {"yyyy/MM/dd", "20271231", {2027, 12, 31}},
            {"yyyy/MM/dd", "27/3/5", {2027, 3, 5}},
            {"MMM dd, yyyy", "Mar 5, 2026", {2026, 3, 5}},
            {"MMM dd, yyyy", "jun 10, 2026", {2026, 6, 10}},
            {"MMM dd, yyyy", "3/5/2026", {2026, 3, 5}},
            {"MMM dd, yyyy", "12/31/2027", {2027, 12, 31}},
            {"d MMM yyyy", "5 mar 2026", {2026, 3, 5}},
            {"d MMM yyyy", "31/12/2027", {2027, 12, 31}},
        };
        for (const auto& c : cases)
            QTest::addRow("%s %s", c.format, c.keys) << c.format << c.keys << c.date;
    }
    void typedDatesAreTheDatesShown()
    {
        QFETCH(QString, format);
        QFETCH(QString, keys);
        QFETCH(QDate, date);
        BoxWindow w(format);
        w.type(keys);
        QCOMPARE(w.box->date(), date);
        w.press(Qt::Key_Tab);
        QVERIFY(w.next->hasFocus());
        QCOMPARE(w.box->date(), date);
        QCOMPARE(w.box->text(), w.box->locale().toString(date, format));
        QVERIFY(w.messages.log.isEmpty());
    }

    // The arrows, Home, End and a click choose a part; typing replaces it;
    // Backspace clears it; Up steps it.
    void keysAndClicksChooseTheParts()
    {
        BoxWindow w(QStringLiteral("M/d/yy"));
        w.type(QStringLiteral("12/5/26"));
        w.press(Qt::Key_Left);
        QCOMPARE(w.chosen(), QStringLiteral("5"));
        w.type(QStringLiteral("7"));
        QCOMPARE(w.box->date(), QDate(2026, 12, 7));
        w.press(Qt::Key_Home);
        w.type(QStringLiteral("3"));
        QCOMPARE(w.box->date(), QDate(2026, 3, 7));
        QCOMPARE(w.chosen(), QStringLiteral("7"));
        w.press(Qt::Key_End);
        w.type(QStringLiteral("27"));
        QCOMPARE(w.box->date(), QDate(2027, 3, 7));

        // The year chosen, Backspace clears it; the text is no date until a year is typed.
        w.press(Qt::Key_Backspace);
        QCOMPARE(w.box->text(), QStringLiteral("3/7/"));
        QVERIFY(!w.box->holdsDate());
        w.type(QStringLiteral("28"));
        QCOMPARE(w.box->date(), QDate(2028, 3, 7));
        // Backspace takes back a digit being typed.
        w.press(Qt::Key_Home);
        w.type(QStringLiteral("1"));
        w.press(Qt::Key_Backspace);
        w.type(QStringLiteral("9"));
        QCOMPARE(w.box->date(), QDate(2028, 9, 7));

        QCOMPARE(w.chosen(), QStringLiteral("7"));
        w.press(Qt::Key_Up);
        QCOMPARE(w.box->date(), QDate(2028, 9, 8));

        w.click(1);
        QCOMPARE(w.chosen(), QStringLiteral("9"));
        w.type(QStringLiteral("4"));
        QCOMPARE(w.box->date(), QDate(2028, 4, 8));

        // The whole text selected, typing starts a new date.
        w.press(Qt::Key_A, Qt::ControlModifier);
        w.type(QStringLiteral("1/2/29"));
        QCOMPARE(w.box->date(), QDate(2029, 1, 2));
        // Alt with a letter that no command takes is no character of the date.
        w.press(Qt::Key_B, Qt::AltModifier);
        QCOMPARE(w.box->text(), QStringLiteral("1/2/29"));
        QVERIFY(w.messages.log.isEmpty());
    }

    // Moving in the calendar leaves the box's date as it is; Enter and Space
    // choose the day; Esc closes the calendar with nothing changed.
    void theCalendarGivesOnlyTheDayChosen_data()
    {
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("days");
        const struct
        {
            const char* name;
            const char* opening;
            const char* keys;
            int days;
        } cases[] = {
            {"moved, Esc", "Alt+Down", "Right Down PgDown Esc", 0},
            {"moved, Enter", "Alt+Up", "Right Return", 1},
            {"moved, Space", "F4", "Down Space", 7},
            {"Enter on the box's date", "Alt+Down", "Return", 0},
        };
        for (const auto& c : cases)
            QTest::addRow("%s", c.name) << c.opening << c.keys << c.days;
    }
    void theCalendarGivesOnlyTheDayChosen()
    {
        QFETCH(QString, opening);
        QFETCH(QString, keys);
        QFETCH(int, days);
        BoxWindow w(QStringLiteral("M/d/yy"));
        const QDate before = w.box->date();
        QSignalSpy changes(w.box, &QDateEdit::dateChanged);
        QCalendarWidget* calendar = w.openCalendar(opening);
        QVERIFY(calendar);
        QCOMPARE(calendar->selectedDate(), before);
        QStringList moves = keys.split(QLatin1Char(' '));
        const QString last = moves.takeLast();
        for (const QString& key : moves)
            w.press(key);
        QCOMPARE(calendar->selectedDate() != before, !moves.isEmpty());
        QCOMPARE(w.box->date(), before);
        QCOMPARE(changes.count(), 0);

        w.press(last);
        QVERIFY(w.calendarClosed());
        const QDate after = before.addDays(days);
        QCOMPARE(w.box->date(), after);
        QCOMPARE(w.box->text(), w.box->locale().toString(after, QStringLiteral("M/d/yy")));
        QCOMPARE(changes.count(), days ? 1 : 0);
    }

    // A click on a day chooses it. The calendar opens on the box's date after
    // a move closed with Esc, and closed with nothing chosen it leaves a text
    // that is no date as typed.
    void aClickChoosesADay()
    {
        BoxWindow w(QStringLiteral("M/d/yy"));
        QCalendarWidget* calendar = w.openCalendar(QStringLiteral("Alt+Down"));
        QVERIFY(calendar);
        w.press(Qt::Key_PageDown);
        w.press(Qt::Key_Escape);
        QVERIFY(w.calendarClosed());
        QVERIFY(w.openCalendar(QStringLiteral("F4")));
        QCOMPARE(calendar->selectedDate(), QDate(2025, 6, 15));

        auto* days = calendar->findChild<QAbstractItemView*>();
        QModelIndex twentieth;
        for (int row = 0; row < days->model()->rowCount(); ++row) {
            for (int column = 0; column < days->model()->columnCount(); ++column) {
                const QModelIndex cell = days->model()->index(row, column);
                if (cell.data().toString() == QLatin1String("20"))
                    twentieth = cell;
            }
        }
        QVERIFY(twentieth.isValid());
        QTest::mouseClick(days->viewport(), Qt::LeftButton, Qt::NoModifier,
                          days->visualRect(twentieth).center());
        QVERIFY(w.calendarClosed());
        QCOMPARE(w.box->date(), QDate(2025, 6, 20));

        w.press(Qt::Key_A, Qt::ControlModifier);
        w.type(QStringLiteral("2/30/26"));
        for (const char* closing : {"Esc", "Right Esc"}) {
            QVERIFY(w.openCalendar(QStringLiteral("Alt+Down")));
            for (const QString& key : QString::fromLatin1(closing).split(QLatin1Char(' ')))
                w.press(key);
            QVERIFY(w.calendarClosed());
            QCOMPARE(w.box->text(), QStringLiteral("2/30/26"));
            QVERIFY(!w.box->holdsDate());
        }
        QVERIFY(w.messages.log.isEmpty());
    }

    // A day that its month lacks stays as typed and is told on Tab and Enter
    // and before the window uses the date; it never becomes another date.
    void aDayTheMonthLacksIsToldNotChanged()
    {
        BoxWindow w(QStringLiteral("M/d/yy"));
        const QString told =
            QStringLiteral("\"2/30/26\" is not a date: the days of February 2026 are 1 to 28.");
        w.type(QStringLiteral("2/30/26"));
        QCOMPARE(w.box->text(), QStringLiteral("2/30/26"));
        QVERIFY(!w.box->holdsDate());
        // The box keeps the last date its text was, on the way to the day.
        QCOMPARE(w.box->date(), QDate(2025, 2, 3));

        w.press(Qt::Key_Tab);
        QVERIFY(w.box->hasFocus());
        QCOMPARE(w.chosen(), QStringLiteral("30"));
        w.press(Qt::Key_Return);
        QVERIFY(w.box->hasFocus());
        QCOMPARE(w.messages.messageTexts(), QStringList({told, told}));
        QCOMPARE(w.messages.log.first().icon, MessageService::Icon::Exclamation);

        // Left by a click, the text stays; the window's use of its dates finds it.
        w.next->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(w.next->hasFocus());
        QCOMPARE(w.box->text(), QStringLiteral("2/30/26"));
        QVERIFY(!DateBoxesHoldDates(&w.window));
        QTRY_VERIFY(w.box->hasFocus());
        QCOMPARE(w.box->text(), QStringLiteral("2/30/26"));
        QCOMPARE(w.chosen(), QStringLiteral("30"));
        QCOMPARE(w.messages.messageTexts().size(), 3);

        w.type(QStringLiteral("28"));
        w.press(Qt::Key_Tab);
        QVERIFY(w.next->hasFocus());
        QCOMPARE(w.box->date(), QDate(2026, 2, 28));
        QVERIFY(DateBoxesHoldDates(&w.window));
        QCOMPARE(w.messages.messageTexts().size(), 3);

        // A hidden box is not in use.
        w.box->setFocus();
        w.type(QStringLiteral("13"));
        w.box->hide();
        QVERIFY(DateBoxesHoldDates(&w.window));
    }
};

QTEST_MAIN(TestDateBoxes)
#include "tst_DateBoxes.moc"
