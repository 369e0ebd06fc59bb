#pragma once

#include <QAccessible>
#include <QList>
#include <QSet>
#include <QStringList>

// Reads the program's windows as a screen reader does through its bridge, with the
// accessibility layer active for as long as it lives. What the program tells of a change is
// taken as the bridge takes it, at once; every interface is read from the application down:
// its object, texts, role, state, place, parent, relations, focus child, children (and those
// past the last), table cells and headers, text, value and actions. A reader's requests
// reach the program later than it sent them, after what the user did meanwhile: each read
// first asks again what the read before found (each interface by its id, its children by
// the indexes it had then), and what the changes told since named.
class AccessibleReader
{
public:
    AccessibleReader();
    ~AccessibleReader();
    AccessibleReader(const AccessibleReader&) = delete;
    AccessibleReader& operator=(const AccessibleReader&) = delete;

    // What was wrong in this read: a table without a cell it counts. An interface that names
    // an object gone ends the program, as it would under a reader; the sanitizer says where.
    QStringList read();
    // How many changes the program has told since the reader began.
    int changesTold() const { return m_changesTold; }

private:
    struct Seen
    {
        QAccessible::Id id;
        int childCount;
    };

    static void takeChange(QAccessibleEvent* event);
    void readTree(QAccessibleInterface* iface, int depth);
    void readParts(QAccessibleInterface* iface);
    void readTable(QAccessibleInterface* iface);
    void askAgain();
    void fault(QAccessibleInterface* iface, const QString& what);

    QAccessible::UpdateHandler m_otherHandler;
    QList<Seen> m_seen;
    QList<Seen> m_lastRead;
    QSet<QAccessibleInterface*> m_visited;
    QList<QAccessible::Id> m_told;
    QStringList m_faults;
    int m_changesTold = 0;
};
