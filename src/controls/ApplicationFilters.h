#pragma once

#include <QApplication>
#include <QPointer>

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
