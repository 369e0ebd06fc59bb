#include "TypeAhead.h"

#include "ReaderKeys.h"
#include "WindowClosed.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <deque>
#include <memory>

namespace {

// The keys reach the window's QWindow first, then the box Qt forwards them to. A popup (a
// choice box's list, a menu) is no window that keys are typed for: they come to the window under
// it, which hands them on to the popup while it is open.
bool addressedToClosedWindow(QObject* receiver)
{
    if (auto* widget = qobject_cast<QWidget*>(receiver))
        return widget->window()->windowType() != Qt::Popup && HasClosed(widget->window());
    if (auto* window = qobject_cast<QWindow*>(receiver); window && window->handle()) {
        QWidget* widget = QWidget::find(window->winId());
        return widget && HasClosed(widget);
    }
    return false;
}

class TypeAhead : public QObject, public KeyRule
{
public:
    TypeAhead()
    {
        m_expiry.setSingleShot(true);
        m_expiry.setInterval(2000);
        connect(&m_expiry, &QTimer::timeout, this, [this] { m_held.clear(); });
        // Once the activation of the window has settled: the window puts its focus where
        // the user left it.
        connect(qApp, &QApplication::focusChanged, this, &TypeAhead::deliverHeld,
                Qt::QueuedConnection);
    }

    bool take(QObject* watched, QEvent* event) override
    {
        // Keys typed; those handed on here come again as the program's (or, handed on by the
        // screen reader's rule, to a window that is open).
        if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) ||
            !TypedByUser(*event))
            return false;
        if (!addressedToClosedWindow(watched)) {
            // Keys held for a window that has gone were typed before this one.
            deliverHeld();
            return false;
        }
        m_held.emplace_back(static_cast<QKeyEvent*>(event->clone()));
        deliverHeld();
        return true;
    }

private:
    // Each held key, oldest first, to the window with the focus; a key may move the
    // focus (Tab, Enter opening a window), so the window is asked anew for every key.
    void deliverHeld()
    {
        while (!m_held.empty()) {
            QWidget* focus = QApplication::focusWidget();
            QWindow* window =
                focus && !HasClosed(focus->window()) ? focus->window()->windowHandle() : nullptr;
            if (!window) {
                if (!m_expiry.isActive())
                    m_expiry.start();
                return;
            }
            const std::unique_ptr<QKeyEvent> key = std::move(m_held.front());
            m_held.pop_front();
            QCoreApplication::sendEvent(window, key.get());
        }
        m_expiry.stop();
    }

    std::deque<std::unique_ptr<QKeyEvent>> m_held;
    QTimer m_expiry;
};

} // namespace

KeyRulePtr TypeAheadRule()
{
    return std::make_unique<TypeAhead>();
}
