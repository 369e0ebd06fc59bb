#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QDialog;

// The boxes and dialogs that wait for the user (messages, questions, input boxes, file and
// printer dialogs, the progress window) belong to no window. A box made as a window's child
// dies with that window: when the program closes the window while the box waits (a list
// replaced by the next one as that reads its rows), the box would go unread and whoever
// held it would delete it a second time. Instead a box stands over its window, placed over
// it and kept above it, and stays until the user answers it, whatever becomes of the window.

// The window that a box asked now stands over: `preferred` when given, else the modal
// window that is up, else the active window; null when there is none.
QWidget* boxWindow(QWidget* preferred = nullptr);

// Makes `box`, a window without a parent, stand over the top-level window of `window`
// (nothing when that is null or not yet shown).
void standOver(QWidget& box, QWidget* window);

// Makes the top-level window of `window`, when it is still there, the active window again as
// it goes, and with that gives the focus back to the box that had it there. A window manager
// activates the window that it chooses when a box closes: after a file dialog closed on the
// heels of its question, it was often the one below the window that opened the dialog.
class ActiveAgain
{
public:
    explicit ActiveAgain(QWidget* window);
    ~ActiveAgain();
    ActiveAgain(const ActiveAgain&) = delete;
    ActiveAgain& operator=(const ActiveAgain&) = delete;

private:
    QPointer<QWidget> m_window;
};

// Shows `box`, a dialog without a parent, modal over boxWindow(preferred) and returns its
// result once the user has answered it, that window active again.
int execOver(QDialog& box, QWidget* preferred = nullptr);

// Code of the program that lets the event loop run before it goes on, for as long as this
// lives: it waits in a loop of its own for a window (a box, a dialog, a picker, a record window
// shown modal, the layout editor, the questions before an end), or runs under its progress
// window. The code goes on only when its loop returns, and a loop returns only once every loop
// started above it has returned: a window finished inside a deeper loop (Qt's own, while it
// waits for the session manager) leaves its caller waiting with no window up. An end of the
// program must not come meanwhile, or that code would go on in windows and over connections
// the end has taken away.
class ProgramWait
{
public:
    ProgramWait();
    ~ProgramWait();
    ProgramWait(const ProgramWait&) = delete;
    ProgramWait& operator=(const ProgramWait&) = delete;

    // True while any code of the program waits, however deep.
    static bool any();
};

// Runs `act` once, from the event loop, as soon as `ready()` holds: at the next turn of the
// loop when it holds now, else once something that held it back has gone. Nothing looks in
// between: `ready` is asked again on the events that tell it, which are the end of the
// program's last wait (ProgramWait), the modal window or the popup that was up hiding, the
// focus or the active window moving (the menu bar giving the keys back, a window activated),
// and the button that was down coming up. Deleting `context`, or the object returned, drops
// `act`.
QObject* whenReady(QObject* context, std::function<bool()> ready, std::function<void()> act);

// Runs the loop of `dialog` (its exec()) as a wait of the program and returns its result.
int waitForAnswer(QDialog& dialog);
