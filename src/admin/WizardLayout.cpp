#include "WizardLayout.h"

#include "Twips.h"

#include <QFrame>
#include <QPalette>

namespace {

QFrame* line(QWidget* window, const char* name, int top, const QColor& color)
{
    auto* frame = new QFrame(window);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameShape(QFrame::NoFrame);
    frame->setAutoFillBackground(true);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, color);
    frame->setPalette(palette);
    const QRect pixels = Twips::toPixels(QRect(0, top, 6180, 15));
    frame->setGeometry(pixels.x(), pixels.y(), pixels.width(), 1);
    return frame;
}

} // namespace

WizardLines addWizardLines(QWidget* window)
{
    return {line(window, "lneBlack", 1725, window->palette().color(QPalette::Dark)),
            line(window, "lneWhite", 1740, Qt::white)};
}

void fitWizardWidth(QWidget* window, const QList<QWidget*>& captions, const QList<QWidget*>& follow,
                    QWidget* stretch, const WizardLines& lines)
{
    const int margin = Twips::toPixels(120);
    int needed = window->width();
    for (const QWidget* caption : captions)
        needed = qMax(needed, caption->geometry().right() + 1 + margin);
    const int extra = needed - window->width();
    if (extra <= 0)
        return;
    window->setFixedSize(needed, window->height());
    for (QWidget* widget : follow)
        widget->move(widget->x() + extra, widget->y());
    if (stretch)
        stretch->resize(stretch->width() + extra, stretch->height());
    for (QFrame* line : {lines.lneBlack, lines.lneWhite})
        line->resize(qMax(line->width(), needed), line->height());
}
