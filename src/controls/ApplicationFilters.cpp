#include "ApplicationFilters.h"

#include <QEvent>
#include <QList>
#include <QMetaObject>

namespace {

// Sees each key press first of the program's filters, as the question whether it is a
// shortcut, which comes before the press itself and which the bridge leaves alone, and puts the
// program's filters back in front once it has been handled: Qt goes through the filters of an
// event as they stand.
class ProgramFilters : public QObject
{
public:
    using QObject::QObject;

    void add(QObject* filter)
    {
        m_filters.removeAll(nullptr);
        m_filters.removeAll(filter);
        m_filters.append(filter);
        qApp->installEventFilter(filter);
        qApp->installEventFilter(this);
    }

    void remove(QObject* filter)
    {
        m_filters.removeAll(filter);
        qApp->removeEventFilter(filter);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride && event->spontaneous() && !m_queued) {
            m_queued = true;
            QMetaObject::invokeMethod(this, &ProgramFilters::putInFront, Qt::QueuedConnection);
        }
        return false;
    }

private:
    // Installing a filter again moves it to the front: in the order they came, the program's
    // filters stand as they were put, before any other.
    void putInFront()
    {
        m_queued = false;
        m_filters.removeAll(nullptr);
        for (const QPointer<QObject>& filter : std::as_const(m_filters))
            qApp->installEventFilter(filter);
        qApp->installEventFilter(this);
    }

    QList<QPointer<QObject>> m_filters;
    bool m_queued = false;
};

ProgramFilters& programFilters()
{
    static QPointer<ProgramFilters> filters;
    if (!filters)
        filters = new ProgramFilters(qApp);
    return *filters;
}

} // namespace

void AddProgramFilter(QObject* filter)
{
    programFilters().add(filter);
}

void RemoveProgramFilter(QObject* filter)
{
    programFilters().remove(filter);
}
