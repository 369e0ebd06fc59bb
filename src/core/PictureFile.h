#pragma once

#include <QImage>
#include <QString>

// The picture in a file that the user chose or a record or a layout names, read by its
// content. A database that the program has open is never read as one: closing the file again
// would drop the locks that SQLite holds on it; nor is a folder, a named pipe, a device or a
// socket (ProgramFiles::sourceRefusal), whose opening could wait for another program. A null
// picture when there is none, with why in `error`.
QImage ReadPictureFile(const QString& path, QString* error = nullptr);
