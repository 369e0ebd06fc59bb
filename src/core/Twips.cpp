#include "Twips.h"

#include "TwipScale.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

TwipScale screenScale()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return TwipScale(screen ? screen->logicalDotsPerInch() : 96.0);
}

} // namespace

double Twips::twipsPerPixel()
{
    return screenScale().twipsPerPixel();
}

int Twips::toPixels(int twips)
{
    return screenScale().toPixels(twips);
}

int Twips::fromPixels(int pixels)
{
    return screenScale().fromPixels(pixels);
}

QPoint Twips::toPixels(const QPoint& twips)
{
    return screenScale().toPixels(twips);
}

QSize Twips::toPixels(const QSize& twips)
{
    return screenScale().toPixels(twips);
}

QRect Twips::toPixels(const QRect& twips)
{
    return screenScale().toPixels(twips);
}

QSize Twips::fromPixels(const QSize& pixels)
{
    return screenScale().fromPixels(pixels);
}
