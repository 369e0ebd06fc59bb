/*
 * Paints the splash picture at the requested size: a vertical red gradient, the application title
 * in bold and a one-line subtitle. Every measure is a fraction of the height.
 */
#include "SplashPicture.h"

#include "AppGlobals.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

QPixmap SplashPicture::make(const QSize& size)
{
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 0, 0, size.height());
    background.setColorAt(0, QColor(200, 40, 0));
    background.setColorAt(1, QColor(120, 20, 0));
    p.fillRect(pixmap.rect(), background);

    p.setPen(Qt::white);
    QFont title = p.font();
    title.setPixelSize(size.height() / 6);
    title.setBold(true);
    p.setFont(title);
    // For a 600×300 picture the title is 50 px in the band from y 60 to 159. The subtitle, 16 px,
    // starts at that band's bottom.
    const QRect upper(0, size.height() / 5, size.width(), size.height() / 3);
    p.drawText(upper, Qt::AlignCenter, AppGlobals::applicationTitle());

    QFont subtitle = p.font();
    subtitle.setPixelSize(size.height() / 18);
    subtitle.setBold(false);
    p.setFont(subtitle);
    const QRect lower(0, upper.bottom(), size.width(), size.height() / 6);
    p.drawText(lower, Qt::AlignCenter,
               QStringLiteral("Quotations, invoices and stock for small businesses"));
    return pixmap;
}
