#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Window sizes and positions are kept in twips, as the layouts give them, and
// converted here at the screen's logical resolution.
class Twips
{
public:
    static double twipsPerPixel();
    static int toPixels(int twips);
    static int fromPixels(int pixels);
    static QPoint toPixels(const QPoint& twips);
    static QSize toPixels(const QSize& twips);
    static QRect toPixels(const QRect& twips);
    static QSize fromPixels(const QSize& pixels);
};
