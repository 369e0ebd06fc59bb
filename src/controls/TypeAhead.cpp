#include "TypeAhead.h"

#include "ApplicationFilters.h"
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

// The keys reach the window's QWindow first, then the box Qt forwards them to.
bool addressedToClosedWindow(QObject* receiver)
{
    if (auto* widget = qobject_cast<QWidget*>(receiver))
        return HasClosed(widget->window());
    if (auto* window = qobject_cast<QWindow*>(receiver)) {
        const QWidgetList windows = QApplication::topLevelWidgets();
        const auto widget = std::find_if(windows.cbegin(), windows.cend(), [window](QWidget* top) {
            return top->windowHandle() == window;
        });
        return widget != windows.cend() && HasClosed(*widget);
    }
    return false;
}

class TypeAhead : public QObject
{
public:
    explicit TypeAhead(QObject* parent) : QObject(parent)
    {
        m_expiry.setSingleShot(true);
        m_expiry.setInterval(2000);
        connect(&m_expiry, &QTimer::timeout, this, [this] { m_held.clear(); });
        // Once the activation of the window has settled: the window puts its focus where
        // the user left it.
        connect(qApp, &QApplication::focusChanged, this, &TypeAhead::deliverHeld,
                Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Keys the window system delivers; those handed on here come again unmarked.
        if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) ||
            !event->spontaneous())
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

void InstallTypeAhead()
{
    InstallApplicationFilter<TypeAhead>();
}
