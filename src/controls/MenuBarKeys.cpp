#include "MenuBarKeys.h"

#include "ApplicationFilters.h"

#include <QApplication>
#include <QEvent>
#include <QMenuBar>
#include <QPointer>

namespace {

const char* const kWatchName = "zapMenuBarKeys";

class MenuBarKeys : public QObject
{
public:
    explicit MenuBarKeys(QMenuBar* bar) : QObject(bar), m_bar(bar)
    {
        setObjectName(QLatin1String(kWatchName));
        connect(qApp, &QApplication::focusChanged, this, &MenuBarKeys::focusChanged);
    }

    static MenuBarKeys* of(QMenuBar* bar)
    {
        return bar->findChild<MenuBarKeys*>(QLatin1String(kWatchName), Qt::FindDirectChildrenOnly);
    }

    void giveBack()
    {
        // The window's focus, also while another window is active.
        if (m_bar->window()->focusWidget() != m_bar || !m_box || !m_box->isEnabled() ||
            !m_box->isVisibleTo(m_bar->window()))
            return;
        // As the bar gives it back when it leaves its keyboard mode by itself: the box gets its
        // selection back with it (BoxAccessKeys).
        m_box->setFocus(Qt::MenuBarFocusReason);
    }

protected:
    // Sees the application's events only while the bar holds the keys.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Shortcut:
            // The bar's own titles (Alt+F) open its menus.
            if (watched != m_bar)
                giveBack();
            break;
        case QEvent::MouseButtonPress: {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && widget != m_bar && widget->window() == m_bar->window())
                giveBack();
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    void focusChanged(QWidget* old, QWidget* now)
    {
        if (now == m_bar) {
            // From a box of its window; back from one of its menus, it keeps the box it had.
            if (old && old != m_bar && old->window() == m_bar->window())
                m_box = old;
            if (!m_watching)
                AddProgramFilter(this);
            m_watching = true;
        } else if (old == m_bar && m_watching) {
            RemoveProgramFilter(this);
            m_watching = false;
        }
    }

    QMenuBar* m_bar;
    QPointer<QWidget> m_box;
    bool m_watching = false;
};

} // namespace

void KeysBackFromMenuBar(QMenuBar* bar)
{
    if (!MenuBarKeys::of(bar))
        new MenuBarKeys(bar);
}

void GiveKeysBackFromMenuBar(QMenuBar* bar)
{
    if (MenuBarKeys* keys = MenuBarKeys::of(bar))
        keys->giveBack();
}
