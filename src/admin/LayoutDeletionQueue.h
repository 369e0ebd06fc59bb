#pragma once

#include "DbResult.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class OptionsLayoutKind;
class QComboBox;

// The print layouts that the settings dialog is to delete when it saves. An
// entry is the kind's prefix followed by the layout name ("INMy Invoice");
// a layout is queued once, its name compared without regard to case.
class LayoutDeletionQueue
{
public:
    // Queues a layout; false for an empty name or one queued already.
    bool add(const OptionsLayoutKind& kind, const QString& layoutName);
    bool contains(const OptionsLayoutKind& kind, const QString& layoutName) const;
    QStringList entries() const { return m_entries; }
    bool isEmpty() const { return m_entries.isEmpty(); }
    void clear() { m_entries.clear(); }

    // Takes every queued layout of that kind ("Quotation", "PO", "Invoice" or
    // "DeliveryNote", any case) out of a layout-name combo; the other entries
    // keep their order.
    void removeQueuedLayoutsFromCombo(QComboBox* combo, const QString& layoutType) const;

    // Deletes every row of each queued layout from its kind's table, in the
    // order queued. Runs inside the caller's transaction.
    DbResult<void> deleteQueuedLayouts(const QSqlDatabase& db) const;

    // Drops every queued layout from its kind's cache, also where it stands in
    // for a missing layout of another name, so that the next request reads the
    // tables again and gets the kind's default. Run once the deletion is
    // committed; a window that holds a layout keeps it.
    void removeQueuedLayoutsFromCaches() const;

private:
    QStringList m_entries;
};
