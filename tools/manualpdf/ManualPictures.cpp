/*
 * Finds every picture in the document as a fragment with an image format, remembering its
 * position, length and format. `unreadable` resolves each picture's name against the document's
 * base URL and reports those no image reader can open. `fitInto` reads each file's natural size,
 * works out the size the HTML asks for, and rewrites that fragment's format with the scaled width
 * and height.
 */
#include "ManualPictures.h"

#include <QImageReader>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>

#include <algorithm>

namespace {

// One image fragment: its span in the document, so `fitInto` can select exactly it again, and its
// format.
struct Picture
{
    int position = 0;
    int length = 0;
    QTextImageFormat format;
};

QList<Picture> picturesOf(const QTextDocument& document)
{
    QList<Picture> pictures;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().isImageFormat()) {
                pictures.append({fragment.position(), fragment.length(),
                                 fragment.charFormat().toImageFormat()});
            }
        }
    }
    return pictures;
}

QString pathOf(const QTextDocument& document, const QTextImageFormat& format)
{
    return document.baseUrl().resolved(QUrl(format.name())).toLocalFile();
}

// The size the picture is shown at: the HTML's width and height where given, else the
// file's own, one side following the other's scale when only one is given.
QSizeF shownSize(const QTextImageFormat& format, const QSize& natural)
{
    const bool hasWidth = format.hasProperty(QTextFormat::ImageWidth);
    const bool hasHeight = format.hasProperty(QTextFormat::ImageHeight);
    qreal width = natural.width();
    qreal height = natural.height();
    // With both sides given, the file's size is not used at all.
    if (hasWidth && hasHeight)
        return {format.width(), format.height()};
    if (hasWidth) {
        // For example, a natural 800×600 picture given width 400 gets height 600·400/800 = 300.
        height = height * format.width() / width;
        width = format.width();
    } else if (hasHeight) {
        width = width * format.height() / height;
        height = format.height();
    }
    return {width, height};
}

} // namespace

namespace ManualPictures {

QStringList unreadable(const QTextDocument& document)
{
    QStringList names;
    for (const Picture& picture : picturesOf(document)) {
        const QString name = picture.format.name();
        QImageReader reader(pathOf(document, picture.format));
        // The `contains` check reports a picture used several times only once.
        if (!reader.canRead() && !names.contains(name))
            names.append(name);
    }
    return names;
}

void fitInto(QTextDocument& document, const QSizeF& room)
{
    for (Picture& picture : picturesOf(document)) {
        const QSize natural = QImageReader(pathOf(document, picture.format)).size();
        // A file whose size cannot be read keeps its format untouched.
        if (natural.isEmpty())
            continue;
        const QSizeF shown = shownSize(picture.format, natural);
        // For example, shown 1200×300 in room 600×900 gives min(1, 0.5, 3) = 0.5, so 600×150. The
        // cap at 1 keeps small pictures from growing.
        const qreal scale =
            std::min({1.0, room.width() / shown.width(), room.height() / shown.height()});
        picture.format.setWidth(shown.width() * scale);
        picture.format.setHeight(shown.height() * scale);
        QTextCursor cursor(&document);
        cursor.setPosition(picture.position);
        cursor.setPosition(picture.position + picture.length, QTextCursor::KeepAnchor);
        // Changing a format leaves the text's length alone, so the positions gathered earlier
        // still hold for the pictures after this one.
        cursor.setCharFormat(picture.format);
    }
}

} // namespace ManualPictures
