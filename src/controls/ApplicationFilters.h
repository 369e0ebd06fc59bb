#pragma once

#include <QApplication>
#include <QPointer>

// Makes `filter` one of the program's filters on every event of the application. They see
// each event before any filter that Qt puts on the application later, among themselves the
// one installed last first. Qt's accessibility bridge puts its filter on the application
// whenever a screen reader starts or stops listening: it takes every key the window system
// delivers and hands it on once the screen reader has seen it, as a key without a time that
// the program made itself. Seen only so, a key held down could not be told from keys
// pressed, nor a key typed before a question from one typed after it. The program's filters
// are put back in front from the next key on. A filter added again moves to the front.
void AddProgramFilter(QObject* filter);
void RemoveProgramFilter(QObject* filter);

// Puts one filter of the kind on every event of the application, once it exists: installing
// again does nothing while that filter lives.
template <typename Filter> void InstallApplicationFilter()
{
    static QPointer<Filter> filter;
    if (filter)
        return;
    filter = new Filter(qApp);
    AddProgramFilter(filter);
}
