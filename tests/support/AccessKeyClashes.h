#pragma once

#include "AccessLetters.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QStackedWidget>
#include <QStringList>
#include <QTabBar>
#include <QWidget>

#include <algorithm>
#include <utility>

// The Alt+letter keys a window gives the user, as Qt registers them: menu
// titles, buttons (tool-bar ones too), labels of a box, group boxes and tabs.
// Only the current page of a stack or tab widget shows, so two keys clash
// when they can be live at once: both outside any stack, on one page, or one
// on a page and one outside its stack.
class AccessKeyClashes
{
public:
    // "Alt+K: what and what" for every pair of clashing keys; empty when none clash.
    static QStringList of(QWidget* window)
    {
        QList<Holder> holders;
        const auto add = [&](const QString& text, const QWidget* widget, const QString& what) {
            const QKeySequence key = QKeySequence::mnemonic(text);
            if (!key.isEmpty())
                holders.append({key, pagesHolding(widget, window),
                                QStringLiteral("%1 \"%2\"").arg(what, text)});
        };
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (w->window() != window || !shows(w, window))
                continue;
            const QString name = w->objectName().isEmpty()
                                     ? QString::fromLatin1(w->metaObject()->className())
                                     : w->objectName();
            if (auto* bar = qobject_cast<QMenuBar*>(w)) {
                for (QAction* menu : bar->actions())
                    add(menu->text(), bar, QStringLiteral("menu"));
            } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
                add(button->text(), button, name);
            } else if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy()) {
                add(label->text(), label, name);
            } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
                add(group->title(), group, name);
            } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
                for (int i = 0; i < tabs->count(); ++i)
                    add(tabs->tabText(i), tabs, name + QStringLiteral(" tab"));
            }
        }
        QStringList clashes;
        for (qsizetype i = 0; i < holders.size(); ++i) {
            for (qsizetype j = i + 1; j < holders.size(); ++j) {
                const Holder& a = holders.at(i);
                const Holder& b = holders.at(j);
                if (a.key == b.key && meet(a.pages, b.pages))
                    clashes << QStringLiteral("%1: %2 and %3")
                                   .arg(a.key.toString(QKeySequence::PortableText), a.what, b.what);
            }
        }
        return clashes;
    }

    // The faults of a menu's keys, its submenus' too: "Menu: no key on "Item"",
    // "Menu: Alt+K: "Item" and "Item""; empty when every item has a key no
    // other item of its menu has.
    static QStringList inMenu(const QMenu* menu)
    {
        QStringList faults;
        QList<std::pair<QKeySequence, QString>> keys;
        const QString title = menu->title();
        for (QAction* item : menu->actions()) {
            if (item->isSeparator() || !item->isVisible())
                continue;
            if (const QMenu* submenu = item->menu())
                faults << inMenu(submenu);
            const QKeySequence key = QKeySequence::mnemonic(item->text());
            if (key.isEmpty()) {
                faults << QStringLiteral("%1: no key on \"%2\"").arg(title, item->text());
                continue;
            }
            for (const auto& [other, text] : std::as_const(keys)) {
                if (other == key)
                    faults << QStringLiteral("%1: %2: \"%3\" and \"%4\"")
                                  .arg(title, key.toString(QKeySequence::PortableText), text,
                                       item->text());
            }
            keys.append({key, item->text()});
        }
        return faults;
    }

private:
    // The pages of stacks (a tab widget's among them) that hold the widget, outermost first.
    static QList<const QWidget*> pagesHolding(const QWidget* widget, const QWidget* window)
    {
        QList<const QWidget*> pages;
        for (const QWidget* w = widget; w && w != window; w = w->parentWidget()) {
            if (qobject_cast<const QStackedWidget*>(w->parentWidget()))
                pages.prepend(w);
        }
        return pages;
    }

    struct Holder
    {
        QKeySequence key;
        QList<const QWidget*> pages;
        QString what;
    };

    // Shown with its window, or on a page of a stack that a tab brings up.
    static bool shows(const QWidget* widget, const QWidget* window)
    {
        for (const QWidget* w = widget; w && w != window; w = w->parentWidget()) {
            if (w->isHidden() && !qobject_cast<const QStackedWidget*>(w->parentWidget()))
                return false;
        }
        return true;
    }

    static bool meet(const QList<const QWidget*>& a, const QList<const QWidget*>& b)
    {
        const qsizetype n = std::min(a.size(), b.size());
        return std::equal(a.begin(), a.begin() + n, b.begin());
    }
};

// The letters that the shown, enabled controls of a window take with Alt, as Qt
// registers them: menu titles, buttons (tool-bar ones too), labels of a box, group
// boxes and tabs.
inline QSet<QChar> takenLetters(QWidget* window)
{
    QSet<QChar> taken;
    const auto add = [&taken](const QString& text) {
        if (const QChar key = accessKeyOf(text); !key.isNull())
            taken.insert(key);
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window || !w->isVisible() || !w->isEnabled())
            continue;
        if (auto* bar = qobject_cast<QMenuBar*>(w)) {
            for (QAction* menu : bar->actions())
                add(menu->text());
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            add(button->text());
        } else if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy()) {
            add(label->text());
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            add(group->title());
        } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < tabs->count(); ++i) {
                if (tabs->isTabEnabled(i))
                    add(tabs->tabText(i));
            }
        }
    }
    return taken;
}
