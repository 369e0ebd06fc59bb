#pragma once

#include <QStyledItemDelegate>

// Paints a grid's cells as the style paints them, with the text of a cell laid
// out once: the style lays out a cell's text three times (to size it, to elide
// it and to draw it), which is most of what a grid's first paint costs. Cells
// the style would draw otherwise (pictures, check boxes, wrapped or multi-line
// text, focus frames, editing) are left to the style.
class GridTextDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};
