#include "ModalBoxes.h"

#include <QApplication>
#include <QDialog>
#include <QWindow>

QWidget* boxWindow(QWidget* preferred)
{
    if (preferred)
        return preferred;
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

void standOver(QWidget& box, QWidget* window)
{
    Q_ASSERT(!box.parentWidget());
    QWidget* over = window ? window->window() : nullptr;
    if (!over || over == &box || !over->windowHandle())
        return;
    // The box's own window is made now, so that it is placed over that window when it shows.
    box.winId();
    if (QWindow* own = box.windowHandle())
        own->setTransientParent(over->windowHandle());
}

ActiveAgain::ActiveAgain(QWidget* window) : m_window(window ? window->window() : nullptr) {}

ActiveAgain::~ActiveAgain()
{
    if (!m_window || !m_window->isVisible() || m_window->isMinimized())
        return;
    // A window that another modal window blocks now is left to it.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != m_window)
        return;
    m_window->activateWindow();
}

int execOver(QDialog& box, QWidget* preferred)
{
    QWidget* over = boxWindow(preferred);
    standOver(box, over);
    const ActiveAgain again(over);
    return waitForAnswer(box);
}

namespace {

int g_waits = 0;

} // namespace

ProgramWait::ProgramWait()
{
    ++g_waits;
}

ProgramWait::~ProgramWait()
{
    --g_waits;
}

bool ProgramWait::any()
{
    return g_waits > 0;
}

int waitForAnswer(QDialog& dialog)
{
    const ProgramWait waiting;
    return dialog.exec();
}
