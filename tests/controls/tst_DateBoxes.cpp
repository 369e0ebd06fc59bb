#include "AccessLetters.h"
#include "AccessibleInterfaces.h"
#include "DateBoxes.h"
#include "KeyHandling.h"
#include "MessageBoxUser.h"
#include "ProgramTestMain.h"
#include "ScriptedMessageService.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// The day every box here takes for today, by which two-digit years are read, so
// that a test replays the same run on any day.
const QDate kToday(2026, 6, 15);

// A window with the label "&Order date" for a date box on 6/15/25 and a text
// box after it, active, the focus in the date box as after Tab.
struct BoxWindow
{
    ScriptedMessageService& messages = ScriptedMessageService::install();
    QWidget window;
    QLabel* label = new QLabel(QStringLiteral("&Order date"), &window);
    DateBox* box = new DateBox(&window);
    QLineEdit* next = new QLineEdit(&window);

    explicit BoxWindow(const QString& format)
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(label);
        layout->addWidget(box);
        layout->addWidget(next);
        label->setBuddy(box);
        box->setToday(kToday);
        box->setDisplayFormat(format);
        box->setDate(QDate(2025, 6, 15));
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        next->setFocus();
        QTRY_VERIFY(next->hasFocus());
        box->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(box->hasFocus());
    }
    ~BoxWindow() { MessageService::install(nullptr); }

    QString chosen() const { return box->selectedText(); }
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
    // Texts typed as they stand and keys in braces: "12{BackSpace}1/5/26".
    void typeKeys(const QString& keys) const
    {
        static const QRegularExpression named(QStringLiteral("\\{([^}]+)\\}"));
        qsizetype at = 0;
        for (auto it = named.globalMatch(keys); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            type(keys.mid(at, m.capturedStart() - at));
            press(m.captured(1));
            at = m.capturedEnd();
        }
        type(keys.mid(at));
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
    // The window active again once a message box has gone, as a window manager makes it.
    bool backFromMessage()
    {
        if (!QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }))
            return false;
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
    bool calendarClosed() const
    {
        return QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }) &&
               QTest::qWaitFor([this] { return box->hasFocus(); });
    }
    // A click on the character at `index` of the text shown.
    void click(int index) const
    {
        for (int x = 0; x < box->width(); ++x) {
            const QPoint at(x, box->height() / 2);
            if (box->cursorPositionAt(at) == index) {
                QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, at);
                return;
            }
        }
        QFAIL("no such place in the box");
    }
};

// A typist who means a date and types it into a date box as people do: in one
// of the forms the box takes, now and then with a typo put right. All choices
// come from `random` and the dates chosen follow the box's today, by which
// two-digit years are read, so that a seed repeats a run on any day.
struct Typist
{
    QRandomGenerator& random;
    QString format;
    QDate earliest;
    QDate latest;
    QDate today;

    bool chance(int percent) const { return int(random.bounded(100)) < percent; }
    int below(int count) const { return int(random.bounded(count)); }
    QString pick(const QStringList& texts) const { return texts.at(below(int(texts.size()))); }

    // Mostly a date within two digits' reach of today, some at the edge of
    // that reach, now and then any date the box takes, its first or last
    // among them; often the last day of its month.
    QDate anyDate() const
    {
        if (chance(2))
            return chance(50) ? earliest : latest;
        QDate date;
        if (chance(10)) {
            const int years = int(random.bounded(49, 52));
            date = today.addYears(chance(50) ? years : -years).addDays(random.bounded(-200, 200));
        } else if (chance(70)) {
            date = today.addDays(random.bounded(-60 * 366, 60 * 366));
        } else {
            const qint64 first = earliest.toJulianDay();
            date = QDate::fromJulianDay(first + random.bounded(latest.toJulianDay() - first + 1));
        }
        if (chance(15))
            date = QDate(date.year(), date.month(), date.daysInMonth());
        return qBound(earliest, date, latest);
    }

    // The date written as the typist would: the box's own form most often,
    // else any other form the box takes.
    QString written(const QDate& date) const
    {
        static const QStringList monthNames = {
            QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
            QStringLiteral("April"),   QStringLiteral("May"),      QStringLiteral("June"),
            QStringLiteral("July"),    QStringLiteral("August"),   QStringLiteral("September"),
            QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};
        const auto twoDigits = [](int value) {
            return QString::number(value).rightJustified(2, u'0');
        };
        const auto number = [&](int value) {
            return chance(50) ? QString::number(value) : twoDigits(value);
        };
        const bool namedBox = format.contains(QStringLiteral("MMM"));
        const bool yearFirstBox = format.startsWith(u'y');
        // Two digits name the year nearest today that ends in them, the later of two as near.
        const int fromToday = date.year() - today.year();
        const bool twoDigitYear = fromToday > -50 && fromToday <= 50 && chance(60);
        const QString fullYear = QString::number(date.year());
        const QString year = twoDigitYear ? number(date.year() % 100) : fullYear;
        const QString month = number(date.month());
        const QString day = number(date.day());
        const QString sep = pick({QStringLiteral("/"), QStringLiteral("-"), QStringLiteral(".")});
        const QString fullName = monthNames.at(date.month() - 1);
        QString name = fullName.left(int(random.bounded(3, int(fullName.size()) + 1)));
        name = chance(30) ? name.toLower() : chance(15) ? name.toUpper() : name;

        const QString monthFirst = month + sep + day + sep + year;
        const QString yearFirst = fullYear + sep + month + sep + day;
        const QString named =
            pick({name + u' ' + day + QStringLiteral(", ") + year, name + u' ' + day + u' ' + year,
                  day + u' ' + name + u' ' + year});
        // Digits alone, two for the month and the day, four for a year in the box's place.
        const QString monthDay = twoDigits(date.month()) + twoDigits(date.day());
        const QString digits = twoDigitYear   ? monthDay + twoDigits(date.year() % 100)
                               : yearFirstBox ? fullYear + monthDay
                                              : monthDay + fullYear;
        const QString own = namedBox ? named : yearFirstBox ? yearFirst : monthFirst;
        return chance(50) ? own : pick({monthFirst, yearFirst, named, digits});
    }

    // A key other than `c` that a slip of the finger gives.
    QChar slipFor(QChar c) const
    {
        const QString keys = c.isLetter() ? QStringLiteral("abcdefghijklmnopqrstuvwxyz")
                                          : QStringLiteral("0123456789/-.");
        QChar slip;
        do
            slip = keys.at(below(int(keys.size())));
        while (slip == c.toLower());
        return slip;
    }

    // From the end of a text of `length` characters to the caret position `at`.
    QString caretTo(int at, int length) const
    {
        if (chance(50))
            return (chance(30) ? QStringLiteral("{End}") : QString()) +
                   QStringLiteral("{Left}").repeated(length - at);
        return QStringLiteral("{Home}") + QStringLiteral("{Right}").repeated(at);
    }

    // The keys that type `text`, about half the time with a typo: a wrong key
    // taken back at once or a few keys later, or put right by going back to
    // it; or a key too many, taken out.
    QString keysFor(const QString& text) const
    {
        const int length = int(text.size());
        const int at = below(length);
        const QChar right = text.at(at);
        const QChar slip = slipFor(right);
        const QString before = text.left(at);
        switch (below(10)) {
        case 0:
        case 1:
            return before + slip + QStringLiteral("{Backspace}") + text.mid(at);
        case 2: {
            const int more = below(length - at);
            return before + slip + text.mid(at + 1, more) +
                   QStringLiteral("{Backspace}").repeated(more + 1) + text.mid(at);
        }
        case 3:
            return before + slip + text.mid(at + 1) + caretTo(at + 1, length) +
                   QStringLiteral("{Backspace}") + right;
        case 4:
            return before + slip + text.mid(at + 1) + caretTo(at, length) +
                   QStringLiteral("{Delete}") + right;
        case 5:
            return chance(50) ? before + slip + text.mid(at) + caretTo(at, length + 1) +
                                    QStringLiteral("{Delete}")
                              : before + slip + text.mid(at) + caretTo(at + 1, length + 1) +
                                    QStringLiteral("{Backspace}");
        default:
            return text;
        }
    }
};

} // namespace

class TestDateBoxes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        InstallAccessibleInterfaces();
        InstallKeyHandling();
    }

    // What a typed text means, without a window, on 6/15/2026.
    void readsTexts_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("problem");
        const auto date = [](const char* format, const char* text, QDate d) {
            QTest::addRow("%s %s", format, text)
                << format << QString::fromUtf8(text) << d << QString();
        };
        const auto wrong = [](const char* format, const char* text, const char* problem) {
            QTest::addRow("%s %s", format, text)
                << format << QString::fromUtf8(text) << QDate() << QString::fromUtf8(problem);
        };
        date("M/d/yy", "12/05/26", QDate(2026, 12, 5));
        date("M/d/yy", " 12-5.26 ", QDate(2026, 12, 5));
        date("M/d/yy", "121526", QDate(2026, 12, 15));
        date("M/d/yy", "12152027", QDate(2027, 12, 15));
        date("M/d/yy", "20270305", QDate(2027, 3, 5));
        // Four digits are the year: first, as year/month/day, or last.
        date("M/d/yy", "3/5/2027", QDate(2027, 3, 5));
        date("M/d/yy", "9/17/2077", QDate(2077, 9, 17));
        date("M/d/yy", "2027/3/5", QDate(2027, 3, 5));
        // One or two digits are the nearest year ending in them, 7 as 07; the later of two.
        date("M/d/yy", "1/1/75", QDate(2075, 1, 1));
        date("M/d/yy", "1/1/76", QDate(2076, 1, 1));
        date("M/d/yy", "1/1/77", QDate(1977, 1, 1));
        date("M/d/yy", "1/5/7", QDate(2007, 1, 5));
        date("M/d/yy", "2/29/28", QDate(2028, 2, 29));
        // Digits of another script are digits.
        date("M/d/yy", "١٢/١٤/٢٦", QDate(2026, 12, 14));
        // A box that shows the year first reads one or two digits first as month/day/year.
        date("yyyy/MM/dd", "2027/3/5", QDate(2027, 3, 5));
        date("yyyy/MM/dd", "20271231", QDate(2027, 12, 31));
        date("yyyy/MM/dd", "12052026", QDate(2026, 12, 5));
        date("yyyy/MM/dd", "12/05/26", QDate(2026, 12, 5));
        date("yyyy/MM/dd", "1/20/27", QDate(2027, 1, 20));
        date("yyyy/MM/dd", "mar 5 2027", QDate(2027, 3, 5));
        date("MMM dd, yyyy", "mar 05, 2026", QDate(2026, 3, 5));
        date("MMM dd, yyyy", "September 5, 2026", QDate(2026, 9, 5));
        date("MMM dd, yyyy", "3/5/2026", QDate(2026, 3, 5));
        date("MMM dd, yyyy", "5 Mar 2026", QDate(2026, 3, 5));
        wrong("M/d/yy", "2/29/26",
              "\"2/29/26\" is not a date: the days of February 2026 are 1 to 28.");
        wrong("M/d/yy", "12/0/26",
              "\"12/0/26\" is not a date: the days of December 2026 are 1 to 31.");
        wrong("M/d/yy", "13/5/26", "\"13/5/26\" is not a date: the months are 1 to 12.");
        wrong("M/d/yy", "12//26", "\"12//26\" is not a date: type it as month/day/year.");
        wrong("M/d/yy", "12/5/202",
              "\"12/5/202\" is not a date: type the year with two or four digits.");
        wrong("M/d/yy", "", "A date is needed here: type it as month/day/year.");
        wrong("yyyy/MM/dd", "27/3/5", "\"27/3/5\" is not a date: the months are 1 to 12.");
        wrong("yyyy/MM/dd", "2027/5",
              "\"2027/5\" is not a date: type it as year/month/day or "
              "month/day/year.");
        wrong("yyyy/MM/dd", "1700/01/01",
              "\"1700/01/01\" is not a date this box takes: its dates run from September 14, "
              "1752 to December 31, 9999.");
        wrong("MMM dd, yyyy", "Feb 30, 2027",
              "\"Feb 30, 2027\" is not a date: the days of February 2027 are 1 to 28.");
        wrong("MMM dd, yyyy", "ju 5, 2026",
              "\"ju 5, 2026\" is not a date: type the month as its number or its name, such as "
              "3, Mar or March.");
    }
    void readsTexts()
    {
        QFETCH(QString, format);
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QFETCH(QString, problem);
        const DateLayout layout(format);
        QVERIFY(layout.isValid());
        const DateLayout::Reading r =
            layout.read(text, QDate(1752, 9, 14), QDate(9999, 12, 31), kToday);
        QCOMPARE(r.date, date);
        QCOMPARE(r.problem, problem);
    }

    // A date shows in the box's form, in English with the digits 0-9 whatever
    // the locale, and its text reads back as the same date: four digits where
    // two would be another year.
    void showsWhatReadsBack_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        for (const char* locale : {"C", "de_DE", "vi_VN", "ar_EG"}) {
            const auto row = [locale](const char* format, QDate date, const char* text) {
                QTest::addRow("%s %s %s", locale, format, text)
                    << locale << format << date << QString::fromLatin1(text);
            };
            row("M/d/yy", QDate(2026, 12, 14), "12/14/26");
            row("M/d/yy", QDate(1977, 1, 1), "1/1/77");
            row("M/d/yy", QDate(2081, 9, 12), "9/12/2081");
            row("M/d/yy", QDate(1960, 3, 5), "3/5/1960");
            row("yyyy/MM/dd", QDate(2026, 3, 5), "2026/03/05");
            row("MMM dd, yyyy", QDate(2026, 12, 14), "Dec 14, 2026");
        }
    }
    void showsWhatReadsBack()
    {
        QFETCH(QString, locale);
        QFETCH(QString, format);
        QFETCH(QDate, date);
        QFETCH(QString, text);
        QLocale::setDefault(QLocale(locale));
        DateBox box;
        box.setDisplayFormat(format);
        box.setDate(date);
        QLocale::setDefault(QLocale::c());
        const DateLayout layout(format);
        QCOMPARE(box.text(), layout.text(date));
        QCOMPARE(layout.text(date, kToday), text);
        QCOMPARE(layout.read(text, QDate(1752, 9, 14), QDate(9999, 12, 31), kToday).date, date);
    }

    // Dates typed as a user types them, a typo taken back with BackSpace and
    // the box reached by Tab or Shift+Tab, are the dates the box takes and
    // shows once left.
    void typedDatesAreTheDatesMeant_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("shown");
        const struct
        {
            const char* format;
            const char* entry;
            const char* keys;
            QDate date;
            const char* shown;
        } cases[] = {
            {"M/d/yy", "Tab", "12{BackSpace}1/5/26", {2026, 11, 5}, "11/5/26"},
            // A typo put right by going back to it.
            {"M/d/yy", "Tab", "12/6/26{Left}{Left}{Left}{BackSpace}5", {2026, 12, 5}, "12/5/26"},
            {"M/d/yy", "Tab", "3/17/27{Home}{Right}{BackSpace}4", {2027, 4, 17}, "4/17/27"},
            {"yyyy/MM/dd",
             "Shift+Tab",
             "2026/9/14{End}{Left}{Left}{Left}{BackSpace}8",
             {2026, 8, 14},
             "2026/08/14"},
            {"M/d/yy", "Tab", "4/12/27{BackSpace}6", {2026, 4, 12}, "4/12/26"},
            {"M/d/yy", "Shift+Tab", "1/5/27", {2027, 1, 5}, "1/5/27"},
            {"M/d/yy", "Tab", "12/05/26", {2026, 12, 5}, "12/5/26"},
            {"M/d/yy", "Tab", "9/17/2077", {2077, 9, 17}, "9/17/2077"},
            {"M/d/yy", "Tab", "121526", {2026, 12, 15}, "12/15/26"},
            // In the text as in any text box: the caret at the start, a part deleted.
            {"M/d/yy", "Tab", "{Home}{Delete}2", {2025, 2, 15}, "2/15/25"},
            {"M/d/yy", "Shift+Tab", "{End}{BackSpace}{BackSpace}2027", {2027, 6, 15}, "6/15/27"},
            {"yyyy/MM/dd", "Tab", "2019/5/25{BackSpace}4", {2019, 5, 24}, "2019/05/24"},
            {"yyyy/MM/dd", "Tab", "12/05/26", {2026, 12, 5}, "2026/12/05"},
            {"yyyy/MM/dd", "Shift+Tab", "1/20/27", {2027, 1, 20}, "2027/01/20"},
            {"MMM dd, yyyy", "Tab", "Mar 5, 2026", {2026, 3, 5}, "Mar 05, 2026"},
            {"MMM dd, yyyy", "Tab", "12/31/2027", {2027, 12, 31}, "Dec 31, 2027"},
        };
        for (const auto& c : cases) {
            QTest::addRow("%s %s %s", c.format, c.entry, c.keys)
                << c.format << c.entry << c.keys << c.date << c.shown;
        }
    }
    void typedDatesAreTheDatesMeant()
    {
        QFETCH(QString, format);
        QFETCH(QString, entry);
        QFETCH(QString, keys);
        QFETCH(QDate, date);
        QFETCH(QString, shown);
        BoxWindow w(format);
        if (entry == QLatin1String("Shift+Tab")) {
            w.press(Qt::Key_Tab);
            QVERIFY(w.next->hasFocus());
            w.press(Qt::Key_Backtab, Qt::ShiftModifier);
            QVERIFY(w.box->hasFocus());
        }
        QCOMPARE(w.chosen(), w.box->text());
        QSignalSpy edits(w.box, &DateBox::dateEdited);
        w.typeKeys(keys);
        // Read when the box is left, not while it is typed.
        QCOMPARE(w.box->date(), QDate(2025, 6, 15));
        QCOMPARE(edits.count(), 0);
        w.press(Qt::Key_Tab);
        QVERIFY(w.next->hasFocus());
        QCOMPARE(w.box->date(), date);
        QCOMPARE(w.box->text(), shown);
        QCOMPARE(edits.count(), 1);
        QCOMPARE(edits.first().first().toDate(), date);
        QVERIFY(w.messages.log.isEmpty());
    }

    // Dates typed as people type them, generated from a fixed seed. The box,
    // on some date (now and then the one meant), is reached by Tab, Shift+Tab
    // from the next box, its access key or a click and select-all; the date meant is typed in one
    // of the forms the box takes, sometimes with a typo put right, or pasted whole; the box is left
    // by Tab or Enter. It then holds the date meant, tells nothing, and tells
    // an edit exactly when that date differs from the one it started on.
    void typingAsPeopleDoGivesTheDateMeant_data()
    {
        QTest::addColumn<QString>("format");
        for (const char* format : {"M/d/yy", "yyyy/MM/dd", "MMM dd, yyyy"})
            QTest::newRow(format) << QString::fromLatin1(format);
    }
    void typingAsPeopleDoGivesTheDateMeant()
    {
        QFETCH(QString, format);
        const quint32 seed = 1752;
        QRandomGenerator random(seed);
        BoxWindow w(format);
        const Typist typist{random, format, w.box->minimumDate(), w.box->maximumDate(), kToday};
        QSignalSpy edits(w.box, &DateBox::dateEdited);
        for (int n = 0; n < 300; ++n) {
            const QDate meant = typist.anyDate();
            const QDate start = typist.chance(10) ? meant : typist.anyDate();
            w.next->setFocus(Qt::MouseFocusReason);
            QVERIFY(w.next->hasFocus());
            w.box->setDate(start);
            edits.clear();

            const QString text = typist.written(meant);
            const bool pasting = typist.chance(15);
            int click = -1;
            QString keys;
            switch (typist.below(5)) {
            case 0:
                keys = QStringLiteral("{Tab}");
                break;
            case 1:
                keys = QStringLiteral("{Shift+Backtab}");
                break;
            case 2:
                keys = QStringLiteral("{Alt+O}");
                break;
            default:
                click = typist.below(int(w.box->text().size()) + 1);
                // A whole date pasted replaces the text wherever the caret is.
                if (!pasting || typist.chance(50)) {
                    keys = typist.pick({QStringLiteral("{Ctrl+A}"),
                                        QStringLiteral("{Home}{Shift+End}"),
                                        QStringLiteral("{End}{Shift+Home}")});
                }
                break;
            }
            if (pasting) {
                QGuiApplication::clipboard()->setText(
                    (typist.chance(20) ? QStringLiteral(" ") : QString()) + text +
                    (typist.chance(20) ? QStringLiteral("\n") : QString()));
                keys += QStringLiteral("{Ctrl+V}");
            } else {
                keys += typist.keysFor(text);
            }
            const bool byTab = typist.chance(50);
            keys += byTab ? QStringLiteral("{Tab}")
                          : typist.pick({QStringLiteral("{Return}"), QStringLiteral("{Enter}")});
            const QString what =
                QStringLiteral("seed %1, case %2, today %3: a box on \"%4\"%5, keys \"%6\"%7 "
                               "meant %8")
                    .arg(seed)
                    .arg(n)
                    .arg(typist.today.toString(Qt::ISODate), w.box->text(),
                         click < 0 ? QString() : QStringLiteral(" clicked at %1").arg(click), keys,
                         pasting ? QStringLiteral(" pasting \"%1\",").arg(text) : QString(),
                         meant.toString(Qt::ISODate));

            if (click >= 0)
                w.click(click);
            w.typeKeys(keys);
            QStringList told;
            for (const auto& request : std::as_const(w.messages.log))
                told << request.text;
            const QByteArray outcome =
                QStringLiteral("%1; it holds %2 as \"%3\"%4")
                    .arg(what, w.box->date().toString(Qt::ISODate), w.box->text(),
                         told.isEmpty() ? QString()
                                        : QStringLiteral(" and told: ") + told.join(u' '))
                    .toUtf8();
            QVERIFY2(w.box->date() == meant && w.box->holdsDate(), outcome.constData());
            QVERIFY2(told.isEmpty(), outcome.constData());
            QVERIFY2(byTab ? w.next->hasFocus() : w.box->hasFocus(), outcome.constData());
            QVERIFY2(edits.count() == (meant != start ? 1 : 0), outcome.constData());
            QVERIFY2(edits.isEmpty() || edits.first().first().toDate() == meant,
                     outcome.constData());
        }
    }

    // Only a date the user changed is told as changed: one read on leaving or
    // on Enter that differs from the date the box held. The program's own
    // date, Enter, the same date typed again and a text that is no date are not.
    void onlyAChangedDateIsAnEdit()
    {
        BoxWindow w(QStringLiteral("M/d/yy"));
        QSignalSpy edits(w.box, &DateBox::dateEdited);
        w.press(Qt::Key_Return);
        w.type(QStringLiteral("06/15/2025"));
        w.press(Qt::Key_Return);
        QCOMPARE(w.box->text(), QStringLiteral("6/15/25"));
        QCOMPARE(w.chosen(), QStringLiteral("6/15/25"));
        w.type(QStringLiteral("2/30/26"));
        w.next->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(w.next->hasFocus());
        QCOMPARE(w.box->text(), QStringLiteral("2/30/26"));
        w.box->setDate(QDate(2081, 9, 12));
        QCOMPARE(edits.count(), 0);

        // A stored date outside the years two digits reach passes unchanged.
        QCOMPARE(w.box->text(), QStringLiteral("9/12/2081"));
        w.press(Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(w.box->hasFocus());
        w.press(Qt::Key_Tab);
        QCOMPARE(w.box->date(), QDate(2081, 9, 12));
        QCOMPARE(edits.count(), 0);

        // Clicked away from, the box takes the date typed.
        w.press(Qt::Key_Backtab, Qt::ShiftModifier);
        w.type(QStringLiteral("1/2/27"));
        w.next->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(w.next->hasFocus());
        QCOMPARE(edits.count(), 1);
        QCOMPARE(w.box->date(), QDate(2027, 1, 2));
        QVERIFY(w.messages.log.isEmpty());
    }

    // Up and Down step the part under the caret, the first of the whole text
    // chosen, and leave the caret at that part; a click puts the caret where
    // it is; undo takes a step back. Each step moves the caret, which Qt tells
    // a screen reader where no text is selected, and on whose move the reader
    // reads the text: never to where it was, which the reader passes over.
    void upAndDownStepThePartUnderTheCaret()
    {
        BoxWindow w(QStringLiteral("M/d/yy"));
        QSignalSpy moves(w.box, &QLineEdit::cursorPositionChanged);
        const auto step = [&](Qt::Key key, const char* text) {
            const int before = w.box->cursorPosition();
            moves.clear();
            w.press(key);
            QCOMPARE(w.box->text(), QString::fromLatin1(text));
            QVERIFY(!w.box->hasSelectedText());
            QVERIFY(!moves.isEmpty());
            QCOMPARE(moves.last().at(1).toInt(), w.box->cursorPosition());
            QVERIFY(w.box->cursorPosition() != before);
        };
        step(Qt::Key_Up, "7/15/25");
        step(Qt::Key_Up, "8/15/25");
        w.click(3);
        QCOMPARE(w.box->cursorPosition(), 3);
        step(Qt::Key_Down, "8/14/25");
        step(Qt::Key_Down, "8/13/25");
        w.press(Qt::Key_End);
        step(Qt::Key_Up, "8/13/26");
        step(Qt::Key_Up, "8/13/27");
        w.press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w.box->text(), QStringLiteral("8/13/26"));
        QCOMPARE(w.box->date(), QDate(2025, 6, 15));
        w.press(Qt::Key_Tab);
        QCOMPARE(w.box->date(), QDate(2026, 8, 13));

        // A text that is no date has nothing to step; Alt with a letter that no
        // command takes is no character of the date.
        w.press(Qt::Key_Backtab, Qt::ShiftModifier);
        w.type(QStringLiteral("2/30/26"));
        w.press(Qt::Key_Up);
        w.press(Qt::Key_B, Qt::AltModifier);
        QCOMPARE(w.box->text(), QStringLiteral("2/30/26"));
    }

    // A screen reader finds a text box named by its label, its text the
    // value, and reads the whole text: a run of attributes covers it all.
    void aScreenReaderReadsTheWholeDate()
    {
        BoxWindow w(QStringLiteral("M/d/yy"));
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(w.box);
        QCOMPARE(box->role(), QAccessible::EditableText);
        QCOMPARE(box->text(QAccessible::Name), QStringLiteral("Order date"));
        QCOMPARE(box->text(QAccessible::Value), QStringLiteral("6/15/25"));
        QVERIFY(box->state().editable);
        QAccessibleTextInterface* text = box->textInterface();
        QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("6/15/25"));
        int start = -1;
        int end = -1;
        QCOMPARE(text->selectionCount(), 1);
        text->selection(0, &start, &end);
        QCOMPARE(end - start, 7);
        text->attributes(6, &start, &end);
        QCOMPARE(start, 0);
        QCOMPARE(end, 7);
        QCOMPARE(text->textAtOffset(6, QAccessible::LineBoundary, &start, &end),
                 QStringLiteral("6/15/25"));
        box->editableTextInterface()->replaceText(5, 7, QStringLiteral("27"));
        QCOMPARE(w.box->text(), QStringLiteral("6/15/27"));
    }

    // A whole date pasted replaces the text wherever the caret is; anything
    // else is pasted as into any text box.
    void aWholeDatePastedIsTheDate()
    {
        BoxWindow w(QStringLiteral("M/d/yy"));
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->setText(QStringLiteral("1/5/27"));
        w.press(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w.box->text(), QStringLiteral("1/5/27"));
        w.press(Qt::Key_Home);
        w.press(Qt::Key_Right);
        clipboard->setText(QStringLiteral(" 12/14/26\n"));
        w.press(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w.box->text(), QStringLiteral("12/14/26"));
        w.press(Qt::Key_End);
        w.press(Qt::Key_Backspace);
        clipboard->setText(QStringLiteral("7"));
        w.press(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w.box->text(), QStringLiteral("12/14/27"));
        w.press(Qt::Key_Tab);
        QCOMPARE(w.box->date(), QDate(2027, 12, 14));

        // Paste from the box's menu, the caret at its start.
        w.press(Qt::Key_Backtab, Qt::ShiftModifier);
        w.press(Qt::Key_Home);
        clipboard->setText(QStringLiteral("3/1/28"));
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                  w.box->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(w.box, &menuKey);
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
        const QList<QAction*> items = QApplication::activePopupWidget()->actions();
        const auto paste = std::find_if(items.begin(), items.end(), [](const QAction* item) {
            return item->text().startsWith(QStringLiteral("&Paste"));
        });
        QVERIFY(paste != items.end());
        (*paste)->trigger();
        QApplication::activePopupWidget()->close();
        QCOMPARE(w.box->text(), QStringLiteral("3/1/28"));
        w.box->undo();
        QCOMPARE(w.box->text(), QStringLiteral("12/14/27"));
    }

    // Moving in the calendar leaves the box as it is; Enter and Space choose
    // the day, which the box takes at once; Esc, and the keys that opened
    // the calendar, close it with nothing chosen.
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
            {"moved, Alt+Up", "Alt+Down", "Right Alt+Up", 0},
            {"moved, Alt+Down", "F4", "Down Alt+Down", 0},
            {"moved, F4", "Alt+Up", "Left F4", 0},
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
        QSignalSpy edits(w.box, &DateBox::dateEdited);
        QCalendarWidget* calendar = w.openCalendar(opening);
        QVERIFY(calendar);
        QCOMPARE(calendar->selectedDate(), before);
        QStringList moves = keys.split(QLatin1Char(' '));
        const QString last = moves.takeLast();
        for (const QString& key : moves)
            w.press(key);
        QCOMPARE(calendar->selectedDate() != before, !moves.isEmpty());
        QCOMPARE(w.box->text(), QStringLiteral("6/15/25"));

        w.press(last);
        QVERIFY(w.calendarClosed());
        const QDate after = before.addDays(days);
        QCOMPARE(w.box->date(), after);
        QCOMPARE(w.box->text(), DateLayout().text(after));
        QCOMPARE(edits.count(), days ? 1 : 0);
    }

    // A click on a day chooses it; the calendar opens on the date typed, and
    // closed with nothing chosen it leaves a text that is no date as typed.
    void aClickChoosesADay()
    {
        BoxWindow w(QStringLiteral("M/d/yy"));
        w.type(QStringLiteral("3/1/26"));
        QCalendarWidget* calendar = w.openCalendar(QStringLiteral("F4"));
        QVERIFY(calendar);
        QCOMPARE(calendar->selectedDate(), QDate(2026, 3, 1));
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
        QCOMPARE(w.box->date(), QDate(2026, 3, 20));
        QCOMPARE(w.chosen(), QStringLiteral("3/20/26"));

        w.type(QStringLiteral("2/30/26"));
        QVERIFY(w.openCalendar(QStringLiteral("Alt+Down")));
        QCOMPARE(calendar->selectedDate(), QDate(2026, 3, 20));
        w.press(QStringLiteral("Right"));
        w.press(QStringLiteral("Esc"));
        QVERIFY(w.calendarClosed());
        QCOMPARE(w.box->text(), QStringLiteral("2/30/26"));
        QVERIFY(!w.box->holdsDate());

        // The box's arrow opens it as the keys do.
        auto* arrow = w.box->findChild<QToolButton*>();
        QVERIFY(arrow && arrow->isVisible());
        QCOMPARE(arrow->toolTip(), QStringLiteral("Calendar (Alt+Down)"));
        QTest::mouseClick(arrow, Qt::LeftButton);
        QTRY_VERIFY(QApplication::activePopupWidget());
        w.press(QStringLiteral("Esc"));
        QVERIFY(w.calendarClosed());
        QVERIFY(w.messages.log.isEmpty());
    }

    // A day that its month lacks stays as typed and is told on Tab, Shift+Tab
    // and Enter and before the window uses the date; it never becomes another
    // date. After the message the whole text is chosen, and by its access key
    // too, after the caret has moved, so that the date typed then replaces it.
    void aDayTheMonthLacksIsToldNotChanged()
    {
        BoxWindow w(QStringLiteral("M/d/yy"));
        MessageService::install(nullptr);
        MessageBoxUser user;
        const QString told =
            QStringLiteral("\"2/30/26\" is not a date: the days of February 2026 are 1 to 28.");
        w.type(QStringLiteral("2/30/26"));
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Return}) {
            w.press(key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            QTRY_COMPARE(user.texts.size(), 1);
            QVERIFY(w.backFromMessage());
            QVERIFY(w.box->hasFocus());
            QCOMPARE(user.texts.takeFirst(), told);
            QCOMPARE(w.chosen(), QStringLiteral("2/30/26"));
            QCOMPARE(w.box->date(), QDate(2025, 6, 15));
        }
        w.press(Qt::Key_End);
        QCOMPARE(w.chosen(), QString());
        w.press(Qt::Key_O, Qt::AltModifier);
        QCOMPARE(w.chosen(), QStringLiteral("2/30/26"));
        w.type(QStringLiteral("12/14/26"));
        w.press(Qt::Key_Tab);
        QVERIFY(w.next->hasFocus());
        QCOMPARE(w.box->date(), QDate(2026, 12, 14));

        // Left by a click, the text stays, to be told when the window uses the date.
        w.press(Qt::Key_O, Qt::AltModifier);
        QCOMPARE(w.chosen(), QStringLiteral("12/14/26"));
        w.type(QStringLiteral("2/30/26"));
        w.next->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(w.next->hasFocus());
        QCOMPARE(w.box->text(), QStringLiteral("2/30/26"));
        QVERIFY(user.texts.isEmpty());
        QVERIFY(!DateBoxesHoldDates(&w.window));
        QCOMPARE(user.texts, QStringList{told});
        QVERIFY(w.backFromMessage());
        QVERIFY(w.box->hasFocus());
        QCOMPARE(w.chosen(), QStringLiteral("2/30/26"));
        w.next->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(w.next->hasFocus());
        w.press(Qt::Key_O, Qt::AltModifier);
        w.type(QStringLiteral("2/28/26"));
        QVERIFY(DateBoxesHoldDates(&w.window));
        QCOMPARE(w.box->date(), QDate(2026, 2, 28));
        QCOMPARE(user.texts.size(), 1);

        // A hidden box is not in use.
        w.type(QStringLiteral("13"));
        w.box->hide();
        QVERIFY(DateBoxesHoldDates(&w.window));
    }
};

ZAP_TEST_MAIN(TestDateBoxes)
#include "tst_DateBoxes.moc"
