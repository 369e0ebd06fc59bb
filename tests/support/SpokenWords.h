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
