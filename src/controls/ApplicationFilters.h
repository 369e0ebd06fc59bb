#pragma once

#include <QApplication>
#include <QPointer>
#include <QWidget>

// Puts one filter of the kind on every event of the application, once it exists: installing
// again does nothing while that filter lives.
template <typename Filter> void InstallApplicationFilter()
{
    static QPointer<Filter> filter;
    if (filter)
        return;
    filter = new Filter(qApp);
    qApp->installEventFilter(filter);
}

// A window that was shown and has closed since. One never shown has not closed: it is still
// to come.
inline bool HasClosed(const QWidget* window)
{
    return window->isHidden() && window->testAttribute(Qt::WA_WState_ExplicitShowHide);
}
