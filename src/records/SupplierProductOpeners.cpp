/*
 * Opens supplier and product record windows on a record and looks for one already showing an ID.
 * Both kinds share one opener. It writes the action, key and opener handle as dynamic properties
 * on the window it is given, then shows the window modeless or modal. Both kinds also share one
 * lookup, which scans the registry's windows of a given name for an ID box whose text matches. The
 * RecordKind constants hold each kind's property names, so the public functions only choose a
 * kind, or a window name and a box name.
 */
#include "SupplierProductOpeners.h"

#include "WindowRegistry.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace {

// Property names for one record kind; they point at string literals, so a constexpr instance can
// hold them.
struct RecordKind
{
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
        // The key is read back rather than returned as passed, so the caller gets whatever the
        // window holds once its start-up has run.
        return window->property(kind.key).toString();
    }
    // The window is gone once the modal show returns; its key is read as it goes.
    QString lastKey = key;
    const char* member = kind.key;
    const QMetaObject::Connection reading =
        QObject::connect(window, &QObject::destroyed, [&lastKey, member](QObject* gone) {
            lastKey = gone->property(member).toString();
        });
    QPointer<QWidget> guard = window;
    ShowModalWindow(window);
    // When the window survives the modal show, its current key replaces anything the destroyed
    // handler read.
    if (guard)
        lastKey = guard->property(member).toString();
    QObject::disconnect(reading);
    return lastKey;
}

bool isRecordWindowOpen(const QString& windowName, const QString& idBox, const QString& id)
{
    const QString wanted = id.trimmed();
    for (QWidget* window : WindowRegistry::windowsNamed(windowName)) {
        const QWidget* box = window->findChild<QWidget*>(idBox);
        if (box &&
            box->property("text").toString().trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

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

bool IsSupplierEntryModifierOpen(const QString& id)
{
    return isRecordWindowOpen(QStringLiteral("frmSupplierEntryModifier"),
                              QStringLiteral("txtSupplierID"), id);
}

bool IsProductEntryModifierOpen(const QString& id)
{
    return isRecordWindowOpen(QStringLiteral("frmProductEntryModifier"),
                              QStringLiteral("txtProductID"), id);
}
