/*
 * Opens record windows on a record by two routes. Customer and salesperson windows are cast to
 * their classes and handed to RecordWindow::open. Supplier and product windows are given their
 * action, key and opener handle as named properties and are shown here. Both routes return the
 * window's key, read just after a modeless show or as a modal window closes. The open checks build
 * each kind's window and ID box names and ask RecordWindow::isOpen.
 */
#include "RecordOpeners.h"

#include "WindowRegistry.h"
#include "frmCustomerEntryModifier.h"
#include "frmSalesPersonEntryModifier.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace {

// The supplier and product windows are reached through their public members
// by name, so any window that keeps those members can stand in for them.
struct RecordKind
{
    // Property names for the action, the record key and the opener's handle, set on the window in
    // that order before it shows.
    const char* action;
    const char* key;
    const char* handle;
};

constexpr RecordKind kSupplier{"msSupplierAction", "msSupplierInternalUniqueID",
                               "mlSupplierListHandle"};
constexpr RecordKind kProduct{"msProductAction", "msProductInternalUniqueID",
                              "mlProductListHandle"};

QString openRecordWindow(const RecordKind& kind, const QString& key, const QString& action,
                         QWidget* window, int openerHandle, bool modal)
{
    // A null window opens nothing and gives the empty key.
    if (!window)
        return QString();
    window->setProperty(kind.action, action);
    window->setProperty(kind.key, key);
    window->setProperty(kind.handle, openerHandle);
    if (!modal) {
        // A modeless window would take no input under a modal one.
        if (QApplication::activeModalWidget())
            window->setWindowModality(Qt::ApplicationModal);
        window->show();
        window->raise();
        window->activateWindow();
        // Read after show has returned, so any key the window set while showing is what comes
        // back, not necessarily the key passed in.
        return window->property(kind.key).toString();
    }
    // The window is gone once the modal show returns; its key is read as it goes.
    QString lastKey = key;
    const char* member = kind.key;
    // The lambda holds lastKey by reference; it is disconnected before returning so that a later
    // destroy cannot write into this finished call's stack.
    const QMetaObject::Connection reading =
        QObject::connect(window, &QObject::destroyed, [&lastKey, member](QObject* gone) {
            lastKey = gone->property(member).toString();
        });
    // QPointer turns null if the window is deleted during the modal show; in that case the
    // destroyed handler has already recorded its key.
    QPointer<QWidget> guard = window;
    ShowModalWindow(window);
    if (guard)
        lastKey = guard->property(member).toString();
    QObject::disconnect(reading);
    return lastKey;
}

template <class Window>
QString openAs(const QString& key, const QString& action, QWidget* window, int openerHandle,
               bool modal)
{
    // qobject_cast gives null for a null window or one of any other class, so the call opens
    // nothing and returns "".
    auto* record = qobject_cast<Window*>(window);
    return record ? RecordWindow::open(record, key, action, openerHandle, modal) : QString();
}

// Record windows are named frm<Name>EntryModifier and their ID boxes txt<Name>ID.
bool isOpen(const QString& name, const QString& id)
{
    // For example, isOpen("Product", id) looks among windows named "frmProductEntryModifier" for a
    // box "txtProductID".
    return RecordWindow::isOpen(QStringLiteral("frm") + name + QStringLiteral("EntryModifier"),
                                QStringLiteral("txt") + name + QStringLiteral("ID"), id);
}

} // namespace

QString OpenCustomerEntryModifier(const QString& key, const QString& action, QWidget* window,
                                  int openerHandle, bool modal)
{
    return openAs<frmCustomerEntryModifier>(key, action, window, openerHandle, modal);
}

QString OpenSalesPersonEntryModifier(const QString& key, const QString& action, QWidget* window,
                                     int openerHandle, bool modal)
{
    return openAs<frmSalesPersonEntryModifier>(key, action, window, openerHandle, modal);
}

QString OpenSupplierEntryModifier(const QString& key, const QString& action, QWidget* window,
                                  int openerHandle, bool modal)
{
    return openRecordWindow(kSupplier, key, action, window, openerHandle, modal);
}

QString OpenProductEntryModifier(const QString& key, const QString& action, QWidget* window,
                                 int openerHandle, bool modal)
{
    return openRecordWindow(kProduct, key, action, window, openerHandle, modal);
}

bool IsCustomerEntryModifierOpen(const QString& id)
{
    return isOpen(QStringLiteral("Customer"), id);
}

bool IsSalesPersonEntryModifierOpen(const QString& id)
{
    return isOpen(QStringLiteral("SalesPerson"), id);
}

bool IsSupplierEntryModifierOpen(const QString& id)
{
    return isOpen(QStringLiteral("Supplier"), id);
}

bool IsProductEntryModifierOpen(const QString& id)
{
    return isOpen(QStringLiteral("Product"), id);
}
