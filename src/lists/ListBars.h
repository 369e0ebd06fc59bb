#pragma once

#include "ListDefinition.h"

#include <QList>
#include <QString>

// The items of a list window's menu bar and tool bar, in order. The bars are
// built from these lists and never changed afterwards.
class ListBars
{
public:
    enum class ItemKind
    {
        Item,
        DropDown,
        Separator
    };

    // Menu bar: level 1 a title, 2 an entry of its menu, 3 an entry of the
    // submenu opened by the level-2 entry above it. Tool bar: level 1 a
    // button, 2 an entry of the drop-down button above it.
    struct Item
    {
        int level;
        ItemKind kind;
        QString caption;
        QString command;
        // Tool-bar buttons without a caption show this picture.
        QString picture;
    };

    static QList<Item> menu(ListDefinition::Kind kind);
    static QList<Item> toolBar(const ListDefinition& definition);
};
