#include "DateBoxes.h"

#include "AccessibleInterfaces.h"
#include "ControlAlert.h"
#include "FieldFocus.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace {

Qt::KeyboardModifiers modifiersOf(const QKeyEvent* event)
{
    return event->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
}

// The keys that open and close a calendar, as they open and close a choice box's list.
bool isCalendarKey(const QKeyEvent* event)
{
    if (event->key() == Qt::Key_F4)
        return modifiersOf(event) == Qt::NoModifier;
    return (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) &&
           modifiersOf(event) == Qt::AltModifier;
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

QString dateInWords(const QDate& date)
{
    return DateLayout::locale().toString(date, QStringLiteral("MMMM d, yyyy"));
}

// A group of digits or letters in a typed text. Digits of every script count,
// so that a keyboard that types another script's digits types dates too.
struct Group
{
    int start = 0;
    int length = 0;
    bool letters = false;
    QString text;
    int value = 0;
};

QList<Group> groupsOf(const QString& text)
{
    QList<Group> groups;
    for (int i = 0; i < text.size();) {
        const QChar c = text.at(i);
        const bool digit = c.isDigit();
        if (!digit && !c.isLetter()) {
            ++i;
            continue;
        }
        Group g;
        g.start = i;
        g.letters = !digit;
        while (i < text.size() && (digit ? text.at(i).isDigit() : text.at(i).isLetter())) {
            if (digit)
                g.value = qMin(g.value * 10 + text.at(i).digitValue(), 100000);
            ++i;
        }
        g.length = i - g.start;
        g.text = text.mid(g.start, g.length);
        groups << g;
    }
    return groups;
}

// A run of digits cut into parts of the given lengths.
QList<Group> cut(const Group& run, const QList<int>& lengths)
{
    QList<Group> parts;
    int at = 0;
    for (const int length : lengths) {
        Group g;
        g.start = run.start + at;
        g.length = length;
        g.text = run.text.mid(at, length);
        for (const QChar c : std::as_const(g.text))
            g.value = g.value * 10 + c.digitValue();
        parts << g;
        at += length;
    }
    return parts;
}

} // namespace

// ---------------------------------------------------------------- DateLayout

QLocale DateLayout::locale()
{
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english;
}

DateLayout::DateLayout(const QString& format) : m_format(format)
{
    bool valid = true;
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
            part.digits = int(qMin<qsizetype>(run, 2));
            if (c == u'd') {
                valid = valid && run <= 2;
            } else if (c == u'M') {
                part.unit = Unit::Month;
                part.named = run >= 3;
                part.longName = run == 4;
                valid = valid && run <= 4;
            } else {
                part.unit = Unit::Year;
                part.digits = int(run);
                valid = valid && (run == 2 || run == 4);
            }
            valid = valid && std::none_of(m_parts.begin(), m_parts.end(),
                                          [&](const Part& p) { return p.unit == part.unit; });
            m_texts << text;
            text.clear();
            m_parts << part;
        } else {
            // A time or a weekday has no place in a date box.
            if (QStringLiteral("hHmszaApPt").contains(c))
                valid = false;
            text += format.mid(i, run);
        }
        i += run;
    }
    m_texts << text;
    // Each unit stands once at most, so three parts are a day, a month and a year.
    valid = valid && m_parts.size() == 3;
    for (int i = 1; valid && i < count(); ++i)
        valid = !m_texts.at(i).isEmpty();
    m_valid = valid;
}

QString DateLayout::text(const QDate& date, const QDate& today) const
{
    if (!m_valid || !date.isValid())
        return QString();
    const QLocale english = locale();
    QString shown = m_texts.first();
    for (int i = 0; i < count(); ++i) {
        const Part& p = m_parts.at(i);
        switch (p.unit) {
        case Unit::Day:
            shown += QString::number(date.day()).rightJustified(p.digits, u'0');
            break;
        case Unit::Month:
            shown += p.named ? english.monthName(date.month(), p.longName ? QLocale::LongFormat
                                                                          : QLocale::ShortFormat)
                             : QString::number(date.month()).rightJustified(p.digits, u'0');
            break;
        case Unit::Year: {
            const int year = date.year();
            const bool twoDigits = p.digits == 2 && fullYear(year % 100, today) == year;
            shown += twoDigits ? QString::number(year % 100).rightJustified(2, u'0')
                               : QString::number(year).rightJustified(4, u'0');
            break;
        }
        }
        shown += m_texts.at(i + 1);
    }
    return shown;
}

int DateLayout::fullYear(int lastTwoDigits, const QDate& today)
{
    const int century = today.year() / 100 * 100;
    int best = century + lastTwoDigits;
    for (const int other : {century - 100 + lastTwoDigits, century + 100 + lastTwoDigits}) {
        const int distance = std::abs(other - today.year());
        const int bestDistance = std::abs(best - today.year());
        if (distance < bestDistance || (distance == bestDistance && other > best))
            best = other;
    }
    return best;
}

QList<DateLayout::Unit> DateLayout::orderOfGroups(int firstDigits) const
{
    if (firstDigits == 4)
        return {Unit::Year, Unit::Month, Unit::Day};
    if (m_parts.first().unit == Unit::Year)
        return {Unit::Month, Unit::Day, Unit::Year};
    return units();
}

QList<DateLayout::Unit> DateLayout::units() const
{
    QList<Unit> own;
    for (const Part& p : m_parts)
        own << p.unit;
    return own;
}

QString DateLayout::inWords(const QList<Unit>& order) const
{
    QString words;
    for (int i = 0; i < order.size(); ++i)
        words += (i > 0 ? m_texts.at(i) : QString()) + unitWord(order.at(i));
    return words;
}

QString DateLayout::howToType() const
{
    const QString words = inWords(units());
    return m_parts.first().unit == Unit::Year
               ? words + QStringLiteral(" or ") + inWords(orderOfGroups(2))
               : words;
}

DateLayout::Reading DateLayout::read(const QString& text, const QDate& earliest,
                                     const QDate& latest, const QDate& today) const
{
    const auto wrong = [&text](const QString& why) {
        Reading r;
        r.problem =
            QLatin1Char('"') + text + QLatin1Char('"') + QStringLiteral(" is not a date") + why;
        return r;
    };
    if (!m_valid)
        return wrong(QStringLiteral("."));
    const QString unreadable = QStringLiteral(": type it as %1.").arg(howToType());
    QList<Group> groups = groupsOf(text);
    if (groups.isEmpty()) {
        Reading r;
        r.problem = QStringLiteral("A date is needed here: type it as %1.").arg(howToType());
        return r;
    }
    // Digits alone, two for the month and the day, two or four for the year; eight that
    // cannot begin with a month begin with the year.
    if (groups.size() == 1 && !groups.first().letters &&
        (groups.first().length == 6 || groups.first().length == 8)) {
        const Group run = groups.first();
        groups = run.length == 8 && cut(run, {2}).first().value > 12
                     ? cut(run, {4, 2, 2})
                     : cut(run, {2, 2, run.length - 4});
    }
    if (groups.size() != 3)
        return wrong(unreadable);
    const auto named =
        std::find_if(groups.begin(), groups.end(), [](const Group& g) { return g.letters; });
    const auto firstNumber =
        std::find_if(groups.begin(), groups.end(), [](const Group& g) { return !g.letters; });
    if (std::count_if(groups.begin(), groups.end(), [](const Group& g) { return g.letters; }) > 1)
        return wrong(unreadable);
    QList<Unit> order = orderOfGroups(firstNumber->length);
    if (named != groups.end()) {
        // The month is the group of letters; the day and the year keep their order.
        order.removeOne(Unit::Month);
        order.insert(int(named - groups.begin()), Unit::Month);
    }

    int day = 0;
    int month = 0;
    int year = 0;
    Reading r;
    for (int i = 0; i < 3; ++i) {
        const Group& g = groups.at(i);
        r.spans << Span{order.at(i), g.start, g.length};
        switch (order.at(i)) {
        case Unit::Day:
            day = g.value;
            break;
        case Unit::Month:
            if (g.letters) {
                QList<int> months;
                for (int m = 1; m <= 12; ++m) {
                    if (locale().monthName(m).startsWith(g.text, Qt::CaseInsensitive))
                        months << m;
                }
                if (months.size() != 1)
                    return wrong(QStringLiteral(": type the month as its number or its name, "
                                                "such as 3, Mar or March."));
                month = months.first();
            } else if (g.value < 1 || g.value > 12) {
                return wrong(QStringLiteral(": the months are 1 to 12."));
            } else {
                month = g.value;
            }
            break;
        case Unit::Year:
            if (g.length == 3 || g.length > 4)
                return wrong(QStringLiteral(": type the year with two or four digits."));
            year = g.length <= 2 ? fullYear(g.value, today) : g.value;
            break;
        }
    }
    const Reading outOfRange = wrong(QStringLiteral(" this box takes: its dates run from %1 to %2.")
                                         .arg(dateInWords(earliest), dateInWords(latest)));
    if (year < earliest.year() || year > latest.year())
        return outOfRange;
    const int days = QDate(year, month, 1).daysInMonth();
    if (day < 1 || day > days) {
        return wrong(QStringLiteral(": the days of %1 %2 are 1 to %3.")
                         .arg(locale().monthName(month))
                         .arg(year)
                         .arg(days));
    }
    r.date = QDate(year, month, day);
    return r.date < earliest || r.date > latest ? outOfRange : r;
}

// ---------------------------------------------------------------- DateBox

DateBox::DateBox(QWidget* parent) : QLineEdit(parent)
{
    // The arrow of a choice box, which opens the calendar as it opens a list.
    QPixmap arrow(16, 16);
    arrow.fill(Qt::transparent);
    {
        QPainter painter(&arrow);
        QStyleOption option;
        option.initFrom(this);
        option.rect = arrow.rect();
        style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &painter, this);
    }
    QAction* calendar = addAction(QIcon(arrow), QLineEdit::TrailingPosition);
    calendar->setText(QStringLiteral("Calendar"));
    calendar->setToolTip(QStringLiteral("Calendar (Alt+Down)"));
    connect(calendar, &QAction::triggered, this, &DateBox::openCalendar);
    setDate(QDate::currentDate());
}

void DateBox::setToday(const QDate& today)
{
    m_today = today;
    showDate();
}

QDate DateBox::today() const
{
    return m_today.isValid() ? m_today : QDate::currentDate();
}

QString DateBox::shownText(const QDate& date) const
{
    return m_layout.text(date, today());
}

DateLayout::Reading DateBox::read(const QString& text) const
{
    return m_layout.read(text, m_earliest, m_latest, today());
}

void DateBox::setDate(const QDate& date)
{
    if (!date.isValid())
        return;
    m_date = date;
    showDate();
}

void DateBox::showDate()
{
    const QString shown = shownText(m_date);
    // A screen reader tells every change: a text set again would be told again.
    if (text() != shown)
        setText(shown);
}

void DateBox::setDisplayFormat(const QString& format)
{
    DateLayout layout(format);
    if (!layout.isValid()) {
        qWarning("DateBox: \"%s\" is no format of a day, a month and a year", qPrintable(format));
        return;
    }
    m_layout = layout;
    showDate();
}

void DateBox::setDateRange(const QDate& earliest, const QDate& latest)
{
    m_earliest = earliest;
    m_latest = latest;
}

DateLayout::Reading DateBox::reading() const
{
    return read(text());
}

bool DateBox::holdsDate() const
{
    return text() == shownText(m_date) || reading().isDate();
}

bool DateBox::takeText()
{
    // The date shown stays as it is, whatever its year would read as when typed.
    if (text() == shownText(m_date))
        return true;
    const DateLayout::Reading r = reading();
    if (!r.isDate())
        return false;
    take(r.date);
    return true;
}

void DateBox::take(const QDate& date)
{
    const bool changed = date != m_date;
    m_date = date;
    showDate();
    if (changed)
        emit dateEdited(m_date);
}

bool DateBox::confirmDate()
{
    if (takeText())
        return true;
    ControlAlert::tell(this, reading().problem);
    BringToField(this);
    return false;
}

void DateBox::step(int steps)
{
    const DateLayout::Reading r = reading();
    if (!r.isDate()) {
        QApplication::beep();
        return;
    }
    // The part the caret is in or just after, else the next; the first of a selection.
    const int caret = cursorPosition();
    const int at = hasSelectedText() ? int(selectionStart()) : caret;
    const auto under = std::find_if(r.spans.begin(), r.spans.end(), [at](const auto& span) {
        return at <= span.start + span.length;
    });
    const DateLayout::Unit unit = under == r.spans.end() ? r.spans.last().unit : under->unit;
    const QDate stepped = unit == DateLayout::Unit::Day     ? r.date.addDays(steps)
                          : unit == DateLayout::Unit::Month ? r.date.addMonths(steps)
                                                            : r.date.addYears(steps);
    if (!stepped.isValid() || stepped < m_earliest || stepped > m_latest) {
        QApplication::beep();
        return;
    }
    // Typed over the text, so that undo takes the step back; a screen reader hears the
    // new date, not the old one's removal.
    const QString shown = shownText(stepped);
    ReplaceTextAsOneChange(this, [this, &shown] {
        selectAll();
        insert(shown);
    });
    // The caret at the part stepped, for the next step. A screen reader reads
    // the text when the caret moves on Up and Down, as in any text box, so the
    // caret always moves: after the part, or before it when it was there.
    for (const DateLayout::Span& span : read(shown).spans) {
        if (span.unit != unit)
            continue;
        const int after = span.start + span.length;
        const int target = after == caret ? span.start : after;
        // Qt tells a screen reader of the caret only when it moves.
        if (cursorPosition() == target)
            setCursorPosition(target == after ? span.start : after);
        setCursorPosition(target);
    }
}

void DateBox::pasteDate()
{
    const QString pasted = QGuiApplication::clipboard()->text().trimmed();
    if (!pasted.contains(QLatin1Char('\n')) && read(pasted).isDate()) {
        selectAll();
        insert(pasted);
        return;
    }
    paste();
}

void DateBox::keyPressEvent(QKeyEvent* event)
{
    if (isCalendarKey(event)) {
        openCalendar();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (!confirmDate()) {
            event->accept();
            return;
        }
        selectAll();
        // On to the window, whose default button Enter presses.
        event->ignore();
        return;
    }
    if (isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        pasteDate();
        event->accept();
        return;
    }
    if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) &&
        modifiersOf(event) == Qt::NoModifier) {
        step(event->key() == Qt::Key_Up ? 1 : -1);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DateBox::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Qt's Paste item, known by Qt's own words for it, pastes as Ctrl+V does here.
    const QString pasteWords = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction* item : menu->actions()) {
        if (item->text().section(QLatin1Char('\t'), 0, 0) == pasteWords) {
            disconnect(item, &QAction::triggered, this, nullptr);
            connect(item, &QAction::triggered, this, &DateBox::pasteDate);
        }
    }
    menu->popup(event->globalPos());
}

void DateBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Reached by a key, the whole date is chosen, for a date typed to replace
    // it; a click puts the caret where it is, and the window, a menu or the
    // calendar give the box back as they found it.
    switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        selectAll();
        break;
    default:
        break;
    }
}

void DateBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A menu, the calendar or another window opened over the box: the user
    // has not left it. A text that is no date stays, to be told on Tab, Enter
    // or when the window uses the date.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason &&
        !isReadOnly())
        takeText();
}

bool DateBox::event(QEvent* event)
{
    // Tab and Shift+Tab leave only a box whose text is a date.
    if (event->type() == QEvent::KeyPress && !isReadOnly()) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && !confirmDate())
            return true;
    }
    return QLineEdit::event(event);
}

void DateBox::openCalendar()
{
    if (isReadOnly())
        return;
    if (!m_popup) {
        m_popup = new QFrame(this, Qt::Popup);
        m_popup->setFrameShape(QFrame::StyledPanel);
        m_calendar = new QCalendarWidget(m_popup);
        m_calendar->setLocale(DateLayout::locale());
        m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        auto* layout = new QVBoxLayout(m_popup);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_calendar);
        // Enter and a double click give activated, a click on a day clicked.
        connect(m_calendar, &QCalendarWidget::activated, this, &DateBox::chooseDay);
        connect(m_calendar, &QCalendarWidget::clicked, this, &DateBox::chooseDay);
        m_popup->installEventFilter(this);
        for (QWidget* part : m_calendar->findChildren<QWidget*>())
            part->installEventFilter(this);
    }
    // Opened from its arrow, the box takes the focus as from a click; it gets
    // it back when the calendar closes.
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    const DateLayout::Reading r = reading();
    m_calendar->setDateRange(m_earliest, m_latest);
    m_calendar->setSelectedDate(r.isDate() ? r.date : m_date);

    const QSize size = m_popup->sizeHint();
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (const QScreen* shown = screen()) {
        const QRect room = shown->availableGeometry();
        if (at.y() + size.height() > room.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - size.height());
        at.setX(qBound(room.left(), at.x(), qMax(room.left(), room.right() - size.width())));
    }
    m_popup->move(at);
    m_popup->resize(size);
    m_popup->show();
    m_calendar->setFocus(Qt::PopupFocusReason);
}

void DateBox::closeCalendar()
{
    if (m_popup)
        m_popup->hide();
}

void DateBox::chooseDay(const QDate& day)
{
    if (!m_popup || !m_popup->isVisible())
        return;
    closeCalendar();
    take(day);
    selectAll();
}

bool DateBox::eventFilter(QObject* watched, QEvent* event)
{
    auto* part = qobject_cast<QWidget*>(watched);
    if (!m_popup || !part || (part != m_popup && !m_popup->isAncestorOf(part)))
        return QLineEdit::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (isCalendarKey(key) || key->matches(QKeySequence::Cancel)) {
            closeCalendar();
            return true;
        }
        // Space chooses the day as Enter does.
        if (key->key() == Qt::Key_Space && modifiersOf(key) == Qt::NoModifier &&
            qobject_cast<QAbstractItemView*>(part)) {
            chooseDay(m_calendar->selectedDate());
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonPress && part == m_popup) {
        // A press outside closes the calendar; on the box it goes no further,
        // or the box's arrow would open the calendar again.
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        const bool onBox = rect().contains(mapFromGlobal(mouse->globalPosition().toPoint()));
        m_popup->setAttribute(Qt::WA_NoMouseReplay, onBox);
    }
    return QLineEdit::eventFilter(watched, event);
}

bool DateBoxesHoldDates(QWidget* window)
{
    const QList<DateBox*> boxes = window->findChildren<DateBox*>();
    return std::all_of(boxes.begin(), boxes.end(), [](DateBox* box) {
        return box->isHidden() || !box->isEnabled() || box->confirmDate();
    });
}
