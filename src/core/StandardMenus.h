#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;
class QTimer;
class QToolBar;
class QWidget;

// The menu bar ctbMenu of a record window or document editor, with the parts
// they all share: File > New with the six kinds of record, the View menu of
// the six lists and the Help menu, each item enabled only when its window can
// open; the dispatch of those shared commands; and the pause after a menu
// command (tmrMenuSelection, 50 ms) during which the bars take no second
// command, so that a double click on an item does not run it twice.
//
// A window builds its own menus between the shared ones with addMenu and
// addItem; every item hands its command text to the window's dispatch.
class StandardMenus : public QObject
{
    Q_OBJECT
public:
    using Dispatch = std::function<void(const QString& command)>;

    StandardMenus(QMainWindow* window, Dispatch dispatch);

    QMenuBar* menuBar() const { return m_menuBar; }
    QTimer* pauseTimer() const { return m_timer; }
    // The tool bar that the end of the pause enables again with the menu bar.
    void setToolBar(QToolBar* toolBar) { m_toolBar = toolBar; }

    // A title of the bar; its items take their access keys when it opens.
    QMenu* addMenu(const QString& title);
    // An item named after its command; choosing it dispatches the command text.
    QAction* addItem(QMenu* menu, const QString& caption, const QString& command);
    // "New Invoice" ... "New Customer" under title.
    QMenu* addNewMenu(QMenu* file, const QString& title = QStringLiteral("New"));
    QMenu* addViewMenu();
    QMenu* addHelpMenu();

    // Disables the menu bar until the pause is over; keys it held go back to their box first.
    void pause();
    // Ends a pause at once and enables both bars.
    void endPause();

    // Runs a "new ...", "view ... list" or help command (any case) for window;
    // false when the command is none of them.
    static bool runSharedCommand(const QString& command, QWidget* window);

private:
    QMainWindow* m_window;
    Dispatch m_dispatch;
    QMenuBar* m_menuBar;
    QTimer* m_timer;
    QToolBar* m_toolBar = nullptr;
};
