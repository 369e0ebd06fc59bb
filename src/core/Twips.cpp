#include "Twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

double Twips::twipsPerPixel()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

int Twips::toPixels(int twips)
{
    return static_cast<int>(std::lround(twips / twipsPerPixel()));
}

int Twips::fromPixels(int pixels)
{
    return static_cast<int>(std::lround(pixels * twipsPerPixel()));
}

QPoint Twips::toPixels(const QPoint& twips)
{
    return {toPixels(twips.x()), toPixels(twips.y())};
}

QSize Twips::toPixels(const QSize& twips)
{
    return {toPixels(twips.width()), toPixels(twips.height())};
}

QRect Twips::toPixels(const QRect& twips)
{
    return {toPixels(twips.topLeft()), toPixels(twips.size())};
}

QSize Twips::fromPixels(const QSize& pixels)
{
    return {fromPixels(pixels.width()), fromPixels(pixels.height())};
}
