/*
 * Finds, checks and opens the editor windows of a document kind. An editor counts as open on a key
 * when its "txt<Name>ID" child carries that key in its Tag property. OpenDocumentByID chains three
 * steps: look up the key for an ID, refuse if an editor already holds it, and otherwise open a new
 * editor in edit mode.
 */
#include "DocumentOpening.h"

#include "DocumentKind.h"
#include "ListCommandSteps.h"
#include "Messages.h"
#include "WindowRegistry.h"

#include <QApplication>
#include <QWidget>

bool IsDocumentKeyOpen(const DocumentKind& kind, const QString& documentKey)
{
    for (QWidget* window : WindowRegistry::windowsNamed(kind.editorWindow)) {
        const QWidget* box = window->findChild<QWidget*>(QStringLiteral("txt%1ID").arg(kind.name));
        // The comparison ignores case, and a window without the box is skipped.
        if (box && box->property("Tag").toString().compare(documentKey, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

std::optional<QString> LookUpDocumentKey(const DocumentKind& kind, const QString& documentId)
{
    // The plural used in messages is built by lowercasing and adding "s", so "Invoice" gives
    // "invoices".
    return LookUpTypedKey(kind.headerTable, kind.idField, documentId, kind.keyField,
                          kind.name.toLower() + QStringLiteral("s"), kind.idNotFoundMessage);
}

QString OpenDocumentEditor(const DocumentKind& kind, const QString& key, const QString& action,
                           int listHandle)
{
    QWidget* window = WindowRegistry::create(kind.editorWindow);
    if (!window)
        return QString();
    // The action, key and list handle are set as dynamic properties before show().
    window->setProperty(QStringLiteral("ms%1Action").arg(kind.name).toLatin1(), action);
    window->setProperty(QStringLiteral("ms%1InternalUniqueID").arg(kind.name).toLatin1(), key);
    window->setProperty(QStringLiteral("ml%1ListHandle").arg(kind.name).toLatin1(), listHandle);
    // A modeless window would take no input under a modal one.
    if (QApplication::activeModalWidget())
        window->setWindowModality(Qt::ApplicationModal);
    window->show();
    window->raise();
    window->activateWindow();
    // Read back after show(), so whatever the editor stored under the property while showing is
    // returned.
    return window->property(QStringLiteral("ms%1InternalUniqueID").arg(kind.name).toLatin1())
        .toString();
}

void OpenDocumentByID(const DocumentKind& kind, const QString& documentId)
{
    const std::optional<QString> key = LookUpDocumentKey(kind, documentId);
    if (!key)
        return;
    if (IsDocumentKeyOpen(kind, *key)) {
        ShowMessage(kind.alreadyOpenMessage, false);
        return;
    }
    // An editor opened by ID gets 0 as its list handle.
    OpenDocumentEditor(kind, *key, kind.editAction(), 0);
}
