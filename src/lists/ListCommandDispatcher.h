#pragma once

#include "ListBars.h"
#include "ListCommandRegistry.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class ListWindow;
class QMenu;
class QMenuBar;
class QTimer;
class QToolBar;
class QWidget;

// The menu bar ctbMenu and tool bar ctbToolBar of a list window and the
// dispatch of their commands: each item carries a command text, and the
// chosen text is compared in lower case with the window's table of commands.
// The bar used is disabled around the command and enabled again by the
// 50 ms timer tmrMenuSelection, so that repeated clicks run nothing.
class ListCommandDispatcher : public QObject
{
    Q_OBJECT
public:
    explicit ListCommandDispatcher(ListWindow& window);

    // Builds both bars into the window; the quick-search box goes onto the tool bar.
    void buildBars(QWidget* searchBox);

    // A menu item or a tool-bar item was chosen.
    void menuItemChosen(const QString& command);
    void toolBarItemChosen(const QString& command);

    // The operation a command reaches, empty when it reaches none: a text
    // the table lacks, or a command whose subsystem is not there.
    std::function<void()> menuOperation(const QString& command) const;
    std::function<void()> toolBarOperation(const QString& command) const;

    // The menu bar with every item in its menus.
    QMenuBar* menuBar();
    QToolBar* toolBar() const { return m_toolBar; }
    QTimer* guardTimer() const { return m_timer; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillMenus();
    std::function<void()> sharedOperation(const QString& lower, const QString& command) const;
    std::function<void()> hook(const QString& operation, ListCommandRegistry::Call call) const;
    std::function<void()> withGridDisabled(std::function<void()> operation) const;
    std::function<void()> rowOperation(const QString& operation) const;
    std::function<void()> dialog(const QString& name, const QString& category) const;
    ListCommandRegistry::Call call(const QString& command) const;
    void enableBars();

    ListWindow& m_window;
    QMenuBar* m_menuBar = nullptr;
    QList<QMenu*> m_titles;
    // The menus' items until they are filled.
    QList<ListBars::Item> m_menuItems;
    QToolBar* m_toolBar = nullptr;
    QTimer* m_timer = nullptr;
};
