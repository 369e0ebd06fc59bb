#include "AccessibleReader.h"

#include <QGuiApplication>
#include <QRect>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <algorithm>
#include <utility>

namespace {

// How far one read goes: the children of each interface up to this many (and its last),
// the first rows and columns of a table, and this many interfaces in all.
constexpr int kChildren = 40;
constexpr int kRows = 8;
constexpr int kColumns = 12;
constexpr int kDepth = 30;
constexpr int kInterfaces = 6000;

AccessibleReader* g_reader = nullptr;
QtMessageHandler g_otherMessages = nullptr;

QPlatformAccessibility* platformAccessibility()
{
    QPlatformIntegration* platform = QGuiApplicationPrivate::platformIntegration();
    return platform ? platform->accessibility() : nullptr;
}

// Qt's own tables warn of the cells past their end that the reader asks for on purpose, and
// of parts of a view that are no cells of its table.
void dropTablesPastTheirEnd(QtMsgType type, const QMessageLogContext& context,
                            const QString& message)
{
    if (type == QtWarningMsg && message.contains(QLatin1String("QAccessibleTable::")))
        return;
    g_otherMessages(type, context, message);
}

// Reads the object as the bridge does when it names an interface's class or path; a
// deleted one is a use after free that the sanitizer reports here.
qsizetype touch(const QObject* object)
{
    if (!object)
        return 0;
    return qstrlen(object->metaObject()->className()) + object->objectName().size();
}

// What the bridge reads of an interface it names in an answer or a change: its object, and
// whether it is valid, its role, state and name.
void readNamed(QAccessibleInterface* iface)
{
    touch(iface->object());
    if (!iface->isValid())
        return;
    iface->role();
    iface->state();
    iface->text(QAccessible::Name);
}

QString described(QAccessibleInterface* iface)
{
    const QObject* object = iface->object();
    return QStringLiteral("role %1 \"%2\" (%3 %4)")
        .arg(int(iface->role()))
        .arg(iface->text(QAccessible::Name),
             object ? QLatin1String(object->metaObject()->className()) : QLatin1String("part"),
             object ? object->objectName() : QString());
}

} // namespace

AccessibleReader::AccessibleReader()
{
    g_reader = this;
    g_otherMessages = qInstallMessageHandler(dropTablesPastTheirEnd);
    m_otherHandler = QAccessible::installUpdateHandler(takeChange);
    if (QPlatformAccessibility* layer = platformAccessibility())
        layer->setActive(true);
}

AccessibleReader::~AccessibleReader()
{
    if (QPlatformAccessibility* layer = platformAccessibility())
        layer->setActive(false);
    QAccessible::installUpdateHandler(m_otherHandler);
    qInstallMessageHandler(g_otherMessages);
    g_reader = nullptr;
}

// Takes a change as the bridge does as it is told: it names the interface by its path and
// reads the state or text that it sends with the change.
void AccessibleReader::takeChange(QAccessibleEvent* event)
{
    if (!g_reader)
        return;
    ++g_reader->m_changesTold;
    QAccessibleInterface* iface = event->accessibleInterface();
    if (!iface)
        return;
    readNamed(iface);
    if (QAccessibleTextInterface* text = iface->textInterface())
        text->cursorPosition();
    g_reader->m_told << QAccessible::uniqueId(iface);
}

QStringList AccessibleReader::read()
{
    if (!QAccessible::isActive())
        return {QStringLiteral("the accessibility layer is not active")};
    askAgain();
    readTree(QAccessible::queryAccessibleInterface(qApp), 0);
    m_lastRead = std::exchange(m_seen, {});
    m_visited.clear();
    return std::exchange(m_faults, {});
}

void AccessibleReader::readTree(QAccessibleInterface* iface, int depth)
{
    if (!iface || depth > kDepth || m_visited.contains(iface) || m_visited.size() > kInterfaces)
        return;
    m_visited.insert(iface);
    const int count = iface->childCount();
    m_seen.append({QAccessible::uniqueId(iface), count});
    readParts(iface);
    // Past the last child too, as a reader asks that counted more of them before: whatever
    // comes back must be there to read (Qt's tool button gives its menu so).
    for (const int past : {count, count + 1}) {
        if (QAccessibleInterface* child = iface->child(past))
            readNamed(child);
    }
    const int read = std::min(count, kChildren);
    for (int k = 0; k < read; ++k)
        readTree(iface->child(k), depth + 1);
    if (count > read)
        readTree(iface->child(count - 1), depth + 1);
}

void AccessibleReader::readParts(QAccessibleInterface* iface)
{
    touch(iface->object());
    if (!iface->isValid())
        return;
    iface->role();
    iface->state();
    const QRect place = iface->rect();
    for (const QAccessible::Text t :
         {QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help})
        iface->text(t);
    if (QAccessibleInterface* parent = iface->parent()) {
        touch(parent->object());
        parent->indexOfChild(iface);
    }
    for (const auto& [related, relation] : iface->relations()) {
        touch(related->object());
        related->text(QAccessible::Name);
    }
    if (QAccessibleInterface* focus = iface->focusChild())
        touch(focus->object());
    if (QAccessibleInterface* under = iface->childAt(place.center().x(), place.center().y()))
        touch(under->object());
    if (QAccessibleTextInterface* text = iface->textInterface()) {
        const int length = text->characterCount();
        text->text(0, length);
        int start = 0;
        int end = 0;
        if (text->selectionCount() > 0)
            text->selection(0, &start, &end);
        text->cursorPosition();
        text->attributes(0, &start, &end);
        // The word at the start and at the end, where the caret stands after typing.
        if (length > 0) {
            text->textAtOffset(0, QAccessible::WordBoundary, &start, &end);
            text->textAtOffset(length, QAccessible::WordBoundary, &start, &end);
            text->characterRect(length - 1);
        }
    }
    if (QAccessibleValueInterface* value = iface->valueInterface()) {
        value->currentValue();
        value->minimumValue();
        value->maximumValue();
    }
    if (QAccessibleActionInterface* actions = iface->actionInterface()) {
        for (const QString& action : actions->actionNames())
            actions->keyBindingsForAction(action);
    }
    if (iface->tableInterface())
        readTable(iface);
    if (QAccessibleTableCellInterface* cell = iface->tableCellInterface()) {
        cell->rowIndex();
        cell->columnIndex();
        cell->isSelected();
        for (QAccessibleInterface* header : cell->columnHeaderCells())
            header->text(QAccessible::Name);
        if (QAccessibleInterface* table = cell->table())
            touch(table->object());
    }
}

void AccessibleReader::readTable(QAccessibleInterface* iface)
{
    QAccessibleTableInterface* table = iface->tableInterface();
    const int rows = table->rowCount();
    const int columns = table->columnCount();
    for (int c = 0; c < columns; ++c)
        table->columnDescription(c);
    QList<int> readRows;
    for (int r = 0; r < std::min(rows, kRows); ++r)
        readRows << r;
    if (rows > kRows)
        readRows << rows - 1;
    for (const int r : readRows) {
        for (int c = 0; c < std::min(columns, kColumns); ++c) {
            QAccessibleInterface* cell = table->cellAt(r, c);
            if (!cell) {
                fault(iface, QStringLiteral("has no cell at %1, %2 of %3 x %4")
                                 .arg(r)
                                 .arg(c)
                                 .arg(rows)
                                 .arg(columns));
                continue;
            }
            m_seen.append({QAccessible::uniqueId(cell), 0});
            readParts(cell);
        }
    }
    for (QAccessibleInterface* cell : table->selectedCells())
        cell->text(QAccessible::Name);
    table->selectedRows();
}

// The requests of a reader that read the program before the last change, answered after it.
// The bridge answers none for an interface gone or no longer valid.
void AccessibleReader::askAgain()
{
    for (const Seen& seen : std::as_const(m_lastRead)) {
        QAccessibleInterface* iface = QAccessible::accessibleInterface(seen.id);
        if (!iface || !iface->isValid())
            continue;
        readNamed(iface);
        const int asked = std::min(seen.childCount, kChildren);
        for (int k = 0; k < asked; ++k) {
            if (QAccessibleInterface* child = iface->child(k))
                readNamed(child);
        }
        if (seen.childCount > asked) {
            if (QAccessibleInterface* child = iface->child(seen.childCount - 1))
                readNamed(child);
        }
    }
    for (const QAccessible::Id id : std::exchange(m_told, {})) {
        if (QAccessibleInterface* iface = QAccessible::accessibleInterface(id))
            readNamed(iface);
    }
}

void AccessibleReader::fault(QAccessibleInterface* iface, const QString& what)
{
    m_faults << described(iface) + QLatin1Char(' ') + what;
}
