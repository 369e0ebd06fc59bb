#pragma once

#include <QDate>
#include <QLineEdit>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

class QCalendarWidget;
class QFrame;

// A date box's display format ("M/d/yy", "yyyy/MM/dd", "MMM dd, yyyy"): how
// it shows a date and what a typed text means. Dates are shown and read in US
// English whatever the system's locale: month names in English, digits 0-9.
class DateLayout
{
public:
    enum class Unit
    {
        Day,
        Month,
        Year
    };

    struct Part
    {
        Unit unit = Unit::Day;
        // Digits shown: "d" 1, "dd" 2, "yy" 2, "yyyy" 4.
        int digits = 1;
        // A month shown by its name: "Mar", or "March" when long.
        bool named = false;
        bool longName = false;
    };

    // Where one part of a text stands in it.
    struct Span
    {
        Unit unit = Unit::Day;
        int start = 0;
        int length = 0;
    };

    // A text's date, or why it is none.
    struct Reading
    {
        QDate date;
        QString problem;
        // The parts of a text read as a date, in the order they stand.
        QList<Span> spans;

        bool isDate() const { return date.isValid(); }
    };

    // The locale of every date box: month names, digits and the first day of the week.
    static QLocale locale();

    explicit DateLayout(const QString& format = QStringLiteral("M/d/yy"));

    // Whether the format has a day, a month and a year, each once, with a text between them.
    bool isValid() const { return m_valid; }
    const QString& format() const { return m_format; }
    int count() const { return int(m_parts.size()); }
    const Part& part(int index) const { return m_parts.at(index); }

    // The text that shows a date: a two-digit year that would read back as
    // another year is shown with four digits.
    QString text(const QDate& date, const QDate& today = QDate::currentDate()) const;

    // What a typed text means. Its parts are groups of digits or letters, in
    // the box's order, with any separators between them (or a run of six or
    // eight digits: two for the month, two for the day, then the year; eight
    // that cannot begin with a month begin with the year). A first group of
    // four digits is a year, with the month and the day after it; in a box
    // that shows the year first, a first group of one or two digits is a
    // month, as month/day/year. Letters name the month by its English name or
    // the first letters of it. A year of one or two digits is read as two (7 as
    // 07): the year nearest `today` that ends in them, the later of two as
    // near. The date must lie from `earliest` to `latest`.
    Reading read(const QString& text, const QDate& earliest, const QDate& latest,
                 const QDate& today = QDate::currentDate()) const;
    static int fullYear(int lastTwoDigits, const QDate& today);

    // How a date is typed, in words: "month/day/year", or for a box that
    // shows the year first "year/month/day or month/day/year".
    QString howToType() const;

private:
    // The order of the units in a text whose first group has that many digits
    // (0 for letters).
    QList<Unit> orderOfGroups(int firstDigits) const;
    // The units in the box's own order.
    QList<Unit> units() const;
    QString inWords(const QList<Unit>& order) const;

    QString m_format;
    QList<Part> m_parts;
    // The fixed texts before, between and after the parts.
    QStringList m_texts;
    bool m_valid = false;
};

// A date box: a text box that holds a date. Its text is typed and edited as
// in any text box (caret, selection, BackSpace, Delete, undo, paste) and read
// as a date when the user leaves the box or presses Enter, or when a window
// asks for its date before using it (DateBoxesHoldDates). A text that is a
// date is then shown in the box's own form; a text that is none stays as
// typed, is told on Tab, Shift+Tab and Enter and before the window uses the
// date, and the box keeps the date it last held. Reaching the box by a key
// selects its whole text, so that a date typed or pasted replaces it (its
// label's access key on the box that has the focus already does so too, as in
// every box: BoxAccessKeysRule); a whole date pasted replaces the text
// wherever the caret is. Up and Down step the
// day, month or year under the caret.
//
// F4, Alt+Down and Alt+Up open the calendar, as they open a choice box's list,
// and close it again; so do Esc and a click outside, with nothing chosen.
// Moving in the calendar leaves the box as it is: only a day chosen by Enter,
// Space or a click becomes the date.
class DateBox : public QLineEdit
{
    Q_OBJECT
public:
    // A box in "M/d/yy", the editors' order, showing today.
    explicit DateBox(QWidget* parent = nullptr);

    // The date the box holds: the last one its text was read as, or the
    // program set.
    QDate date() const { return m_date; }
    // The program's own setting: shown at once, never taken for the user's change.
    void setDate(const QDate& date);

    QString displayFormat() const { return m_layout.format(); }
    // A format without a day, a month and a year is refused.
    void setDisplayFormat(const QString& format);
    QDate minimumDate() const { return m_earliest; }
    QDate maximumDate() const { return m_latest; }
    void setDateRange(const QDate& earliest, const QDate& latest);
    // The day two-digit years are read and shown near: the calendar's today
    // unless set, as a test that replays a day sets it.
    void setToday(const QDate& today);

    // Whether the text shown is a date.
    bool holdsDate() const;
    // Reads the text shown: a date becomes the box's date and true; otherwise
    // says why, brings the user back to the box with the text selected, as
    // every refused value does (BringToField), and returns false.
    bool confirmDate();

signals:
    // The user changed the date: a date read from the text, or chosen in the
    // calendar, that differs from the one the box held.
    void dateEdited(const QDate& date);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QDate today() const;
    // The text that shows a date in the box's form.
    QString shownText(const QDate& date) const;
    DateLayout::Reading read(const QString& text) const;
    DateLayout::Reading reading() const;
    // The date the text reads as becomes the box's, shown in its form; false
    // when the text is no date, which then stays as typed.
    bool takeText();
    void take(const QDate& date);
    void showDate();
    // Steps the day, month or year under the caret.
    void step(int steps);
    // A whole date replaces the text; anything else is pasted as into any text box.
    void pasteDate();
    void openCalendar();
    void closeCalendar();
    void chooseDay(const QDate& day);

    DateLayout m_layout;
    QDate m_date;
    QDate m_earliest{1752, 9, 14};
    QDate m_latest{9999, 12, 31};
    QDate m_today;
    QFrame* m_popup = nullptr;
    QCalendarWidget* m_calendar = nullptr;
};

// Before a window uses the dates of its date boxes: the first box not hidden
// whose text is no date says why and takes the focus; false then.
bool DateBoxesHoldDates(QWidget* window);
