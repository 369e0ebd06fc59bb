#include "ReportPage.h"

#include <QDataStream>
#include <QIODevice>

#include <algorithm>

QStringList ReportPage::texts() const
{
    QStringList out;
    for (const ReportPrimitive& p : primitives)
        if (p.type == ReportPrimitive::Type::Text)
            out.append(p.text);
    return out;
}

QStringList ReportPage::textsOf(const QString& objectName) const
{
    QStringList out;
    for (const ReportPrimitive& p : primitives)
        if (p.type == ReportPrimitive::Type::Text && p.objectName == objectName)
            out.append(p.text);
    return out;
}

const ReportFont& ReportDocument::font(int index) const
{
    static const ReportFont fallback;
    if (fonts.empty())
        return fallback;
    return fonts[size_t(std::clamp(index, 0, int(fonts.size()) - 1))];
}

QFont ReportDocument::qfont(int index) const
{
    if (index < 0 || index >= int(fonts.size()))
        return ReportFont().toQFont();
    return fonts[size_t(index)].toQFont();
}

QStringList ReportDocument::allTexts() const
{
    QStringList out;
    for (const ReportPage& page : pages)
        out += page.texts();
    return out;
}

// A primitive's fields in a fixed order; names, formats and pictures as indexes into the
// store's tables (-1 for none).
QByteArray ReportPageStore::encode(const ReportPage& page)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << quint32(page.primitives.size());
    for (const ReportPrimitive& p : page.primitives) {
        out << quint8(p.type) << quint8(p.valueKind) << p.section << p.borders << qint32(p.font)
            << qint32(p.flags) << qint32(p.lineWidth) << qint32(p.band) << quint32(p.color)
            << quint32(p.fillColor) << qint32(p.rect.x()) << qint32(p.rect.y())
            << qint32(p.rect.width()) << qint32(p.rect.height()) << qint32(p.line.x1())
            << qint32(p.line.y1()) << qint32(p.line.x2()) << qint32(p.line.y2()) << p.number
            << p.text << qint32(nameIndex(p.objectName)) << qint32(nameIndex(p.numberFormat))
            << qint32(imageIndex(p.image));
    }
    return qCompress(bytes, 1);
}

int ReportPageStore::nameIndex(const QString& name)
{
    if (name.isEmpty())
        return -1;
    const auto found = m_nameIndexes.constFind(name);
    if (found != m_nameIndexes.constEnd())
        return found.value();
    m_names.append(name);
    return m_nameIndexes.insert(name, int(m_names.size() - 1)).value();
}

int ReportPageStore::imageIndex(const QImage& image)
{
    if (image.isNull())
        return -1;
    const auto found = m_imageIndexes.constFind(image.cacheKey());
    if (found != m_imageIndexes.constEnd())
        return found.value();
    m_images.append(image);
    return m_imageIndexes.insert(image.cacheKey(), int(m_images.size() - 1)).value();
}

void ReportPageStore::push_back(const ReportPage& page)
{
    m_pages.push_back(encode(page));
}

void ReportPageStore::replace(size_t index, const ReportPage& page)
{
    m_pages.at(index) = encode(page);
}

void ReportPageStore::resize(size_t count)
{
    const QByteArray empty = encode(ReportPage());
    m_pages.resize(count, empty);
}

ReportPage ReportPageStore::operator[](size_t index) const
{
    ReportPage page;
    QDataStream in(qUncompress(m_pages.at(index)));
    quint32 count = 0;
    in >> count;
    page.primitives.resize(count);
    for (ReportPrimitive& p : page.primitives) {
        quint8 type, kind;
        qint32 font, flags, lineWidth, band, x, y, w, h, x1, y1, x2, y2, name, format, image;
        quint32 color, fill;
        in >> type >> kind >> p.section >> p.borders >> font >> flags >> lineWidth >> band >>
            color >> fill >> x >> y >> w >> h >> x1 >> y1 >> x2 >> y2 >> p.number >> p.text >>
            name >> format >> image;
        p.type = ReportPrimitive::Type(type);
        p.valueKind = ReportPrimitive::ValueKind(kind);
        p.font = font;
        p.flags = flags;
        p.lineWidth = lineWidth;
        p.band = band;
        p.color = color;
        p.fillColor = fill;
        p.rect = QRect(x, y, w, h);
        p.line = QLine(x1, y1, x2, y2);
        p.objectName = m_names.value(name);
        p.numberFormat = m_names.value(format);
        p.image = m_images.value(image);
    }
    return page;
}
