#pragma once

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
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

// The text a box shows; empty for a control that shows none.
inline QString shownText(const QWidget* control)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(control))
        return line->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->currentText();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(control))
        return spin->text();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(control))
        return plain->toPlainText();
    return QString();
}
