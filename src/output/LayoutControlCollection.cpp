/*
 * Keeps layout objects in insertion order in a vector, with a hash from lower-cased key to vector
 * position. Every lookup lower-cases its key the same way. The typed getters cast the shared
 * object and give null for an object of another kind, so callers test one pointer for both absent
 * and wrong kind.
 */
#include "LayoutControlCollection.h"

#include "LayoutControl.h"
#include "LineLayoutControl.h"
#include "PictureLayoutControl.h"
#include "ShapeLayoutControl.h"

bool LayoutControlCollection::contains(const QString& key) const
{
    return m_index.contains(key.toLower());
}

std::shared_ptr<LayoutObject> LayoutControlCollection::item(const QString& key) const
{
    const auto it = m_index.constFind(key.toLower());
    // Entries are only ever appended, so a stored position stays valid.
    return it == m_index.constEnd() ? nullptr : m_items[*it];
}

std::shared_ptr<LayoutControl> LayoutControlCollection::control(const QString& key) const
{
    return std::dynamic_pointer_cast<LayoutControl>(item(key));
}

std::shared_ptr<PictureLayoutControl> LayoutControlCollection::picture(const QString& key) const
{
    return std::dynamic_pointer_cast<PictureLayoutControl>(item(key));
}

std::shared_ptr<LineLayoutControl> LayoutControlCollection::line(const QString& key) const
{
    return std::dynamic_pointer_cast<LineLayoutControl>(item(key));
}

std::shared_ptr<ShapeLayoutControl> LayoutControlCollection::shape(const QString& key) const
{
    return std::dynamic_pointer_cast<ShapeLayoutControl>(item(key));
}

bool LayoutControlCollection::add(const QString& key, std::shared_ptr<LayoutObject> object)
{
    // Lower-casing makes "txtX" and "TXTx" the same key; a null object is refused just like a
    // duplicate.
    const QString k = key.toLower();
    if (!object || m_index.contains(k))
        return false;
    // The vector's size before push_back is exactly the position the new object will take.
    m_index.insert(k, m_items.size());
    m_items.push_back(std::move(object));
    return true;
}
