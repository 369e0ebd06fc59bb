#include "DateBoxes.h"

#include "ControlAlert.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <cstdlib>

namespace {

// The keys that open a calendar or a choice box's list.
bool opensList(const QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    if (event->key() == Qt::Key_F4)
        return modifiers == Qt::NoModifier;
    return (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) &&
           modifiers == Qt::AltModifier;
}

bool isNumber(const QString& text)
{
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

QString unitWord(DateLayout::Unit unit)
{
    switch (unit) {
    case DateLayout::Unit::Day:
        return QStringLiteral("day");
    case DateLayout::Unit::Month:
        return QStringLiteral("month");
    case DateLayout::Unit::Year:
        break;
    }
    return QStringLiteral("year");
}

int largest(DateLayout::Unit unit)
{
    switch (unit) {
    case DateLayout::Unit::Day:
        return 31;
    case DateLayout::Unit::Month:
        return 12;
    case DateLayout::Unit::Year:
        break;
    }
    return 9999;
}

QString dateInWords(const QDate& date)
{
    return QLocale::c().toString(date, QStringLiteral("MMMM d, yyyy"));
}

} // namespace

// ---------------------------------------------------------------- DateLayout

DateLayout::DateLayout(const QString& format, const QLocale& locale) : m_locale(locale)
{
    QString text;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == u'\'') {
            qsizetype end = format.indexOf(u'\'', i + 1);
            if (end == i + 1) {
                text += u'\'';
                i += 2;
                continue;
            }
            if (end < 0)
                end = format.size();
            text += format.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        qsizetype run = 1;
        while (i + run < format.size() && format.at(i + run) == c)
            ++run;
        if (c == u'd' || c == u'M' || c == u'y') {
            Part part;
            if (c == u'd') {
                m_typeable = m_typeable && run <= 2;
            } else if (c == u'M') {
                part.unit = Unit::Month;
                part.named = run >= 3;
                part.longName = run == 4;
                m_typeable = m_typeable && run <= 4;
            } else {
                part.unit = Unit::Year;
                part.digits = int(run);
                m_typeable = m_typeable && (run == 2 || run == 4);
            }
            const bool again = std::any_of(m_parts.begin(), m_parts.end(),
                                           [&](const Part& p) { return p.unit == part.unit; });
            m_typeable = m_typeable && !again;
            m_texts << text;
            text.clear();
            m_parts << part;
        } else {
            // A time or a weekday is not typed part by part here.
            if (QStringLiteral("hHmszaApPt").contains(c))
                m_typeable = false;
            text += format.mid(i, run);
        }
        i += run;
    }
    m_texts << text;
    // Each unit appears once at most, so three parts are a day, a month and a year: a
    // format without one of them could never read a date.
    m_typeable = m_typeable && m_parts.size() == 3;
    for (int i = 1; i < count(); ++i)
        m_typeable = m_typeable && !m_texts.at(i).isEmpty();
}

std::optional<QStringList> DateLayout::split(const QString& text) const
{
    if (!text.startsWith(m_texts.first()))
        return std::nullopt;
    qsizetype at = m_texts.first().size();
    QStringList parts;
    for (int i = 0; i < count(); ++i) {
        const QString& next = m_texts.at(i + 1);
        qsizetype end = -1;
        if (i + 1 < count())
            end = text.indexOf(next, at);
        else if (text.endsWith(next))
            end = text.size() - next.size();
        if (end < at)
            return std::nullopt;
        parts << text.mid(at, end - at);
        at = end + next.size();
    }
    return parts;
}

QString DateLayout::join(const QStringList& parts) const
{
    QString text = m_texts.first();
    for (int i = 0; i < count(); ++i)
        text += parts.value(i) + m_texts.at(i + 1);
    return text;
}

int DateLayout::start(const QStringList& parts, int index) const
{
    qsizetype at = m_texts.first().size();
    for (int i = 0; i < index; ++i)
        at += parts.value(i).size() + m_texts.at(i + 1).size();
    return int(at);
}

int DateLayout::partAt(const QStringList& parts, int position) const
{
    for (int i = 0; i + 1 < count(); ++i) {
        if (position <= start(parts, i) + parts.value(i).size())
            return i;
    }
    return count() - 1;
}

bool DateLayout::isComplete(int index, const QString& typed) const
{
    const Part& p = part(index);
    if (typed.size() >= p.digits)
        return true;
    return p.unit != Unit::Year && isNumber(typed) && typed.toInt() * 10 > largest(p.unit);
}

QString DateLayout::shown(int index, const QString& typed) const
{
    const Part& p = part(index);
    if (!p.named || typed.isEmpty())
        return typed;
    if (isNumber(typed)) {
        const int month = typed.toInt();
        return month >= 1 && month <= 12 ? monthName(month, p.longName) : typed;
    }
    const int month = monthStartingWith(typed, p.longName);
    return month > 0 ? monthName(month, p.longName) : typed;
}

QString DateLayout::monthName(int month, bool longName) const
{
    return m_locale.monthName(month, longName ? QLocale::LongFormat : QLocale::ShortFormat);
}

int DateLayout::monthStartingWith(const QString& prefix, bool longName, bool* several) const
{
    int first = 0;
    int found = 0;
    for (int month = 1; month <= 12; ++month) {
        if (monthName(month, longName).startsWith(prefix, Qt::CaseInsensitive)) {
            if (first == 0)
                first = month;
            ++found;
        }
    }
    if (several)
        *several = found > 1;
    return first;
}

QString DateLayout::inWords() const
{
    QString words = m_texts.first();
    for (int i = 0; i < count(); ++i)
        words += unitWord(m_parts.at(i).unit) + m_texts.at(i + 1);
    return words;
}

int DateLayout::fullYear(int lastDigits, const QDate& today)
{
    const int century = today.year() / 100 * 100;
    int best = century + lastDigits;
    for (const int other : {century - 100 + lastDigits, century + 100 + lastDigits}) {
        const int distance = std::abs(other - today.year());
        const int bestDistance = std::abs(best - today.year());
        if (distance < bestDistance || (distance == bestDistance && other > best))
            best = other;
    }
    return best;
}

DateLayout::Reading DateLayout::read(const QString& text, const QDate& earliest,
                                     const QDate& latest, const QDate& today) const
{
    const auto wrong = [&text](int part, const QString& why) {
        Reading r;
        r.wrongPart = part;
        r.problem = QLatin1Char('"') + text + QLatin1Char('"') + why;
        return r;
    };
    const QString unreadable = QStringLiteral(" is not a date: type it as %1.").arg(inWords());
    const auto parts = split(text);
    if (!parts)
        return wrong(0, unreadable);
    int day = 0;
    int month = 0;
    int year = 0;
    int dayPart = 0;
    int yearPart = 0;
    for (int i = 0; i < count(); ++i) {
        const Part& p = m_parts.at(i);
        const QString& t = parts->at(i);
        if (t.isEmpty())
            return wrong(
                i, QStringLiteral(" is not a date: its %1 is missing.").arg(unitWord(p.unit)));
        int value = isNumber(t) ? t.toInt() : -1;
        for (int m = 1; p.named && value < 0 && m <= 12; ++m) {
            if (t.compare(monthName(m, false), Qt::CaseInsensitive) == 0 ||
                t.compare(monthName(m, true), Qt::CaseInsensitive) == 0)
                value = m;
        }
        if (value < 0)
            return wrong(i, unreadable);
        switch (p.unit) {
        case Unit::Day:
            day = value;
            dayPart = i;
            break;
        case Unit::Month:
            if (value < 1 || value > 12)
                return wrong(i, QStringLiteral(" is not a date: the months are 1 to 12."));
            month = value;
            break;
        case Unit::Year:
            if (t.size() == 3 || t.size() > 4)
                return wrong(i, QStringLiteral(" is not a date: type the year with two or four "
                                               "digits."));
            year = t.size() <= 2 ? fullYear(value, today) : value;
            yearPart = i;
            break;
        }
    }
    const Reading outOfRange = wrong(
        yearPart, QStringLiteral(" is not a date this box takes: its dates run from %1 to %2.")
                      .arg(dateInWords(earliest), dateInWords(latest)));
    if (year < earliest.year() || year > latest.year())
        return outOfRange;
    const int days = QDate(year, month, 1).daysInMonth();
    if (day < 1 || day > days) {
        return wrong(dayPart, QStringLiteral(" is not a date: the days of %1 %2 are 1 to %3.")
                                  .arg(QLocale::c().monthName(month))
                                  .arg(year)
                                  .arg(days));
    }
    Reading r;
    r.date = QDate(year, month, day);
    return r.date < earliest || r.date > latest ? outOfRange : r;
}

// ---------------------------------------------------------------- DateBox

DateBox::DateBox(QWidget* parent) : QDateEdit(QDate::currentDate(), parent)
{
    setCalendarPopup(true);
    // A click chooses the part under it here: Qt's own handling of the click
    // puts back the last date's text when the text is no date.
    lineEdit()->installEventFilter(this);
}

const DateLayout& DateBox::layout() const
{
    const QString key = displayFormat() + QLatin1Char('\n') + locale().name();
    if (!m_layout || m_layoutFormat != key) {
        m_layout.emplace(displayFormat(), locale());
        m_layoutFormat = key;
    }
    return *m_layout;
}

DateLayout::Reading DateBox::reading(const QString& text) const
{
    return layout().read(text, minimumDate(), maximumDate());
}

bool DateBox::holdsDate() const
{
    return !layout().isTypeable() || reading(text()).isDate();
}

bool DateBox::confirmDate()
{
    if (holdsDate())
        return true;
    const DateLayout::Reading r = reading(text());
    ControlAlert::tell(this, r.problem);
    setFocus(Qt::OtherFocusReason);
    QStringList parts = currentParts();
    m_part = r.wrongPart;
    m_typed.clear();
    m_separators = 0;
    showParts(parts);
    return false;
}

void DateBox::showCalendar()
{
    // Qt opens the calendar from a press on the arrow only: the box is drawn as
    // an editable combo box, whose arrow this finds.
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    const QPointF arrow =
        style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this)
            .center();
    QMouseEvent press(QEvent::MouseButtonPress, arrow, mapToGlobal(arrow), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    mousePressEvent(&press);
}

void DateBox::mousePressEvent(QMouseEvent* event)
{
    // Qt makes the calendar on the first press on the arrow and shows it.
    takeOnlyChosenDays();
    QDateEdit::mousePressEvent(event);
}

void DateBox::takeOnlyChosenDays()
{
    QCalendarWidget* calendar = calendarWidget();
    if (!calendar || calendar == m_calendar)
        return;
    m_calendar = calendar;
    // Qt puts every move in the calendar into the box at once, and on Esc or a
    // click elsewhere puts back the date last moved to. Here the box takes the
    // day chosen only: Enter or a click on a day, which Qt's popup gives as its
    // activation, and Space, which Qt leaves unused.
    QWidget* popup = calendar->parentWidget();
    disconnect(popup, SIGNAL(newDateSelected(QDate)), this, SLOT(setDate(QDate)));
    disconnect(popup, SIGNAL(hidingCalendar(QDate)), this, SLOT(setDate(QDate)));
    if (auto* days = calendar->findChild<QAbstractItemView*>())
        days->installEventFilter(this);
}

QStringList DateBox::currentParts()
{
    const QLineEdit* edit = lineEdit();
    const QString text = edit->text();
    const int selectionStart =
        edit->hasSelectedText() ? int(edit->selectionStart()) : int(edit->cursorPosition());
    const int selectionLength = int(edit->selectedText().size());
    auto parts = layout().split(text);
    // A text that is not in the box's form (pasted) gives way to the box's date.
    if (!parts)
        parts = layout().split(textFromDateTime(dateTime()));
    if (text != m_shown || selectionStart != m_selectionStart ||
        selectionLength != m_selectionLength) {
        m_typed.clear();
        m_separators = 0;
        m_part = parts ? layout().partAt(*parts, selectionStart) : 0;
        m_shown = text;
        m_selectionStart = selectionStart;
        m_selectionLength = selectionLength;
    }
    return parts.value_or(QStringList());
}

void DateBox::keyPressEvent(QKeyEvent* event)
{
    if (opensList(event)) {
        if (!isReadOnly())
            showCalendar();
        event->accept();
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !confirmDate()) {
        event->accept();
        return;
    }
    if (!isReadOnly() && layout().isTypeable() && typeKey(event)) {
        event->accept();
        return;
    }
    // Alt with a letter is a command that nothing took, never a character of the date: Qt's
    // box would type the letter into the date.
    const QString text = event->text();
    if ((event->modifiers() & (Qt::AltModifier | Qt::MetaModifier)) && !text.isEmpty() &&
        text.at(0).isPrint()) {
        event->ignore();
        return;
    }
    QDateEdit::keyPressEvent(event);
}

bool DateBox::typeKey(const QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    const int key = event->key();
    const bool moving =
        key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Home || key == Qt::Key_End;
    const Qt::KeyboardModifiers allowed =
        moving ? Qt::ShiftModifier | Qt::ControlModifier : Qt::ShiftModifier;
    if (modifiers & ~allowed)
        return false;

    const QLineEdit* edit = lineEdit();
    const bool whole = edit->hasSelectedText() && edit->selectedText() == edit->text();
    QStringList parts = currentParts();
    if (parts.isEmpty())
        return false;
    const int last = layout().count() - 1;
    if (whole) {
        m_part = 0;
        m_typed.clear();
        m_separators = 0;
    }

    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        m_part = key == Qt::Key_Home  ? 0
                 : key == Qt::Key_End ? last
                                      : qBound(0, m_part + (key == Qt::Key_Left ? -1 : 1), last);
        m_typed.clear();
        m_separators = 0;
        showParts(parts);
        return true;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        m_separators = 0;
        if (whole) {
            for (QString& part : parts)
                part.clear();
        } else if (key == Qt::Key_Backspace && !m_typed.isEmpty()) {
            m_typed.chop(1);
            parts[m_part] = layout().shown(m_part, m_typed);
        } else if (key == Qt::Key_Backspace && parts.at(m_part).isEmpty() && m_part > 0) {
            --m_part;
        } else {
            parts[m_part].clear();
            m_typed.clear();
        }
        showParts(parts);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // Qt steps the part chosen of a date; a text that is no date has none to step.
        return !reading(edit->text()).isDate();
    default:
        break;
    }

    const QString text = event->text();
    if (text.size() != 1 || !text.at(0).isPrint())
        return false;
    typeCharacter(parts, text.at(0));
    return true;
}

void DateBox::typeCharacter(QStringList& parts, QChar character)
{
    const DateLayout& l = layout();
    const DateLayout::Part& part = l.part(m_part);
    if (isDigit(character)) {
        if (m_typed.size() >= part.digits || !isNumber(m_typed))
            m_typed.clear();
        m_typed += character;
        parts[m_part] = l.shown(m_part, m_typed);
        if (l.isComplete(m_part, m_typed))
            moveOn();
    } else if (character.isLetter()) {
        // Letters name a month; a part of digits takes none.
        if (!part.named)
            return;
        QString prefix = isNumber(m_typed) ? QString() : m_typed;
        bool several = false;
        if (!l.monthStartingWith(prefix + character, part.longName))
            prefix.clear();
        if (!l.monthStartingWith(prefix + character, part.longName, &several)) {
            QApplication::beep();
            return;
        }
        m_typed = prefix + character;
        parts[m_part] = l.shown(m_part, m_typed);
        if (!several)
            moveOn();
    } else if (m_separators > 0 && m_typed.isEmpty()) {
        // The part moved on by itself: this separator is that move.
        --m_separators;
        return;
    } else {
        if (m_part + 1 >= l.count())
            return;
        ++m_part;
        m_typed.clear();
        m_separators = int(l.textBefore(m_part).size()) - 1;
    }
    showParts(parts);
}

void DateBox::moveOn()
{
    m_typed.clear();
    m_separators = 0;
    if (m_part + 1 < layout().count()) {
        ++m_part;
        m_separators = int(layout().textBefore(m_part).size());
    }
}

void DateBox::putText(const QString& text, int selectionStart, int selectionLength)
{
    // Only what changes is set: a screen reader tells every change, and would
    // tell a text set again in place of the box it has come to.
    QLineEdit* edit = lineEdit();
    if (edit->text() != text)
        edit->setText(text);
    if (selectionLength > 0) {
        if (edit->selectionStart() != selectionStart ||
            edit->selectedText().size() != selectionLength ||
            edit->cursorPosition() != selectionStart + selectionLength)
            edit->setSelection(selectionStart, selectionLength);
    } else if (edit->hasSelectedText() || edit->cursorPosition() != selectionStart) {
        edit->setCursorPosition(qMax(0, selectionStart));
    }
}

void DateBox::showParts(const QStringList& parts)
{
    // Qt's own text for the date does not split as the layout reads it: nothing to show.
    if (parts.isEmpty())
        return;
    const DateLayout& l = layout();
    const QString text = l.join(parts);
    const int start = l.start(parts, m_part);
    const int size = int(parts.at(m_part).size());
    // A part just chosen is selected, for typing to replace; while it is typed
    // the cursor follows what was typed.
    m_selectionStart = m_typed.isEmpty() ? start : start + size;
    m_selectionLength = m_typed.isEmpty() ? size : 0;
    m_shown = text;
    // The box's own handling of its text stays out: it would make a day the
    // month lacks its last one.
    {
        const QSignalBlocker blocker(lineEdit());
        putText(text, m_selectionStart, m_selectionLength);
    }
    const DateLayout::Reading r = reading(text);
    if (!r.isDate())
        return;
    if (r.date != date())
        setDate(r.date);
    // Qt steps and leaves by the part it holds chosen, which it takes from
    // where its cursor goes in the text as it last read it.
    if (currentSectionIndex() != m_part) {
        // Asking for the section's text refreshes Qt's record of the sections.
        sectionText(sectionAt(m_part));
        setCurrentSectionIndex(m_part);
    }
    const QSignalBlocker blocker(lineEdit());
    putText(text, m_selectionStart, m_selectionLength);
}

template <typename Call> void DateBox::keepingTypedText(Call call)
{
    const QString typed = lineEdit()->text();
    const bool isDate = !layout().isTypeable() || reading(typed).isDate();
    call();
    if (isDate || lineEdit()->text() == typed)
        return;
    const QSignalBlocker blocker(lineEdit());
    putText(typed, m_selectionStart, m_selectionLength);
}

void DateBox::focusInEvent(QFocusEvent* event)
{
    keepingTypedText([&] { QDateEdit::focusInEvent(event); });
    if (isReadOnly() || !layout().isTypeable())
        return;
    // Typing starts afresh: in the first part after Tab, the last after Shift+Tab.
    QStringList parts = currentParts();
    m_typed.clear();
    m_separators = 0;
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) {
        m_part = event->reason() == Qt::TabFocusReason ? 0 : layout().count() - 1;
        showParts(parts);
    }
}

void DateBox::focusOutEvent(QFocusEvent* event)
{
    keepingTypedText([&] { QDateEdit::focusOutEvent(event); });
}

bool DateBox::eventFilter(QObject* watched, QEvent* event)
{
    auto* days = qobject_cast<QAbstractItemView*>(watched);
    if (days && m_calendar && m_calendar->isAncestorOf(days) && event->type() == QEvent::KeyPress) {
        // Space chooses the day as Enter does.
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->key() == Qt::Key_Space &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(days, &enter);
            return true;
        }
    }
    if (watched != lineEdit() || isReadOnly() || !layout().isTypeable())
        return QDateEdit::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        if (!((mouse->buttons() | mouse->button()) & Qt::LeftButton))
            break;
        if (event->type() == QEvent::MouseButtonPress ||
            event->type() == QEvent::MouseButtonDblClick) {
            QStringList parts = currentParts();
            if (parts.isEmpty())
                break;
            m_part =
                layout().partAt(parts, lineEdit()->cursorPositionAt(mouse->position().toPoint()));
            m_typed.clear();
            m_separators = 0;
            showParts(parts);
        }
        return true;
    }
    default:
        break;
    }
    return QDateEdit::eventFilter(watched, event);
}

QValidator::State DateBox::validate(QString& input, int& pos) const
{
    if (!layout().isTypeable())
        return QDateEdit::validate(input, pos);
    // The text stays as typed: Qt's own would make a day the month lacks its last one.
    return reading(input).isDate() ? QValidator::Acceptable : QValidator::Intermediate;
}

void DateBox::fixup(QString& input) const
{
    if (!layout().isTypeable())
        QDateEdit::fixup(input);
}

QDateTime DateBox::dateTimeFromText(const QString& text) const
{
    if (!layout().isTypeable())
        return QDateEdit::dateTimeFromText(text);
    const DateLayout::Reading r = reading(text);
    return r.isDate() ? QDateTime(r.date, time(), timeSpec()) : dateTime();
}

bool DateBox::event(QEvent* event)
{
    // Qt's date box steps through its parts on Tab first: three presses to pass
    // one box. Only Tab is taken here: the separators typed are handled with the
    // other typing keys. A text that is no date keeps the focus and says why.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            if (confirmDate())
                QWidget::focusNextPrevChild(key->key() == Qt::Key_Tab &&
                                            !(key->modifiers() & Qt::ShiftModifier));
            return true;
        }
    }
    return QDateEdit::event(event);
}

bool DateBoxesHoldDates(QWidget* window)
{
    const QList<DateBox*> boxes = window->findChildren<DateBox*>();
    return std::all_of(boxes.begin(), boxes.end(), [](DateBox* box) {
        return box->isHidden() || !box->isEnabled() || box->confirmDate();
    });
}
