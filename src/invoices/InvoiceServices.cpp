/*
 * Opens invoice editors and tells whether one is open. Plain and non-modal cases go through the
 * shared document-opening helpers; only the modal path builds the editor here.
 */
#include "InvoiceServices.h"

#include "DocumentKind.h"
#include "DocumentOpening.h"
#include "Lookups.h"
#include "Messages.h"
#include "WindowRegistry.h"

#include <QPointer>
#include <QWidget>

namespace {

const QString kEditorName = QStringLiteral("frmInvoiceEntryModifier");

} // namespace

bool IsInvoiceEntryModifierOpen(const QString& invoiceId)
{
    // Open editors are matched by internal key, so the visible ID is first looked up in
    // tblInvoice.
    const QString key = LookupFieldValue(QStringLiteral("tblInvoice"), QStringLiteral("InvoiceID"),
                                         invoiceId, QStringLiteral("InvoiceInternalUniqueID"));
    return IsDocumentKeyOpen(DocumentKind::invoice(), key);
}

QString OpenInvoiceEntryModifier(const QString& key, const QString& action, int listHandle,
                                 bool modal)
{
    if (!modal)
        return OpenDocumentEditor(DocumentKind::invoice(), key, action, listHandle);
    QWidget* window = WindowRegistry::create(kEditorName);
    if (!window)
        return QString();
    // The editor reads these dynamic properties to learn what to load and whom to tell, so they
    // are set before ShowModalWindow.
    window->setProperty("msInvoiceAction", action);
    window->setProperty("msInvoiceInternalUniqueID", key);
    window->setProperty("mlInvoiceListHandle", listHandle);
    QString lastKey = key;
    // If the editor is deleted during the modal run, its key is read as it is destroyed; otherwise
    // the QPointer still holds the window and the key is read afterwards. The connection is
    // dropped before lastKey goes out of scope.
    const QMetaObject::Connection reading =
        QObject::connect(window, &QObject::destroyed, [&lastKey](QObject* gone) {
            lastKey = gone->property("msInvoiceInternalUniqueID").toString();
        });
    QPointer<QWidget> guard = window;
    ShowModalWindow(window);
    if (guard)
        lastKey = guard->property("msInvoiceInternalUniqueID").toString();
    QObject::disconnect(reading);
    return lastKey;
}

void OpenInvoiceByID(const QString& invoiceId)
{
    OpenDocumentByID(DocumentKind::invoice(), invoiceId);
}
