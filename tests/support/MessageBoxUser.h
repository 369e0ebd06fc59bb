#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

// Answers the program's real message boxes as a user does: each once it has
// taken the activation, and with it the focus, from the window below. OK boxes
// are accepted, questions answered No.
class MessageBoxUser : public QObject
{
public:
    QStringList texts;

    MessageBoxUser()
    {
        connect(&m_timer, &QTimer::timeout, this, &MessageBoxUser::look);
        m_timer.start(10);
    }

private:
    void look()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box == m_answered)
            return;
        // Not active after a second: the test must not hang on it.
        if (QApplication::activeWindow() != box && ++m_waits < 100)
            return;
        m_waits = 0;
        m_answered = box;
        texts << box->text();
        box->button(box->button(QMessageBox::Ok) ? QMessageBox::Ok : QMessageBox::No)->click();
    }

    QTimer m_timer;
    QPointer<QMessageBox> m_answered;
    int m_waits = 0;
};
