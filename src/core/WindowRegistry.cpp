/*
 * Keeps one process-wide record of the program's live windows, plus a table of factories that
 * build windows by name, and builds on both the routines that open, switch, place and close
 * windows. A window enters the record through registerWindow or create, gets the next integer
 * handle, and leaves when unload forgets it or Qt destroys it; QPointer entries let lookups skip a
 * window already deleted. Positions pass through twips: moveTo stores on the window both the twips
 * and the pixels they produced, so positionOf can return the exact twips while the window stays
 * put. OpenListWindow and the navigation bar unload the list windows they replace, and record
 * windows are placed on a cascade kept in AppGlobals.
 */
#include "WindowRegistry.h"

#include "AppGlobals.h"
#include "BusyPointer.h"
#include "MessageService.h"
#include "Messages.h"
#include "ModalBoxes.h"
#include "NavigationBar.h"
#include "Twips.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace {

// One registered window. Several entries may share a name, since a name can be registered more
// than once.
struct Entry
{
    // Becomes null by itself once the widget is deleted, which is why every loop below tests it
    // before use.
    QPointer<QWidget> window;
    // Taken from g_nextHandle, which only counts up, so a handle is not given out twice in one
    // run.
    int handle;
    QString name;
};

// A function-local static is built on first use, so registrations from other files' static
// initialisers find it ready.
QList<Entry>& entries()
{
    static QList<Entry> list;
    return list;
}

// Keeps the name in its registered case for factoryNames, while the map key is lower case.
struct NamedFactory
{
    QString name; // as registered
    WindowRegistry::Factory make;
};

// By name in lower case.
QHash<QString, NamedFactory>& factories()
{
    static QHash<QString, NamedFactory> map;
    return map;
}

// Pre-incremented in registerWindow, so the first handle is 1 and 0 stays free to mean "no
// window".
int g_nextHandle = 0;

// Property names under which moveTo records, on the window itself, the twips it was given and the
// pixel position they produced.
const char* const kTwipsProperty = "zapPositionTwips";
const char* const kPixelsProperty = "zapPositionPixels";

// Pairs the word used in "view <kind> list" commands and in navigation bar items with the factory
// name of that list window.
struct ListKind
{
    const char* kind;
    const char* window;
};

// The kind words match the navigation bar texts of FillNavigationBar in any case, which is how a
// bar item finds its list window.
constexpr ListKind kListKinds[] = {
    {"invoice", "frmInvoiceList"},         {"quotation", "frmQuotationList"},
    {"product", "frmProductList"},         {"supplier", "frmSupplierList"},
    {"salesperson", "frmSalesPersonList"}, {"customer", "frmCustomerList"},
};

struct RecordKind
{
    const char* command;
    const char* window;
    const char* member;
    const char* action;
};

// For each "new <kind>" command: the factory name of its record window, the property
// OpenNewRecordWindow sets on the new window, and the value it sets there.
constexpr RecordKind kRecordKinds[] = {
    {"new invoice", "frmInvoiceEntryModifier", "msInvoiceAction", "InvoiceAddNew"},
    {"new quotation", "frmQuotationEntryModifier", "msQuotationAction", "QuotationAddNew"},
    {"new product", "frmProductEntryModifier", "msProductAction", "ProductAddNew"},
    {"new supplier", "frmSupplierEntryModifier", "msSupplierAction", "SupplierAddNew"},
    {"new salesperson", "frmSalesPersonEntryModifier", "msSalesPersonAction", "SalesPersonAddNew"},
    {"new customer", "frmCustomerEntryModifier", "msCustomerAction", "CustomerAddNew"},
};

// Case-insensitive, because both sides are compared in lower case: "New Invoice" finds the first
// row, while "new invoices" finds none and gives nullptr.
const RecordKind* recordKind(const QString& command)
{
    const QString lower = command.toLower();
    for (const RecordKind& k : kRecordKinds) {
        if (lower == QLatin1String(k.command))
            return &k;
    }
    return nullptr;
}

// Also drops entries whose window is already gone, so an unload cleans up after any window deleted
// without notice.
void forget(QWidget* window)
{
    entries().removeIf([window](const Entry& e) { return e.window == window || !e.window; });
}

// The one list window of a kind, made when it is not loaded.
QWidget* loadedOrNewList(const QString& name)
{
    // Reuses the first loaded window of that name; create gives nullptr when no factory has the
    // name, and callers then stop.
    const QList<QWidget*> loaded = WindowRegistry::windowsNamed(name);
    return loaded.isEmpty() ? WindowRegistry::create(name) : loaded.first();
}

// raise and activateWindow bring a list that was already loaded, perhaps behind other windows, to
// the front and give it the focus.
void showList(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

// Sets the object name, so code that compares objectName (CloseOtherListWindows,
// SwitchListByNavigationBar) sees the registered name. A null window gets 0.
int WindowRegistry::registerWindow(QWidget* window, const QString& name)
{
    if (!window)
        return 0;
    // A window registered twice keeps its first handle and name; the second name is not applied.
    if (const int existing = handleOf(window))
        return existing;
    window->setObjectName(name);
    const int handle = ++g_nextHandle;
    entries().append({window, handle, name});
    // The entry is removed by handle, not by pointer, because the QPointer has already gone null
    // by the time destroyed is handled. After unload has forgotten the window, this finds nothing
    // to remove.
    QObject::connect(window, &QObject::destroyed, [handle] {
        entries().removeIf([handle](const Entry& e) { return e.handle == handle; });
    });
    return handle;
}

// The e.window test keeps a null argument from matching an entry whose window has been deleted.
int WindowRegistry::handleOf(const QWidget* window)
{
    for (const Entry& e : entries()) {
        if (e.window && e.window == window)
            return e.handle;
    }
    return 0;
}

// An entry whose window has been deleted but not yet removed yields nullptr through the QPointer.
QWidget* WindowRegistry::windowByHandle(int handle)
{
    if (handle == 0)
        return nullptr;
    for (const Entry& e : entries()) {
        if (e.handle == handle)
            return e.window;
    }
    return nullptr;
}

// Results come in registration order and include hidden windows.
QList<QWidget*> WindowRegistry::loadedWindows()
{
    QList<QWidget*> result;
    for (const Entry& e : entries()) {
        if (e.window)
            result << e.window;
    }
    return result;
}

// Case-insensitive: "FRMINVOICELIST" finds windows registered as "frmInvoiceList".
QList<QWidget*> WindowRegistry::windowsNamed(const QString& name)
{
    QList<QWidget*> result;
    for (const Entry& e : entries()) {
        if (e.window && e.name.compare(name, Qt::CaseInsensitive) == 0)
            result << e.window;
    }
    return result;
}

// Forgetting comes first, so handlers run by close() no longer find the window by name or handle.
// deleteLater defers deletion to the event loop, so a window may unload itself from one of its own
// slots and return safely.
void WindowRegistry::unload(QWidget* window)
{
    if (!window)
        return;
    forget(window);
    window->close();
    // Closed also where it never showed (HasClosed): a window that could not load what it
    // shows is unloaded from its own show.
    window->hide();
    window->deleteLater();
}

// A name that differs only in case replaces the earlier factory, since the key is lower case.
void WindowRegistry::registerFactory(const QString& name, Factory factory)
{
    factories().insert(name.toLower(), {name, std::move(factory)});
}

bool WindowRegistry::hasFactory(const QString& name)
{
    return factories().contains(name.toLower());
}

// The order follows the QHash and is unspecified.
QStringList WindowRegistry::factoryNames()
{
    QStringList names;
    for (const NamedFactory& factory : std::as_const(factories()))
        names << factory.name;
    return names;
}

// A factory that returns nullptr gives nullptr. A window the factory already registered keeps that
// registration and is not registered again under this name.
QWidget* WindowRegistry::create(const QString& name)
{
    const auto found = factories().constFind(name.toLower());
    if (found == factories().constEnd() || !found->make)
        return nullptr;
    QWidget* window = found->make();
    if (window && handleOf(window) == 0)
        registerWindow(window, name);
    return window;
}

// The pixel position is read back after the move, because the window system may put the window
// somewhere other than the requested pixels.
void WindowRegistry::moveTo(QWidget* window, const QPoint& twips)
{
    const QPoint pixels = Twips::toPixels(twips);
    window->move(pixels);
    window->setProperty(kTwipsProperty, twips);
    window->setProperty(kPixelsProperty, window->pos());
}

// While the window still sits at the stored pixels, the stored twips come back unchanged; once it
// has moved, the twips are worked out from pixels, which rounding can put a few twips off the
// cascade.
QPoint WindowRegistry::positionOf(const QWidget* window)
{
    const QVariant twips = window->property(kTwipsProperty);
    if (twips.isValid() && window->property(kPixelsProperty).toPoint() == window->pos())
        return twips.toPoint();
    return {Twips::fromPixels(window->x()), Twips::fromPixels(window->y())};
}

// Counts every registered window still alive, hidden ones included.
int CountOpenForms()
{
    return int(WindowRegistry::loadedWindows().size());
}

QWidget* GetFormByHandle(int handle)
{
    return WindowRegistry::windowByHandle(handle);
}

// Accepts only the bare kind word: "Invoice" gives "frmInvoiceList", but "invoices" gives an empty
// string.
QString listWindowName(const QString& kind)
{
    for (const ListKind& k : kListKinds) {
        if (kind.compare(QLatin1String(k.kind), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(k.window);
    }
    return QString();
}

bool isListWindowName(const QString& name)
{
    for (const ListKind& k : kListKinds) {
        if (name.compare(QLatin1String(k.window), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The command must read exactly "view <kind> list" in any case. For example, "View Product List"
// selects frmProductList, while any other text returns nullptr before a window is touched.
QWidget* OpenListWindow(const QString& command)
{
    BusyPointer busy;
    const QString lower = command.toLower();
    QString name;
    for (const ListKind& k : kListKinds) {
        if (lower == QStringLiteral("view %1 list").arg(QLatin1String(k.kind)))
            name = QString::fromLatin1(k.window);
    }
    if (name.isEmpty())
        return nullptr;
    // The busy pointer is released before the message box, so the pointer is normal while the user
    // reads the refusal.
    if (QApplication::activeModalWidget()) {
        busy.release();
        MessageService::instance().showMessageBox(AppGlobals::applicationTitle(),
                                                  QStringLiteral("To ") + lower + MessageText(909),
                                                  MessageService::Icon::None);
        return nullptr;
    }
    QWidget* window = loadedOrNewList(name);
    if (!window)
        return nullptr;
    showList(window);
    // The other lists are unloaded only after the chosen one shows, so the user is not left with
    // no list window in between.
    CloseOtherListWindows(window);
    return window;
}

// A null window unloads every list window. A window of the same name as the given one is kept, so
// duplicates of the shown list survive.
void CloseOtherListWindows(QWidget* window)
{
    const QString own = window ? window->objectName() : QString();
    // loadedWindows returns a copy, so unloading inside the loop does not disturb the iteration.
    for (QWidget* w : WindowRegistry::loadedWindows()) {
        if (w != window && isListWindowName(w->objectName()) &&
            w->objectName().compare(own, Qt::CaseInsensitive) != 0)
            WindowRegistry::unload(w);
    }
}

void SwitchListByNavigationBar(QWidget* listWindow, int group, int item)
{
    BusyPointer busy;
    // The position is stored before any early return, so it is kept even when the click leads
    // nowhere.
    const QPoint position = WindowRegistry::positionOf(listWindow);
    SetListWindowPosition(position.x(), position.y());
    const auto* bar = listWindow->findChild<NavigationBar*>(QStringLiteral("clbNavigation"));
    if (!bar)
        return;
    // The bar's item text, for example "Salesperson", becomes frmSalesPersonList. An item that is
    // not a list kind gives an empty name and stops here.
    const QString name = listWindowName(bar->itemText(group, item));
    if (name.isEmpty() || name.compare(listWindow->objectName(), Qt::CaseInsensitive) == 0)
        return;
    QWidget* window = loadedOrNewList(name);
    if (!window)
        return;
    showList(window);
    // The old list is unloaded only once its replacement shows.
    WindowRegistry::unload(listWindow);
}

// Every item text equals a kind word of kListKinds without regard to case, which
// SwitchListByNavigationBar relies on.
void FillNavigationBar(NavigationBar* bar)
{
    bar->addItem(1, 1, QStringLiteral("Invoice"), AppGlobals::InvoiceTitleColor);
    bar->addItem(1, 2, QStringLiteral("Quotation"), AppGlobals::QuotationTitleColor);
    bar->addItem(1, 3, QStringLiteral("Product"), AppGlobals::ProductTitleColor);
    bar->addItem(1, 4, QStringLiteral("Supplier"), AppGlobals::SupplierTitleColor);
    bar->addItem(1, 5, QStringLiteral("Salesperson"), AppGlobals::SalesPersonTitleColor);
    bar->addItem(1, 6, QStringLiteral("Customer"), AppGlobals::CustomerTitleColor);
}

// Moving the list also restarts the record cascade from it: a list at (1000, 2000) puts the next
// record window at (1300, 2300).
void SetListWindowPosition(int left, int top)
{
    AppGlobals::ListWindowLeft = left;
    AppGlobals::ListWindowTop = top;
    SetRecordWindowPosition(left, top);
}

void SetRecordWindowPosition(int left, int top)
{
    AppGlobals::RecordWindowLeft = left + 300;
    AppGlobals::RecordWindowTop = top + 300;
}

// Example: screen 19200, window 9000, position 10000. Since 19200 - 10000 - 500 = 8700 is less
// than 9000, the result is 7600. That can still overlap the edge, because the result is not
// checked again.
int FitWindowPosition(int screenExtent, int windowExtent, int position)
{
    if (screenExtent - position - 500 < windowExtent)
        return position - 2400;
    return position;
}

// The cascade is advanced from where the window actually landed, read back through positionOf, and
// not from the requested place.
void PlaceRecordWindow(QWidget* window)
{
    // A window not yet on any screen is measured against the primary screen.
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QSize screenTwips = Twips::fromPixels(screen ? screen->geometry().size() : QSize());
    const QSize windowTwips = Twips::fromPixels(window->frameGeometry().size());
    AppGlobals::RecordWindowLeft =
        FitWindowPosition(screenTwips.width(), windowTwips.width(), AppGlobals::RecordWindowLeft);
    AppGlobals::RecordWindowTop =
        FitWindowPosition(screenTwips.height(), windowTwips.height(), AppGlobals::RecordWindowTop);
    WindowRegistry::moveTo(window, {AppGlobals::RecordWindowLeft, AppGlobals::RecordWindowTop});
    const QPoint placed = WindowRegistry::positionOf(window);
    SetRecordWindowPosition(placed.x(), placed.y());
}

// The QPointer guard tells whether the window still exists after the wait, since the window may
// delete itself through WA_DeleteOnClose or be unloaded meanwhile.
void ShowModalWindow(QWidget* window)
{
    if (!window)
        return;
    QPointer<QWidget> guard = window;
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
        waitForAnswer(*dialog);
    } else {
        // With WA_DeleteOnClose, the user's close destroys the window, and destroyed ends the
        // local loop.
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowModality(Qt::ApplicationModal);
        QEventLoop loop;
        // The loop is the context of the connection, so the connection ends with the loop when
        // this function returns.
        QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
        window->show();
        // A window that could not load what it shows has closed itself instead.
        if (guard && window->isVisible()) {
            const ProgramWait waiting;
            loop.exec();
        }
    }
    // A dialog, or a window that closed without being deleted, is still alive here and gets
    // unloaded. A destroyed window is skipped.
    if (guard)
        WindowRegistry::unload(guard);
}

// False both for an unknown command and for a known kind whose window has no registered factory.
bool canOpenNewRecordWindow(const QString& command)
{
    const RecordKind* kind = recordKind(command);
    return kind && WindowRegistry::hasFactory(QString::fromLatin1(kind->window));
}

void OpenNewRecordWindow(const QString& command)
{
    if (const RecordKind* k = recordKind(command)) {
        QWidget* window = WindowRegistry::create(QString::fromLatin1(k->window));
        if (!window)
            return;
        // The action property is set before show, so it is in place when the window first shows.
        // An unknown command does nothing.
        window->setProperty(k->member, QString::fromLatin1(k->action));
        // A modeless window would take no input under a modal one.
        if (QApplication::activeModalWidget())
            window->setWindowModality(Qt::ApplicationModal);
        // Shown without waiting: the call returns while the record window stays open.
        window->show();
    }
}
