#pragma once

#include <QImage>
#include <QString>

// The company logo file that documents print and the layout editor places:
// always a bitmap of 100 x 100 pixels, rewritten from the picture the user
// picks or from the blank logo.
class CompanyLogo
{
public:
    static constexpr int kSide = 100;

    // The file dialog's filter, in Qt's syntax.
    static QString fileFilter();
    // The picture in a file; a null image, and the reason, when there is none
    // that can be read.
    static QImage read(const QString& path, QString* error);
    // Draws the picture stretched over the whole 100 x 100 canvas, whatever
    // its proportions, and writes the canvas as a bitmap to path. The file is
    // replaced whole or left as it was.
    static bool save(const QImage& picture, const QString& path, QString* error);
    // Makes the logo file at path the blank logo read from blankPath. The blank
    // picture, or a null image and the reason when it cannot be read or written.
    static QImage saveBlank(const QString& blankPath, const QString& path, QString* error);
    // saveBlank where nothing is at path yet: a fresh program folder. A logo
    // there, or a link under its name, is kept.
    static void saveBlankWhereMissing(const QString& blankPath, const QString& path);
};
