/*
 * Builds the frameless splash window at a fixed 6750 by 4500 twips, filled by the generated
 * picture through a margin-free layout and centred on the primary screen. WA_DeleteOnClose makes
 * closing it delete it.
 */
#include "frmMain.h"

#include "SplashPicture.h"
#include "Twips.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

frmMain::frmMain(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmMain"));
    setAttribute(Qt::WA_DeleteOnClose);
    const QSize size = Twips::toPixels(QSize(6750, 4500));
    setFixedSize(size);
    auto* picture = new QLabel(this);
    picture->setPixmap(SplashPicture::make(size));
    picture->setAccessibleName(QStringLiteral("Splash picture"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picture);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}
