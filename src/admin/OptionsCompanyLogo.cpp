/*
 * Reads a logo picture with ReadPictureFile. It saves the logo as a BMP, kSide pixels square on a
 * white ground, through SafeFileWrite after the link check.
 */
#include "OptionsCompanyLogo.h"

#include "PictureFile.h"
#include "ProgramFiles.h"
#include "ProgramState.h"
#include "SafeFileWrite.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPainter>

QString OptionsCompanyLogo::fileFilter()
{
    return QStringLiteral("Bitmaps (*.bmp *.dib);;"
                          "GIF Images (*.gif);;"
                          "JPEG Images (*.jpg);;"
                          "Metafiles (*.wmf *.emf);;"
                          "Icons (*.ico *.cur);;"
                          "All Files (*)");
}

QImage OptionsCompanyLogo::read(const QString& path, QString* error)
{
    return ReadPictureFile(path, error);
}

bool OptionsCompanyLogo::save(const QImage& picture, const QString& path, QString* error)
{
    // The picture is stretched to fill the square without keeping its aspect ratio, and white
    // shows through any transparent parts.
    QImage canvas(kSide, kSide, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        // The painter lives in its own block so that it ends before the canvas is encoded.
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(0, 0, kSide, kSide), picture);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    canvas.save(&buffer, "BMP");
    // The folder is created first; if that fails, the write below fails and reports it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString reason = ProgramFiles::linkRefusal(MainConnection(), path);
    // A link refusal and a write failure both end up in reason, so the caller gets one message
    // that names the path in native form.
    if (!reason.isEmpty() || !SafeFileWrite::writeAll(path, bytes, &reason)) {
        if (error)
            *error = QStringLiteral("The company logo cannot be written to \"%1\" (%2).")
                         .arg(QDir::toNativeSeparators(path), reason);
        return false;
    }
    return true;
}
