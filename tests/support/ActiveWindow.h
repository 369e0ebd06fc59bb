#pragma once

#include "WindowRegistry.h"

#include <QApplication>
#include <QString>
#include <QWidget>
#include <QtTest>

// The one window of that name once it is up and active; null when it did not come up.
inline QWidget* activeWindowNamed(const QString& name)
{
    QWidget* found = nullptr;
    const auto up = [&] {
        found = WindowRegistry::windowsNamed(name).value(0);
        return found && QApplication::activeWindow() == found;
    };
    return QTest::qWaitFor(up) ? found : nullptr;
}
