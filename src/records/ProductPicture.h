#pragma once

#include <QImage>
#include <QString>

class QWidget;

// The picture of a product: a file anywhere on disk, of which only the path
// is stored. Reading never fails hard: a missing file is told apart from one
// that is there but is no picture, and neither stops the caller.
class ProductPicture
{
public:
    enum class Outcome
    {
        Read,
        // The file or its folder does not exist.
        Missing,
        // The file exists but holds no picture this program can read.
        Unreadable
    };

    // Reads the picture at path into image (left as it was unless Read).
    static Outcome read(const QString& path, QImage* image);
    // The picture shown for a product whose file is missing; a null image
    // when the program folder lacks it too.
    static QImage notFoundPicture();
    static QString notFoundPath();

    // Asks for a picture file ("Load product image"); "" when cancelled.
    static QString chooseFile(QWidget* parent);
    // Bitmaps, GIF, JPEG, metafiles, icons, all files.
    static QString fileFilter();
};
