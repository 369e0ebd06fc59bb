/*
 * Reads a picture from a path after two refusals: one of the program's databases, and any path
 * that ProgramFiles::sourceRefusal turns down. Each failure returns a null image and, when `error`
 * is given, a message naming the path in native form.
 */
#include "PictureFile.h"

#include "ProgramDatabases.h"
#include "ProgramFiles.h"
#include "ProgramState.h"

#include <QDir>
#include <QImageReader>

QImage ReadPictureFile(const QString& path, QString* error)
{
    const QString shown = QDir::toNativeSeparators(path);
    if (isProgramDatabaseFile(MainConnection(), path)) {
        if (error)
            *error = QStringLiteral("The file \"%1\" is a database that the program works with, "
                                    "not a picture.")
                         .arg(shown);
        return {};
    }
    // Opening a pipe would wait for another program to write to it.
    if (const QString refusal = ProgramFiles::sourceRefusal(path); !refusal.isEmpty()) {
        if (error)
            *error = refusal;
        return {};
    }
    QImageReader reader(path);
    // The content decides the format, so a picture with the wrong extension still loads.
    reader.setDecideFormatFromContent(true);
    // Applies the orientation stored in the file, such as EXIF rotation.
    reader.setAutoTransform(true);
    const QImage picture = reader.read();
    if (picture.isNull() && error)
        *error = QStringLiteral("The file \"%1\" holds no picture that can be loaded (%2).")
                     .arg(shown, reader.errorString());
    return picture;
}
