/*
 * Builds a window's menu bar with the shared New, View and Help menus, and turns their items back
 * into command strings. Each item carries its command as object name and data, and choosing it
 * passes that text to the window's dispatch. runSharedCommand recognises the shared ones by
 * case-insensitive text, matching the captions built from kKinds and kHelpItems. pause disables
 * the bar until the single-shot timer calls endPause.
 */
#include "StandardMenus.h"

#include "AccessLetters.h"
#include "AppGlobals.h"
#include "MenuBarKeys.h"
#include "SharedCommands.h"
#include "WindowRegistry.h"
#include "frmAbout.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>

namespace {

// One list serves both New and View, so the two menus name the same six kinds in the same order.
const char* const kKinds[] = {"Invoice",  "Quotation",   "Product",
                              "Supplier", "Salesperson", "Customer"};

struct HelpItem
{
    const char* caption; // nullptr: a separator
    const char* command;
};

// Entries with a null caption become separators. The About caption is replaced at build time by
// one carrying the application title.
constexpr HelpItem kHelpItems[] = {
    {"User's Guide", "User Manual"},
    {nullptr, nullptr},
    {"Technical Support", "Technical Support"},
    {"Product Update", "Product Update"},
    {nullptr, nullptr},
    {"Go To Quince", "Go To Quince"},
    {"Feedback", "Feedback"},
    {nullptr, nullptr},
    {"About", "About"},
};

} // namespace

// The object, the bar and the timer all have the window as parent, so they go with it.
StandardMenus::StandardMenus(QMainWindow* window, Dispatch dispatch)
    : QObject(window), m_window(window), m_dispatch(std::move(dispatch)),
      m_menuBar(new QMenuBar(window)), m_timer(new QTimer(window))
{
    m_menuBar->setObjectName(QStringLiteral("ctbMenu"));
    window->setMenuBar(m_menuBar);
    KeysBackFromMenuBar(m_menuBar);
    m_timer->setObjectName(QStringLiteral("tmrMenuSelection"));
    m_timer->setSingleShot(true);
    m_timer->setInterval(50);
    connect(m_timer, &QTimer::timeout, this, &StandardMenus::endPause);
}

QMenu* StandardMenus::addMenu(const QString& title)
{
    QMenu* menu = m_menuBar->addMenu(title);
    KeyMenuItemsWhenShown(menu);
    return menu;
}

QAction* StandardMenus::addItem(QMenu* menu, const QString& caption, const QString& command)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(command);
    action->setData(command);
    // The command is captured by value, and this object as context ends the connection when it is
    // destroyed.
    connect(action, &QAction::triggered, this, [this, command] { m_dispatch(command); });
    return action;
}

QMenu* StandardMenus::addNewMenu(QMenu* file, const QString& title)
{
    QMenu* menu = file->addMenu(title);
    for (const char* kind : kKinds) {
        const QString command = QStringLiteral("New ") + QString::fromLatin1(kind);
        // Example: caption Invoice, command New Invoice. Whether it is enabled is decided once
        // here, not when the menu opens.
        addItem(menu, QString::fromLatin1(kind), command)
            ->setEnabled(canOpenNewRecordWindow(command));
    }
    return menu;
}

QMenu* StandardMenus::addViewMenu()
{
    QMenu* menu = addMenu(QStringLiteral("&View"));
    menu->menuAction()->setData(QStringLiteral("View Record List"));
    for (const char* kind : kKinds) {
        const QString caption = QString::fromLatin1(kind) + QStringLiteral(" List");
        // Example: Product gives the caption Product List and the command View Product List, which
        // runSharedCommand's view/list test accepts.
        addItem(menu, caption, QStringLiteral("View ") + caption)
            ->setEnabled(WindowRegistry::hasFactory(listWindowName(QString::fromLatin1(kind))));
    }
    return menu;
}

QMenu* StandardMenus::addHelpMenu()
{
    QMenu* menu = addMenu(QStringLiteral("&Help"));
    menu->menuAction()->setData(QStringLiteral("Help"));
    for (const HelpItem& item : kHelpItems) {
        if (!item.caption) {
            menu->addSeparator();
            continue;
        }
        const QString command = QString::fromLatin1(item.command);
        const QString caption = command == QLatin1String("About")
                                    ? QStringLiteral("About ") + AppGlobals::applicationTitle()
                                    : QString::fromLatin1(item.caption);
        addItem(menu, caption, command);
    }
    return menu;
}

void StandardMenus::pause()
{
    // A disabled bar that held the keys would hand them on to the next control.
    GiveKeysBackFromMenuBar(m_menuBar);
    m_menuBar->setEnabled(false);
    m_timer->start();
}

void StandardMenus::endPause()
{
    // Stopping the timer lets a direct call end the pause early without a later timeout running it
    // again.
    m_timer->stop();
    m_menuBar->setEnabled(true);
    if (m_toolBar)
        m_toolBar->setEnabled(true);
}

bool StandardMenus::runSharedCommand(const QString& command, QWidget* window)
{
    // Matching uses the lowered copy, but the open calls get the command as written. For example,
    // NEW Invoice reaches OpenNewRecordWindow("NEW Invoice"). A recognised command returns true
    // without looking at what the call returned.
    const QString lower = command.toLower();
    if (lower.startsWith(QLatin1String("new ")))
        OpenNewRecordWindow(command);
    else if (lower.startsWith(QLatin1String("view ")) && lower.endsWith(QLatin1String(" list")))
        OpenListWindow(command);
    else if (lower == QLatin1String("user manual"))
        OpenUserManual(window, AppGlobals::UserManualPath);
    else if (lower == QLatin1String("technical support"))
        OpenTechnicalSupportPage(window, AppGlobals::SupportPageAddress);
    else if (lower == QLatin1String("product update"))
        OpenProductUpdatePage(window, AppGlobals::ProductUpdatePageAddress);
    else if (lower == QLatin1String("go to quince"))
        OpenHomePage(window, AppGlobals::HomePageAddress);
    else if (lower == QLatin1String("feedback"))
        OpenFeedbackPage(window, AppGlobals::ContactPageAddress);
    else if (lower == QLatin1String("about"))
        ShowAboutBox(window);
    else
        return false;
    return true;
}
