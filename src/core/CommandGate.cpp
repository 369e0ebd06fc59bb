#include "CommandGate.h"

#include <QEvent>

namespace {

const char* const kStateName = "zapCommandGate";

// What a window's gates share: the commands running, and a deletion held back.
class GateState : public QObject
{
public:
    explicit GateState(QWidget* window) : QObject(window)
    {
        setObjectName(QString::fromLatin1(kStateName));
        window->installEventFilter(this);
    }

    int running = 0;
    bool deletionHeld = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::DeferredDelete || watched != parent() || running == 0)
            return false;
        deletionHeld = true;
        return true;
    }
};

// A deletion that waited for a window's command: the window goes with this object, which is
// deleted later, when control returns to the event loop, as the window's own deleteLater()
// would have it. (Qt drops a second deleteLater() of the window itself.)
class HeldDeletion : public QObject
{
public:
    explicit HeldDeletion(QWidget* window) : m_window(window) {}
    ~HeldDeletion() override { delete m_window.data(); }

private:
    QPointer<QWidget> m_window;
};

GateState* stateOf(const QWidget* window)
{
    return static_cast<GateState*>(
        window->findChild<QObject*>(QString::fromLatin1(kStateName), Qt::FindDirectChildrenOnly));
}

} // namespace

CommandGate::CommandGate(QWidget* window) : m_window(window)
{
    GateState* state = stateOf(window);
    if (!state)
        state = new GateState(window);
    m_refused = state->running > 0 || HasClosed(window);
    ++state->running;
}

CommandGate::~CommandGate()
{
    if (!m_window)
        return;
    GateState* state = stateOf(m_window);
    if (--state->running > 0 || !state->deletionHeld)
        return;
    state->deletionHeld = false;
    (new HeldDeletion(m_window))->deleteLater();
}
