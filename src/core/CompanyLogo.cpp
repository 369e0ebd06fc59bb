/*
 * Turns a picture the user picks, or the blank logo, into the square bitmap file that printed
 * documents use. read hands the path to ReadPictureFile. save draws the picture on a white canvas
 * of kSide pixels, encodes it as BMP in memory, makes the folder, and writes the file through
 * SafeFileWrite unless ProgramFiles::linkRefusal gives a reason. saveBlank and
 * saveBlankWhereMissing feed save from the blank logo file.
 */
#include "CompanyLogo.h"

#include "PictureFile.h"
#include "ProgramFiles.h"
#include "ProgramState.h"
#include "SafeFileWrite.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPainter>

QString CompanyLogo::fileFilter()
{
    return QStringLiteral("Bitmaps (*.bmp *.dib);;"
                          "GIF Images (*.gif);;"
                          "JPEG Images (*.jpg);;"
                          "Metafiles (*.wmf *.emf);;"
                          "Icons (*.ico *.cur);;"
                          "All Files (*)");
}

QImage CompanyLogo::read(const QString& path, QString* error)
{
    return ReadPictureFile(path, error);
}

bool CompanyLogo::save(const QImage& picture, const QString& path, QString* error)
{
    // RGB32 holds no alpha, so the white fill is what shows through any transparent part of the
    // picture.
    QImage canvas(kSide, kSide, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The target rectangle stretches the picture: a 200 x 100 picture is halved across and
        // kept as it is down.
        painter.drawImage(QRect(0, 0, kSide, kSide), picture);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    canvas.save(&buffer, "BMP");
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString reason = ProgramFiles::linkRefusal(MainConnection(), path);
    // A non-empty reason from linkRefusal stops the write before SafeFileWrite runs, and it
    // becomes the message's reason.
    if (!reason.isEmpty() || !SafeFileWrite::writeAll(path, bytes, &reason)) {
        if (error)
            *error = QStringLiteral("The company logo cannot be written to \"%1\" (%2).")
                         .arg(QDir::toNativeSeparators(path), reason);
        return false;
    }
    return true;
}

QImage CompanyLogo::saveBlank(const QString& blankPath, const QString& path, QString* error)
{
    QString reason;
    const QImage blank = read(blankPath, &reason);
    if (blank.isNull()) {
        if (error)
            *error = QStringLiteral("The blank company logo cannot be loaded.\n\n") + reason;
        return {};
    }
    return save(blank, path, error) ? blank : QImage();
}

void CompanyLogo::saveBlankWhereMissing(const QString& blankPath, const QString& path)
{
    const QFileInfo logo(path);
    // isSymLink is asked too because exists() follows a link: a link to nothing reports false and
    // would otherwise be written over.
    if (logo.exists() || logo.isSymLink())
        return;
    // Without it a layout with the company's details prints "image not found" where the logo
    // goes. A folder where it cannot be written prints that until the user loads a logo or
    // clears it in the settings, which then say why.
    saveBlank(blankPath, path, nullptr);
}
