#include "ModalBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QList>
#include <QMetaObject>
#include <QWindow>

#include <utility>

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

class ReadyWatch;

// The watches waiting for the program's last wait to end.
QList<QPointer<ReadyWatch>>& readyWatches()
{
    static QList<QPointer<ReadyWatch>> watches;
    return watches;
}

class ReadyWatch : public QObject
{
public:
    ReadyWatch(QObject* context, std::function<bool()> ready, std::function<void()> act)
        : QObject(context), m_ready(std::move(ready)), m_act(std::move(act))
    {
        readyWatches() << this;
        if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance())) {
            connect(application, &QApplication::focusChanged, this, &ReadyWatch::lookAgain);
            connect(application, &QGuiApplication::focusWindowChanged, this,
                    &ReadyWatch::lookAgain);
        }
        lookAgain();
    }

    ~ReadyWatch() override
    {
        readyWatches().removeAll(this);
        for (const QPointer<QObject>& watched : std::as_const(m_watched)) {
            if (watched)
                watched->removeEventFilter(this);
        }
    }

    // Once the event that tells it has been handled, and with it whatever it ends.
    void lookAgain()
    {
        if (m_looking || !m_act)
            return;
        m_looking = true;
        QMetaObject::invokeMethod(this, &ReadyWatch::look, Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide || event->type() == QEvent::MouseButtonRelease)
            lookAgain();
        return false;
    }

private:
    void look()
    {
        m_looking = false;
        if (!m_act)
            return;
        if (!m_ready()) {
            watchWhatHolds();
            return;
        }
        const std::function<void()> act = std::exchange(m_act, {});
        deleteLater();
        // `act` may wait, and its context go meanwhile: nothing of this is used from here on.
        act();
    }

    // What holds the program up besides its waits and the focus, each until its own event.
    void watchWhatHolds()
    {
        watch(QApplication::activePopupWidget());
        watch(QApplication::activeModalWidget());
        auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
        if (button && button->isDown()) {
            watch(button);
            connect(button, &QAbstractButton::released, this, &ReadyWatch::lookAgain,
                    Qt::UniqueConnection);
        }
    }

    void watch(QWidget* widget)
    {
        if (!widget || m_watched.contains(widget))
            return;
        m_watched << widget;
        widget->installEventFilter(this);
        connect(widget, &QObject::destroyed, this, &ReadyWatch::lookAgain);
    }

    std::function<bool()> m_ready;
    std::function<void()> m_act;
    QList<QPointer<QObject>> m_watched;
    bool m_looking = false;
};

} // namespace

ProgramWait::ProgramWait()
{
    ++g_waits;
}

ProgramWait::~ProgramWait()
{
    if (--g_waits > 0)
        return;
    for (const QPointer<ReadyWatch>& watch : std::as_const(readyWatches())) {
        if (watch)
            watch->lookAgain();
    }
}

bool ProgramWait::any()
{
    return g_waits > 0;
}

QObject* whenReady(QObject* context, std::function<bool()> ready, std::function<void()> act)
{
    return new ReadyWatch(context, std::move(ready), std::move(act));
}

int waitForAnswer(QDialog& dialog)
{
    const ProgramWait waiting;
    return dialog.exec();
}
