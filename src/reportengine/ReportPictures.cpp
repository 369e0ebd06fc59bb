/*
 * Keeps one process-wide reader, at first a QImageReader that tells the format by content and
 * applies the file's stored orientation; read sends every path through whichever reader is
 * installed.
 */
#include "ReportPictures.h"

#include <QImageReader>

namespace {

QImage byContent(const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    return reader.read();
}

ReportPictures::Reader& reader()
{
    static ReportPictures::Reader current = byContent;
    return current;
}

} // namespace

void ReportPictures::setReader(Reader reader)
{
    ::reader() = reader ? std::move(reader) : Reader(byContent);
}

QImage ReportPictures::read(const QString& path)
{
    return reader()(path);
}
