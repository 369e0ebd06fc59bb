#include "MenuBarKeys.h"

#include "ReaderKeys.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QWindow>

#include <utility>

namespace {

const char* const kWatchName = "zapMenuBarKeys";

// The box each bar took the keys from.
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

private:
    // From a box of its window; back from one of its menus, it keeps the box it had.
    void focusChanged(QWidget* old, QWidget* now)
    {
        if (now == m_bar && old && old != m_bar && old->window() == m_bar->window())
            m_box = old;
    }

    QMenuBar* m_bar;
    QPointer<QWidget> m_box;
};

// Looks at commands and clicks while a bar holds the keys, before they act.
class GiveBackOnCommand : public KeyRule
{
public:
    bool take(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Shortcut && type != QEvent::MouseButtonPress)
            return false;
        auto* bar = qobject_cast<QMenuBar*>(QApplication::focusWidget());
        MenuBarKeys* keys = bar ? MenuBarKeys::of(bar) : nullptr;
        if (!keys)
            return false;
        if (type == QEvent::Shortcut) {
            // The bar's own titles (Alt+F) open its menus.
            if (watched != bar)
                keys->giveBack();
        } else if (auto* widget = qobject_cast<QWidget*>(watched);
                   widget && widget != bar && widget->window() == bar->window()) {
            keys->giveBack();
        }
        return false;
    }
};

// Qt's menu bar takes the keys when Alt comes up after it went down, unless it saw a key or a
// command in between; a command that a rule of the program gave at once (a button's access key)
// or stopped, it never saw, and Alt let go after Alt+S left the bar holding the keys, most often
// when Alt came up before S (a chord sent at once). Alt let go after another key is no key of
// its own.
class AltAlone : public KeyRule
{
public:
    bool take(QObject* receiver, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (!IsKeyEvent(*event) || !qobject_cast<QWindow*>(receiver) || !TypedByUser(*event))
            return false;
        const bool alt = static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Alt;
        if (type == QEvent::KeyRelease) {
            if (!alt || !std::exchange(m_altDown, false) || !std::exchange(m_withOther, false))
                return false;
            event->accept();
            return true;
        }
        if (alt && !static_cast<const QKeyEvent*>(event)->isAutoRepeat()) {
            m_altDown = true;
            m_withOther = false;
        } else if (!alt && m_altDown) {
            m_withOther = true;
        }
        return false;
    }

private:
    bool m_altDown = false;
    bool m_withOther = false;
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

KeyRulePtr MenuBarKeysRule()
{
    return std::make_unique<GiveBackOnCommand>();
}

KeyRulePtr AltAloneRule()
{
    return std::make_unique<AltAlone>();
}
