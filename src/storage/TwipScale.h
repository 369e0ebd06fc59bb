#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Twips (1440 to the inch, as the layouts give sizes and places) against
// pixels at a resolution: 15 twips to the pixel at 96 dots per inch.
class TwipScale
{
public:
    // A resolution that is not positive counts as 96 dots per inch.
    explicit TwipScale(double dotsPerInch);

    double twipsPerPixel() const { return m_twipsPerPixel; }
    int toPixels(int twips) const;
    int fromPixels(int pixels) const;
    QPoint toPixels(const QPoint& twips) const;
    QSize toPixels(const QSize& twips) const;
    QRect toPixels(const QRect& twips) const;
    QSize fromPixels(const QSize& pixels) const;

private:
    double m_twipsPerPixel;
};
