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

int execOver(QDialog& box, QWidget* preferred)
{
    standOver(box, boxWindow(preferred));
    return box.exec();
}
