/*
 * Converts between twips and pixels through one factor fixed at construction, rounding each
 * coordinate to the nearest integer.
 */
#include "TwipScale.h"

#include <cmath>

TwipScale::TwipScale(double dotsPerInch)
    : m_twipsPerPixel(1440.0 / (dotsPerInch > 0 ? dotsPerInch : 96.0))
{
}

int TwipScale::toPixels(int twips) const
{
    // At 96 dpi, 1440 twips give 96 pixels, and 22 twips (1.47) give 1.
    return static_cast<int>(std::lround(twips / m_twipsPerPixel));
}

int TwipScale::fromPixels(int pixels) const
{
    return static_cast<int>(std::lround(pixels * m_twipsPerPixel));
}

QPoint TwipScale::toPixels(const QPoint& twips) const
{
    return {toPixels(twips.x()), toPixels(twips.y())};
}

QSize TwipScale::toPixels(const QSize& twips) const
{
    return {toPixels(twips.width()), toPixels(twips.height())};
}

QRect TwipScale::toPixels(const QRect& twips) const
{
    // The corner and the size are rounded separately, so the far edge is not rounded on its own.
    return {toPixels(twips.topLeft()), toPixels(twips.size())};
}

QSize TwipScale::fromPixels(const QSize& pixels) const
{
    return {fromPixels(pixels.width()), fromPixels(pixels.height())};
}
