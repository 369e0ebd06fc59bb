#pragma once

#include "ActiveWindow.h"
#include "ListWindow.h"
#include "ListWindows.h"
#include "WindowRegistry.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <QtTest>

// The windows of the program as a user opens them, each once it is up, active and has the
// keys (ActiveWindow.h), offscreen and on X alike.

// The list of that kind ("customer") as the program starts with it, its quick search ready for
// typing; null when it did not come up so.
inline ListWindow* showList(const QString& kind)
{
    ShowStartList(kind);
    auto* list = qobject_cast<ListWindow*>(activeWindowNamed(listWindowName(kind)));
    if (list &&
        !QTest::qWaitFor([list] { return list->searchBox()->hasFocus(); }, kWindowUpTimeout))
        return nullptr;
    return list;
}

// The record window or editor of that kind ("Customer", "Invoice") opened from `opener` as a
// list opens it: action "AddNew", "Edit" or "Copy", on the record of internal key `key`.
// Null when it did not come up.
inline QWidget* openRecordWindow(const QString& kind, const QString& action, const QString& key,
                                 QWidget* opener)
{
    const QString name = QStringLiteral("frm%1EntryModifier").arg(kind);
    QPointer<QWidget> window = WindowRegistry::create(name);
    if (!window)
        return nullptr;
    window->setProperty(qPrintable(QStringLiteral("ms%1Action").arg(kind)), kind + action);
    window->setProperty(qPrintable(QStringLiteral("ms%1InternalUniqueID").arg(kind)), key);
    window->setProperty(qPrintable(QStringLiteral("ml%1ListHandle").arg(kind)),
                        WindowRegistry::handleOf(opener));
    window->show();
    // This window, not another of its kind that was active before it.
    const bool up = QTest::qWaitFor([&] { return window && HasTheKeys(window); }, kWindowUpTimeout);
    return up ? window.data() : nullptr;
}
