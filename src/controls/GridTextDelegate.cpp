/*
 * Paints a view's cells: initStyleOption fills each cell's option, drawnByStyle hands the cells it
 * picks to the style whole, and for the rest paint lays out the text as one line with QTextLayout,
 * elides it only when it does not fit, and draws the style's panel and then the text in the
 * palette colour the style would use.
 */
#include "GridTextDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QTextLayout>

namespace {

// True for any cell whose picture, check box, wrapped or multi-line text, focus or editor the
// style must draw, for a cell with no text, and where the selection does not cover the whole cell.
bool drawnByStyle(const QStyleOptionViewItem& option)
{
    constexpr auto features = QStyleOptionViewItem::HasCheckIndicator |
                              QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::WrapText;
    return (option.features & features) ||
           (option.state & (QStyle::State_HasFocus | QStyle::State_Editing)) ||
           !option.showDecorationSelected || option.text.isEmpty() ||
           option.text.contains(QChar::LineSeparator);
}

// One line of text at lineWidth, as the style lays out a cell's text.
void layOutLine(QTextLayout& layout, int lineWidth)
{
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(lineWidth);
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
}

} // namespace

void GridTextDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    if (drawnByStyle(opt)) {
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        return;
    }

    // The text's place within the cell, its alignment and its elision are the style's.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textRect = opt.rect.adjusted(margin, 0, -margin, 0);
    QTextOption textOption;
    textOption.setWrapMode(QTextOption::ManualWrap);
    textOption.setTextDirection(opt.direction);
    textOption.setAlignment(QStyle::visualAlignment(opt.direction, opt.displayAlignment));
    QTextLayout layout(opt.text, opt.font);
    layout.setTextOption(textOption);
    layOutLine(layout, textRect.width());
    // Only the vertical place comes from the aligned rectangle: the horizontal alignment is
    // already in the text option, so the layout is drawn from the left edge of textRect.
    const QRect layoutRect = QStyle::alignedRect(Qt::LayoutDirectionAuto, opt.displayAlignment,
                                                 layout.boundingRect().size().toSize(), textRect);
    const QPointF position(textRect.x(), layoutRect.top());
    QTextLayout elided;
    const bool elide = layout.lineAt(0).naturalTextWidth() > textRect.width();
    if (elide) {
        elided.setText(
            QFontMetrics(opt.font).elidedText(opt.text, opt.textElideMode, textRect.width()));
        elided.setFont(opt.font);
        elided.setTextOption(textOption);
        layOutLine(elided, textRect.width());
    }

    painter->save();
    painter->setClipRect(opt.rect);
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
    QPalette::ColorGroup group =
        opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    // An enabled cell in a window that is not active takes the inactive colours.
    if (group == QPalette::Normal && !(opt.state & QStyle::State_Active))
        group = QPalette::Inactive;
    painter->setPen(opt.palette.color(
        group, opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    (elide ? elided : layout).draw(painter, position);
    painter->restore();
}
