#pragma once

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>

class NavigationBar;
class QWidget;

// The windows of the program that are loaded, each under its name (also its
// objectName) with an integer handle that openers pass around; and the
// factories by which one window opens another by name, so that the core
// never includes a window of a subsystem.
class WindowRegistry
{
public:
    using Factory = std::function<QWidget*()>;

    // Registers a loaded window; returns its handle (never 0). The window
    // leaves the registry when it is unloaded or destroyed.
    static int registerWindow(QWidget* window, const QString& name);
    // 0 for a window that is not registered.
    static int handleOf(const QWidget* window);
    static QWidget* windowByHandle(int handle);
    static QList<QWidget*> loadedWindows();
    // Loaded windows whose name equals name without regard to case.
    static QList<QWidget*> windowsNamed(const QString& name);
    // Forgets the window at once, then closes it, hidden even where it never showed, and
    // deletes it.
    static void unload(QWidget* window);

    static void registerFactory(const QString& name, Factory factory);
    static bool hasFactory(const QString& name);
    // The names of the windows create() can make, as registered.
    static QStringList factoryNames();
    // A new window from the factory of that name, registered; nullptr when
    // no factory has that name.
    static QWidget* create(const QString& name);

    // Positions in twips. A window moved here reports the twips it was given
    // while it stays where it was put, so cascades add up exactly.
    static void moveTo(QWidget* window, const QPoint& twips);
    static QPoint positionOf(const QWidget* window);
};

// Loaded windows, visible or hidden.
int CountOpenForms();
// The loaded window with that handle; nullptr when it has been closed.
QWidget* GetFormByHandle(int handle);

// "frmInvoiceList" for "invoice", ... "frmCustomerList" for "customer" (any
// case); "" for another text.
QString listWindowName(const QString& kind);
bool isListWindowName(const QString& name);

// Shows the list that a "view ... list" command names (any case) and unloads
// every other list window. Refused with "To <command>" + message 909 while a
// modal window is open. Returns the list shown, nullptr otherwise.
QWidget* OpenListWindow(const QString& command);
void CloseOtherListWindows(QWidget* window);
// A click on item (group, item) of listWindow's navigation bar clbNavigation:
// keeps the window's position for the next list and, unless the item is the
// window's own list, shows that list and unloads this one.
void SwitchListByNavigationBar(QWidget* listWindow, int group, int item);
// The six items of group 1: "Invoice" 1, "Quotation" 2, "Product" 3,
// "Supplier" 4, "Salesperson" 5, "Customer" 6.
void FillNavigationBar(NavigationBar* bar);

void SetListWindowPosition(int left, int top);
void SetRecordWindowPosition(int left, int top);
// position - 2400 when the window would come within 500 twips of the screen's
// far edge, else position; one step, not tested again.
int FitWindowPosition(int screenExtent, int windowExtent, int position);
// A record window's place when it loads: at the next cascade position,
// pulled back from the screen's edges, and the cascade moved on 300 twips.
void PlaceRecordWindow(QWidget* window);
// Shows a window of ours modal and returns when it has closed; then it is
// unloaded. Dialogs run their own loop; other windows are closed by the user.
void ShowModalWindow(QWidget* window);
// True when OpenNewRecordWindow can open the record window the command names.
bool canOpenNewRecordWindow(const QString& command);
// "new invoice" ... "new customer" (any case): a new record window of that
// kind in add mode, reporting to no list; modal while a modal window is open.
// Nothing when that kind of record window is not available.
void OpenNewRecordWindow(const QString& command);
