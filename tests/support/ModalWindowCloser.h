#pragma once

#include <QApplication>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>

// Acts on each modal window once as it comes up, as a user would: with
// `waitForActivation`, once it has taken the activation, and with it the focus,
// from the window below (after a second at the most: a test must not hang on
// it).
class ModalWindowWatch : public QObject
{
public:
    ModalWindowWatch(bool waitForActivation, std::function<void(QWidget*)> act)
        : m_waitForActivation(waitForActivation), m_act(std::move(act))
    {
        connect(&m_timer, &QTimer::timeout, this, &ModalWindowWatch::look);
        m_timer.start(10);
    }

private:
    void look()
    {
        QWidget* window = QApplication::activeModalWidget();
        if (!window || !window->isVisible() || window == m_done)
            return;
        if (m_waitForActivation && QApplication::activeWindow() != window && ++m_waits < 100)
            return;
        m_waits = 0;
        m_done = window;
        m_act(window);
    }

    bool m_waitForActivation;
    std::function<void(QWidget*)> m_act;
    QTimer m_timer;
    QPointer<QWidget> m_done;
    int m_waits = 0;
};

// Closes each modal window as it comes up, as a user would, and keeps its name.
class ModalWindowCloser : public ModalWindowWatch
{
public:
    QStringList closed;

    ModalWindowCloser()
        : ModalWindowWatch(false, [this](QWidget* window) {
              closed << window->objectName();
              window->close();
          })
    {
    }
};
