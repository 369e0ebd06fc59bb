#include "PageFit.h"

#include <algorithm>

namespace {

constexpr double SmallestFactor = 0.05;

QSize pageAt(QSizeF natural, double factor)
{
    return {std::max(1, int(natural.width() * factor)),
            std::max(1, int(natural.height() * factor))};
}

} // namespace

PageFit PageFit::of(Zoom zoom, double percent, QSizeF naturalPage, QSize room, QSize bars)
{
    const auto widthFactor = [&](int width) { return (width - Margin) / naturalPage.width(); };
    double factor = percent / 100.0;
    switch (zoom) {
    case Zoom::WholePage:
        factor =
            std::min(widthFactor(room.width()), (room.height() - Margin) / naturalPage.height());
        break;
    case Zoom::PageWidth:
        // A page too tall for the desk at its full width is as wide as the room beside the
        // vertical bar. Narrower, it may fit after all: then it is shown whole, without the bar.
        factor = widthFactor(room.width());
        if (pageAt(naturalPage, factor).height() > room.height())
            factor = widthFactor(room.width() - bars.width());
        break;
    case Zoom::Percent:
        break;
    }
    PageFit fit;
    fit.factor = std::max(factor, SmallestFactor);
    fit.page = pageAt(naturalPage, fit.factor);
    // A bar shown narrows the room of the other.
    fit.verticalBar = fit.page.height() > room.height();
    fit.horizontalBar = fit.page.width() > room.width() - (fit.verticalBar ? bars.width() : 0);
    if (fit.horizontalBar && !fit.verticalBar)
        fit.verticalBar = fit.page.height() > room.height() - bars.height();
    return fit;
}
