#pragma once

#include <QPixmap>
#include <QSize>

// The picture shared by the splash and about windows, drawn rather than
// shipped so that it scales to the screen.
class SplashPicture
{
public:
    static QPixmap make(const QSize& size);
};
