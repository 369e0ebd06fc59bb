#pragma once

#include <QWidget>

// Whether a window has closed: it is gone, or it was shown and has closed since (the user
// closed it, the program unloaded it, the program ended), or the program unloaded it before it
// ever showed (WindowRegistry::unload). One never shown is not closed: it is still to come.
// Code that goes on after a wait asks this before it touches its window again; a command of a
// window that has closed, and a key typed for one, are no longer for it.
//
// A closing under way is another fact: while a window's closing asks its question, the window
// is open, and its command gate (CommandGate) refuses every other command.
inline bool HasClosed(const QWidget* window)
{
    return !window || (window->isHidden() && window->testAttribute(Qt::WA_WState_ExplicitShowHide));
}
