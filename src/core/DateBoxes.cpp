#include "DateBoxes.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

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

} // namespace

DateBox::DateBox(QWidget* parent) : QDateEdit(QDate::currentDate(), parent)
{
    setCalendarPopup(true);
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

void DateBox::keyPressEvent(QKeyEvent* event)
{
    if (opensList(event)) {
        if (!isReadOnly())
            showCalendar();
        event->accept();
        return;
    }
    QDateEdit::keyPressEvent(event);
}

bool DateBox::event(QEvent* event)
{
    // Qt's date box steps through its parts on Tab first: three presses to pass
    // one box. Only Tab is taken here: a typed separator steps through the same
    // focus call, and must still move to the next part, not out of the box.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            QWidget::focusNextPrevChild(key->key() == Qt::Key_Tab &&
                                        !(key->modifiers() & Qt::ShiftModifier));
            return true;
        }
    }
    return QDateEdit::event(event);
}
