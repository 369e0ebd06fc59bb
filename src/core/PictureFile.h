#pragma once

#include <QImage>
#include <QString>

// The picture in a file that the user chose or a record names, read by its content. A
// database that the program has open is never read as one: closing the file again would drop
// the locks that SQLite holds on it. A null picture when there is none, with why in `error`.
QImage ReadPictureFile(const QString& path, QString* error = nullptr);
