#pragma once

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QWidget>

// The control that holds a widget: a choice or date box rather than its edit field.
inline QWidget* controlOf(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w))
            return w;
    }
    return widget;
}

// The control that has the focus; none while no widget has it.
inline QWidget* focusedControl()
{
    QWidget* focus = QApplication::focusWidget();
    return focus ? controlOf(focus) : nullptr;
}
