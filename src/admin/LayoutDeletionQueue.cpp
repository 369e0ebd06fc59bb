/*
 * Keeps queued layout deletions as strings of the kind's prefix followed by the layout name; the
 * code reads the first two characters back to find the kind again. add() and contains() build that
 * key, and removeQueuedLayoutsFromCombo() hides queued names from a combo. deleteQueuedLayouts()
 * removes the rows in the caller's transaction, and removeQueuedLayoutsFromCaches() then clears
 * the in-memory caches.
 */
#include "LayoutDeletionQueue.h"

#include "DatabaseHelpers.h"
#include "LayoutStore.h"
#include "OptionsLayoutKind.h"

#include <QComboBox>

bool LayoutDeletionQueue::add(const OptionsLayoutKind& kind, const QString& layoutName)
{
    // contains() ignores case, so "my invoice" counts as queued once "My Invoice" is.
    if (layoutName.isEmpty() || contains(kind, layoutName))
        return false;
    m_entries << kind.prefix() + layoutName;
    return true;
}

bool LayoutDeletionQueue::contains(const OptionsLayoutKind& kind, const QString& layoutName) const
{
    return m_entries.contains(kind.prefix() + layoutName, Qt::CaseInsensitive);
}

void LayoutDeletionQueue::removeQueuedLayoutsFromCombo(QComboBox* combo,
                                                       const QString& layoutType) const
{
    const OptionsLayoutKind* kind = OptionsLayoutKind::byType(layoutType);
    if (!combo || !kind)
        return;
    // Walks backwards so that removing an item does not shift the indexes still to visit.
    for (int i = combo->count() - 1; i >= 0; --i) {
        if (contains(*kind, combo->itemText(i)))
            combo->removeItem(i);
    }
}

DbResult<void> LayoutDeletionQueue::deleteQueuedLayouts(const QSqlDatabase& db) const
{
    for (const QString& entry : m_entries) {
        const OptionsLayoutKind* kind = OptionsLayoutKind::byPrefix(entry.left(2));
        // An entry whose first two characters name no kind stops the run with a failure. Deletions
        // done before it are left for the caller's transaction to keep or undo.
        if (!kind)
            return DbFailure(QStringLiteral("no layout kind '%1'").arg(entry.left(2)));
        const DbResult<void> deleted =
            DeleteRecord(db, kind->table(), QStringLiteral("LayoutName"), entry.mid(2));
        if (!deleted)
            return deleted;
    }
    return {};
}

void LayoutDeletionQueue::removeQueuedLayoutsFromCaches() const
{
    for (const QString& entry : m_entries) {
        const OptionsLayoutKind* kind = OptionsLayoutKind::byPrefix(entry.left(2));
        const std::optional<LayoutKind> layoutKind =
            kind ? LayoutKindFromType(kind->type()) : std::nullopt;
        if (!layoutKind)
            continue;
        const QString name = entry.mid(2);
        PrintLayoutCollection& cache = LayoutCache(*layoutKind);
        cache.RemovePrintLayoutFromCollection(name);
        // Also drops cache entries kept under another key whose layout carries this name, ignoring
        // case.
        std::erase_if(cache.colPrintLayout, [&name](const auto& cached) {
            return cached.second &&
                   cached.second->LayoutName.compare(name, Qt::CaseInsensitive) == 0;
        });
    }
}
