#pragma once

#include "LayoutObject.h"

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

class LayoutControl;
class LineLayoutControl;
class PictureLayoutControl;
class ShapeLayoutControl;

// The objects of a print layout keyed by name (without regard to case), in the
// order they were added. Objects are shared: whoever looks one up holds the
// same object as the layout.
class LayoutControlCollection
{
public:
    int count() const { return int(m_items.size()); }
    bool contains(const QString& key) const;
    // The object stored under that key; nullptr when there is none.
    std::shared_ptr<LayoutObject> item(const QString& key) const;
    // The object of that kind stored under the key; nullptr when absent or of another kind.
    std::shared_ptr<LayoutControl> control(const QString& key) const;
    std::shared_ptr<PictureLayoutControl> picture(const QString& key) const;
    std::shared_ptr<LineLayoutControl> line(const QString& key) const;
    std::shared_ptr<ShapeLayoutControl> shape(const QString& key) const;

    // Stores the object under the key; a key already present keeps its object and
    // the call returns false.
    bool add(const QString& key, std::shared_ptr<LayoutObject> object);

    auto begin() const { return m_items.cbegin(); }
    auto end() const { return m_items.cend(); }

private:
    std::vector<std::shared_ptr<LayoutObject>> m_items;
    QHash<QString, size_t> m_index; // lower-case key -> position in m_items
};
