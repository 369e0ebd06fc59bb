#pragma once

#include "XDesktop.h"

#include <QApplication>
#include <QString>
#include <QWidget>
#include <QtTest>

// How long a window of the program may take to come up and take the keys: long enough for a
// loaded machine, where the X server and its window manager take their turns too.
constexpr int kWindowUpTimeout = 20000;

// The window is the active one, shows, holds the focus, and the keys typed reach it (on X, once
// the window manager has given it the keyboard: HasKeyboard).
inline bool HasTheKeys(const QWidget* window)
{
    const QWidget* focus = QApplication::focusWidget();
    return window && QApplication::activeWindow() == window && window->isVisible() && focus &&
           focus->window() == window && HasKeyboard(window);
}

// The active window when it has that name and the keys; null otherwise. It does not wait.
inline QWidget* windowWithTheKeys(const QString& name)
{
    QWidget* window = QApplication::activeWindow();
    return window && window->objectName() == name && HasTheKeys(window) ? window : nullptr;
}

// The window of that name once it is up, active and has the keys; null when it did not come up.
inline QWidget* activeWindowNamed(const QString& name)
{
    QWidget* found = nullptr;
    return QTest::qWaitFor([&] { return (found = windowWithTheKeys(name)); }, kWindowUpTimeout)
               ? found
               : nullptr;
}
