#pragma once

#include <QSize>
#include <QSizeF>

// How the preview lays a page on its desk at a zoom: the page's scale and size on screen, and
// which scroll bars the desk shows. It is worked out from the room the desk has with neither
// bar shown, so a bar shown or hidden never changes it: each zoom and size of the desk has one
// layout, and the bars are exactly those that its page needs.
struct PageFit
{
    enum class Zoom
    {
        WholePage,
        PageWidth,
        Percent
    };

    // The grey left around a page fitted to the desk, both sides together.
    static constexpr int Margin = 16;

    // naturalPage is the page at 100 % in pixels; room the viewport with no bar shown; bars
    // the width a vertical bar takes from it and the height a horizontal bar takes.
    static PageFit of(Zoom zoom, double percent, QSizeF naturalPage, QSize room, QSize bars);

    double factor = 1.0;
    QSize page;
    bool verticalBar = false;
    bool horizontalBar = false;

    bool operator==(const PageFit&) const = default;
};
