/*
 * Shows a line's product picture: the picture is cleared and the caption reset to "No image"
 * first, so nothing of a previous line remains, and then ProductPicture::read picks one of three
 * outcomes.
 */
#include "LinePicture.h"

#include "Messages.h"
#include "ProductPicture.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>

void ShowLinePicture(QLabel* picture, QLabel* caption, const QString& imagePath)
{
    picture->clear();
    caption->setText(QStringLiteral("No image"));
    caption->setVisible(imagePath.isEmpty());
    if (imagePath.isEmpty())
        return;
    QImage image;
    switch (ProductPicture::read(imagePath, &image)) {
    case ProductPicture::Outcome::Read:
        picture->setPixmap(QPixmap::fromImage(image));
        break;
    case ProductPicture::Outcome::Missing:
        caption->setText(MessageText(124));
        caption->setVisible(true);
        picture->setPixmap(QPixmap::fromImage(ProductPicture::notFoundPicture()));
        break;
    case ProductPicture::Outcome::Unreadable:
        // The picture stays empty; "No image" shows.
        caption->setVisible(true);
        break;
    }
}
