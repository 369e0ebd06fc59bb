#pragma once

#include <QApplication>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

// Closes each modal window as it comes up, as a user would, and keeps its name.
class ModalWindowCloser : public QObject
{
public:
    QStringList closed;

    ModalWindowCloser()
    {
        connect(&m_timer, &QTimer::timeout, this, &ModalWindowCloser::look);
        m_timer.start(10);
    }

private:
    void look()
    {
        QWidget* window = QApplication::activeModalWidget();
        if (!window || !window->isVisible() || window == m_closed)
            return;
        m_closed = window;
        closed << window->objectName();
        window->close();
    }

    QTimer m_timer;
    QPointer<QWidget> m_closed;
};
