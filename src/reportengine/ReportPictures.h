#pragma once

#include <QImage>
#include <QString>

#include <functional>

// How the engine reads the pictures that definitions and layouts name by their paths. The
// application puts its own reader in place (one that refuses files it must not open); until
// it does, a picture is read by its content. A null picture for a file that holds none.
class ReportPictures
{
public:
    using Reader = std::function<QImage(const QString& path)>;

    // An empty reader puts back the one by content.
    static void setReader(Reader reader);
    static QImage read(const QString& path);
};
