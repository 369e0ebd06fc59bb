#pragma once

#include <QEvent>
#include <QObject>

#include <functional>
#include <utility>

// Runs `act` once, when `target` next gets an event of `type`, before it handles it.
class OnEvent : public QObject
{
public:
    OnEvent(QObject* target, QEvent::Type type, std::function<void()> act)
        : m_type(type), m_act(std::move(act))
    {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == m_type && m_act) {
            watched->removeEventFilter(this);
            std::exchange(m_act, nullptr)();
        }
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_act;
};
