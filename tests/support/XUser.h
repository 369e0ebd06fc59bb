#pragma once

// What a user does at the desktop of the X server the test's windows are shown on
// (tests/support/x-session): answers the program's message boxes with a key, and works in a
// modal window, which waits in a loop of its own, once it has the keys (ActiveWindow.h).

#include "ActiveWindow.h"
#include "AnswerKeys.h"
#include "MessageService.h"
#include "ScriptedMessageService.h"
#include "XDesktop.h"
#include "XKeyboard.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

// The program's own message boxes for its time, each answered with Return once it has come
// up, has the keys and takes them, its text kept; after it, the program's messages are
// answered from a script again.
class MessageBoxAnswers : public QObject
{
public:
    explicit MessageBoxAnswers(XKeyboard& keys) : m_keys(keys)
    {
        MessageService::install(nullptr);
        connect(&m_look, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || box == m_answered || !HasTheKeys(box) || !TakesKeys(*box))
                return;
            m_answered = box;
            texts << box->text();
            m_keys.tap(QStringLiteral("Return"));
        });
        m_look.start(10);
    }
    ~MessageBoxAnswers() override { ScriptedMessageService::install(); }

    QStringList texts;

private:
    XKeyboard& m_keys;
    QTimer m_look;
    QPointer<QMessageBox> m_answered;
};

// A user's work in the window of that name, done once it has come up and has the keys: a
// modal window waits for the user in a loop of its own, from which the work is done.
class WhenActive : public QObject
{
public:
    WhenActive(const QString& name, std::function<void()> work) : m_work(std::move(work))
    {
        connect(&m_look, &QTimer::timeout, this, [this, name] {
            if (!windowWithTheKeys(name))
                return;
            m_look.stop();
            m_work();
            done = true;
        });
        m_look.start(10);
    }

    bool done = false;

private:
    std::function<void()> m_work;
    QTimer m_look;
};
