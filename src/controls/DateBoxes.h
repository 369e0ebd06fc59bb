#pragma once

#include <QDate>
#include <QDateEdit>
#include <QList>
#include <QLocale>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

class QCalendarWidget;
class QKeyEvent;

// The parts of a date box's display format, its day, month and year with the
// texts between them, and what a shown or typed text means.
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
        // The most digits the part takes: 2, or 4 for a four-digit year.
        int digits = 2;
        // A month shown by its name: "Mar", or "March" when long.
        bool named = false;
        bool longName = false;
    };

    // A text's date, or why it is none and which part to put right.
    struct Reading
    {
        QDate date;
        int wrongPart = -1;
        QString problem;

        bool isDate() const { return date.isValid(); }
    };

    explicit DateLayout(const QString& format, const QLocale& locale = QLocale());

    // False for a format with more than a day, a month and a year, or with two
    // parts that no text parts: such a box types as Qt's own.
    bool isTypeable() const { return m_typeable; }
    int count() const { return int(m_parts.size()); }
    const Part& part(int index) const { return m_parts.at(index); }
    // The fixed text before part `index`; count() gives the text after the last.
    const QString& textBefore(int index) const { return m_texts.at(index); }

    // The texts of the parts of a shown text; none when its fixed texts are not in place.
    std::optional<QStringList> split(const QString& text) const;
    QString join(const QStringList& parts) const;
    // Where part `index` begins in join(parts).
    int start(const QStringList& parts, int index) const;
    // The part at a position of join(parts): the one it is in or just after, else the next.
    int partAt(const QStringList& parts, int position) const;

    // Whether what is typed into a part so far can take no further digit.
    bool isComplete(int index, const QString& typed) const;
    // How part `index` shows what is typed into it: a month of a named part by its name.
    QString shown(int index, const QString& typed) const;
    // The first month whose name starts with `prefix` (any case), 0 for none;
    // `several` tells whether more than one does.
    int monthStartingWith(const QString& prefix, bool longName, bool* several = nullptr) const;

    // What a text means: a date from `earliest` to `latest`, or why not. A year
    // of one or two digits is the nearest to `today` that ends in them.
    Reading read(const QString& text, const QDate& earliest, const QDate& latest,
                 const QDate& today = QDate::currentDate()) const;
    static int fullYear(int lastDigits, const QDate& today);

private:
    QString monthName(int month, bool longName) const;
    // The order of the parts in words: "month/day/year".
    QString inWords() const;

    QList<Part> m_parts;
    QStringList m_texts;
    QLocale m_locale;
    bool m_typeable = true;
};

// A date box with its calendar. Alt+Down, Alt+Up and F4 open the calendar, as
// they open a choice box's list; they never step the date, which Qt's date box
// does with them while only a click on its arrow opens the calendar. Moving in
// the calendar leaves the box's date as it is: only a day chosen by Enter,
// Space or a click becomes the date, and Esc closes the calendar with nothing
// changed. Tab and Shift+Tab leave the box as they leave every other box.
//
// Typing goes part by part: a part that can take no further digit moves on to
// the next by itself, and a separator typed right after is that move, not a
// second one; a separator after a shorter part moves on. A month shown by name
// takes its number or the first letters of its name; a year of one or two
// digits is the nearest year ending in them. The arrow keys, Home and End
// choose a part, a click chooses the part under it, typing replaces the part
// chosen and Backspace clears it. The text stays as typed: a day that its month
// lacks is never made another date. Such a text is told on Tab and Enter, and
// by DateBoxesHoldDates before a window uses its dates; the box's date stays
// the last date its text was until the text is a date again.
class DateBox : public QDateEdit
{
    Q_OBJECT
public:
    // A box showing today.
    explicit DateBox(QWidget* parent = nullptr);

    // Whether the text shown is a date, the box's date.
    bool holdsDate() const;
    // True when the text shown is a date; otherwise says why, takes the focus
    // with the part to put right chosen, and returns false.
    bool confirmDate();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    QDateTime dateTimeFromText(const QString& text) const override;

private:
    // Opens the calendar, as a click on the box's arrow does.
    void showCalendar();
    // Makes the calendar give the box only the day the user chooses.
    void takeOnlyChosenDays();
    const DateLayout& layout() const;
    DateLayout::Reading reading(const QString& text) const;
    // The parts of the text shown, the typing state reset when the text or the
    // selection changed since the box last showed them.
    QStringList currentParts();
    // Handles a key that types or moves between parts; false for any other.
    bool typeKey(const QKeyEvent* event);
    void typeCharacter(QStringList& parts, QChar character);
    void moveOn();
    // Shows the parts with the current one chosen; a text that is a date
    // becomes the box's date.
    void showParts(const QStringList& parts);
    void putText(const QString& text, int selectionStart, int selectionLength);
    // Calls Qt's own handling, which puts back the last date's text: a text
    // that is no date stays as typed.
    template <typename Call> void keepingTypedText(Call call);

    // The calendar that gives only the days chosen.
    QPointer<QCalendarWidget> m_calendar;
    mutable std::optional<DateLayout> m_layout;
    mutable QString m_layoutFormat;
    // What the box last showed, to tell the user's or the program's own changes.
    QString m_shown;
    int m_selectionStart = -1;
    int m_selectionLength = 0;
    // The part typed into, what was typed into it since it was chosen (empty:
    // the next key replaces it), and how many separators typed next are still
    // the move just made.
    int m_part = 0;
    QString m_typed;
    int m_separators = 0;
};

// Before a window uses the dates of its date boxes: the first box not hidden
// whose text is no date says why and takes the focus; false then.
bool DateBoxesHoldDates(QWidget* window);
