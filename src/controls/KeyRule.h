#pragma once

#include <QEvent>

#include <memory>

class QObject;

// One rule of what a key, and the command or click it may give, does on its way from the window
// system to the program's windows. The program's key handling (KeyHandling.h) asks its rules
// about each such event in one order, before any filter of the application sees it.
class KeyRule
{
public:
    virtual ~KeyRule() = default;
    // True when the rule has dealt with the event: nothing after it, the receiver included,
    // sees it.
    virtual bool take(QObject* receiver, QEvent* event) = 0;
};

using KeyRulePtr = std::unique_ptr<KeyRule>;

// The events of a key: the question whether it is a shortcut, its press, its release.
inline bool IsKeyEvent(const QEvent& event)
{
    const QEvent::Type type = event.type();
    return type == QEvent::ShortcutOverride || type == QEvent::KeyPress ||
           type == QEvent::KeyRelease;
}
