/*
 * Builds the about box as a frameless dialog fixed at 6750 by 4500 twips. The generated splash
 * picture fills it, with the version label laid over it and a Close button that accepts. The box
 * is centred on the primary screen. ShowAboutBox creates it on the stack and hands it to
 * waitForAnswer, so the box is gone when the call returns.
 */
#include "frmAbout.h"

#include "AppGlobals.h"
#include "ModalBoxes.h"
#include "SplashPicture.h"
#include "Twips.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

frmAbout::frmAbout(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About ") + AppGlobals::applicationTitle());
    const QSize size = Twips::toPixels(QSize(6750, 4500));
    setFixedSize(size);

    auto* picture = new QLabel(this);
    picture->setPixmap(SplashPicture::make(size));
    // The picture is given the whole client rectangle, and later children are drawn over it.
    picture->setGeometry(rect());

    lblProgramName = new QLabel(QStringLiteral("Version ") + AppGlobals::ProgramVersion, this);
    lblProgramName->setObjectName(QStringLiteral("lblProgramName"));
    // The translucent background and the style sheet let the picture show through behind the white
    // version text.
    lblProgramName->setAttribute(Qt::WA_TranslucentBackground);
    lblProgramName->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    lblProgramName->setGeometry(Twips::toPixels(QRect(120, 4200, 2625, 195)));

    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setDefault(true);
    cmdClose->setGeometry(Twips::toPixels(QRect(5280, 3720, 1335, 375)));
    // Accepting ends the dialog, which releases waitForAnswer in ShowAboutBox.
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);

    // Without a primary screen, the dialog keeps the position Qt gives it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void ShowAboutBox(QWidget* parent)
{
    frmAbout about(parent);
    waitForAnswer(about);
}
