#pragma once

#include "AppGlobals.h"
#include "CustomerAndSalesPersonWindows.h"
#include "ListWindow.h"
#include "ListWindows.h"
#include "OptionsRecord.h"
#include "RecordOpeners.h"
#include "RecordWindow.h"
#include "ScriptedMessageService.h"
#include "StartUp.h"
#include "TestDatabases.h"
#include "WindowRegistry.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QtTest>

// A fresh pair of databases, a scripted message service, the list windows and
// the customer and salesperson windows; every window is gone when it ends.
struct ContactRecordFixture
{
    TestDatabases db;
    ScriptedMessageService& messages = ScriptedMessageService::install();

    ContactRecordFixture()
    {
        setProgramFolder(db.programFolder());
        RegisterListWindows();
        RegisterCustomerAndSalesPersonWindows();
        AppGlobals::ListWindowLeft = 1500;
        AppGlobals::ListWindowTop = 1200;
        AppGlobals::RecordWindowLeft = 1800;
        AppGlobals::RecordWindowTop = 600;
    }
    ~ContactRecordFixture()
    {
        for (QWidget* w : WindowRegistry::loadedWindows())
            WindowRegistry::unload(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MessageService::install(nullptr);
    }

    ListWindow* list(const QString& kind) const
    {
        ShowStartList(kind);
        return qobject_cast<ListWindow*>(
            WindowRegistry::windowsNamed(listWindowName(kind)).value(0));
    }

    // A new record window of that name, opened modeless with the action on the key.
    template <typename Window>
    Window* open(const QString& action, const QString& key = QString(), int handle = 0) const
    {
        auto* window =
            qobject_cast<Window*>(WindowRegistry::create(Window::staticMetaObject.className()));
        RecordWindow::open(window, key, action, handle, false);
        return window;
    }

    int count(const QString& table) const
    {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
    }
};

inline QLineEdit* box(const QWidget* window, const QString& name)
{
    return window->findChild<QLineEdit*>(name);
}

inline QString boxText(const QWidget* window, const QString& name)
{
    return box(window, name)->text();
}

inline void type(const QWidget* window, const QString& name, const QString& text)
{
    box(window, name)->setText(text);
}

// True while the window is loaded (it unloads itself when it closes).
inline bool isLoaded(const QWidget* window)
{
    return WindowRegistry::loadedWindows().contains(const_cast<QWidget*>(window));
}
