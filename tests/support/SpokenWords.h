#pragma once

#include <QAccessible>
#include <QComboBox>
#include <QWidget>

// The label a screen reader says for a control: the first that labels it and
// is no container around it, which screen readers pass over.
inline QAccessibleInterface* spokenLabel(QWidget* control)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(control);
    for (const auto& [label, relation] : a->relations(QAccessible::Label)) {
        const auto* w = qobject_cast<const QWidget*>(label->object());
        if (w && !w->isAncestorOf(control))
            return label;
    }
    return nullptr;
}

// The words a screen reader says for what a control is: a combo box's label,
// its name being the text it shows, or its name where no label names it;
// another control's name.
inline QString spokenCaption(QWidget* control)
{
    if (qobject_cast<QComboBox*>(control)) {
        if (const QAccessibleInterface* label = spokenLabel(control))
            return label->text(QAccessible::Name);
    }
    return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
}

// What a screen reader says when the program announces that a control's text
// changed (AnnounceTextChange): the text inserted, where it is the control's
// selected text, which it is only while the control has the focus. (The
// announcing events themselves need a screen reader's bridge, which the
// offscreen platform has not.) Empty when the control has no such text.
inline QString heardText(QWidget* control)
{
    QAccessibleTextInterface* text =
        QAccessible::queryAccessibleInterface(control)->textInterface();
    if (!text || text->selectionCount() != 1)
        return QString();
    int start = 0;
    int end = 0;
    text->selection(0, &start, &end);
    return text->text(start, end);
}
