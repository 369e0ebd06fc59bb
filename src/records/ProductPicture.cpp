/*
 * Reads product pictures through ReadPictureFile and sorts each attempt into read, missing or
 * unreadable. It also gets the not-found picture from the program's image folder. It asks the user
 * for a picture file through the message service's file dialog, with a filter of picture kinds.
 */
#include "ProductPicture.h"

#include "AppGlobals.h"
#include "MessageService.h"
#include "PictureFile.h"

#include <QFileInfo>

ProductPicture::Outcome ProductPicture::read(const QString& path, QImage* image)
{
    // An empty path counts as Missing without touching the disk.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return Outcome::Missing;
    const QImage picture = ReadPictureFile(path);
    if (picture.isNull())
        return Outcome::Unreadable;
    *image = picture;
    return Outcome::Read;
}

QString ProductPicture::notFoundPath()
{
    return AppGlobals::ApplicationFolder + QStringLiteral("/image/imgImageNotFound.gif");
}

QImage ProductPicture::notFoundPicture()
{
    QImage picture;
    // The outcome is not checked: a missing or unreadable not-found file leaves the default null
    // QImage.
    read(notFoundPath(), &picture);
    return picture;
}

// Qt separates a filter's patterns by blanks; "All Files (*)" also shows
// the files whose names have no dot.
QString ProductPicture::fileFilter()
{
    return QStringLiteral("Bitmaps (*.bmp *.dib);;"
                          "GIF Images (*.gif);;"
                          "JPEG Images (*.jpg *.jpeg);;"
                          "Metafiles (*.wmf *.emf);;"
                          "Icons (*.ico *.cur);;"
                          "All Files (*)");
}

QString ProductPicture::chooseFile(QWidget* parent)
{
    MessageService::FileRequest request;
    request.mode = MessageService::FileMode::Open;
    request.title = QStringLiteral("Load product image");
    request.filter = fileFilter();
    request.parent = parent;
    return MessageService::instance().fileDialog(request);
}
