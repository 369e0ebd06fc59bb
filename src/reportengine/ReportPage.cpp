/*
 * Holds a report's pages and fonts, and draws font metrics from them. ReportPageStore turns each
 * page into bytes through encode, keeps one shared table of object names, number formats and
 * pictures, and sends every page to a spool file once the pages in memory pass a size limit.
 * Reading a page decodes those bytes. It then puts the page number and page count into the texts
 * that show them, and asks the band source to lay out the bands placed on the page. The last pages
 * read are kept in a small cache, and every write empties it.
 */
#include "ReportPage.h"

#include "NativeBytes.h"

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

// An index past either end gives the nearest font. With three fonts, 7 gives font 2 and -1 gives
// font 0. With no fonts, the result is a default font held for the life of the program.
const ReportFont& ReportDocument::font(int index) const
{
    static const ReportFont fallback;
    if (fonts.empty())
        return fallback;
    return fonts[size_t(std::clamp(index, 0, int(fonts.size()) - 1))];
}

// Unlike font(), an index outside the list gives a default ReportFont rather than the nearest one.
QFont ReportDocument::qfont(int index) const
{
    if (index < 0 || index >= int(fonts.size()))
        return ReportFont().toQFont();
    return fonts[size_t(index)].toQFont();
}

// The cache has at least one slot, so the clamp in of() always has a valid range. With no fonts,
// slot 0 measures the fallback that font() returns.
ReportFontMetrics::ReportFontMetrics(const ReportDocument& document)
    : m_doc(document), m_cache(std::max<size_t>(1, document.fonts.size()))
{
}

const QFontMetricsF& ReportFontMetrics::of(int font)
{
    // Clamped the same way as ReportDocument::font, so every index outside the list shares the
    // slot of its nearest font.
    const size_t f = size_t(std::clamp(font, 0, int(m_cache.size()) - 1));
    if (!m_cache[f])
        m_cache[f].emplace(m_doc.font(int(f)).toQFont());
    return *m_cache[f];
}

// Each line is measured on its own. For "ab\nabcd" the result is the advance of "abcd". An empty
// text gives 0.
qreal ReportFontMetrics::textWidth(const QString& text, int font)
{
    const QFontMetricsF& fm = of(font);
    qreal widest = 0;
    for (QStringView line : QStringView(text).split(u'\n'))
        widest = std::max(widest, fm.horizontalAdvance(line.toString()));
    return widest;
}

QStringList ReportDocument::allTexts() const
{
    QStringList out;
    for (const ReportPage& page : pages)
        out += page.texts();
    return out;
}

ReportPageStore::ReportPageStore() = default;
ReportPageStore::~ReportPageStore() = default;
ReportPageStore::ReportPageStore(ReportPageStore&&) noexcept = default;
ReportPageStore& ReportPageStore::operator=(ReportPageStore&&) noexcept = default;

// A primitive's fields in a fixed order; names, formats and pictures as indexes into the
// store's tables (-1 for none). The page-number texts and the placed bands follow the
// primitives.
QByteArray ReportPageStore::encode(const ReportPage& page,
                                   const std::vector<ReportPageNumberText>& numbers,
                                   const std::vector<ReportPlacedBand>& bands)
{
    // 96 bytes per primitive is only a starting capacity, so the writer grows less often.
    NativeBytes::Writer bytes(qsizetype(page.primitives.size()) * 96);
    bytes.put(quint32(page.primitives.size()));
    for (const ReportPrimitive& p : page.primitives) {
        bytes.put(quint8(p.type));
        bytes.put(quint8(p.valueKind));
        bytes.put(p.section);
        bytes.put(p.borders);
        // These fourteen values must stay in this order: operator[] reads them back as v[0] to
        // v[13].
        for (const qint32 v :
             {qint32(p.font), qint32(p.flags), qint32(p.lineWidth), qint32(p.band), qint32(p.color),
              qint32(p.fillColor), qint32(p.rect.x()), qint32(p.rect.y()), qint32(p.rect.width()),
              qint32(p.rect.height()), qint32(p.line.x1()), qint32(p.line.y1()),
              qint32(p.line.x2()), qint32(p.line.y2())})
            bytes.put(v);
        bytes.put(p.number);
        bytes.putText(p.text);
        // Looking up these indexes adds unknown names and pictures to the store's tables, which is
        // why encode is not const.
        bytes.put(qint32(nameIndex(p.objectName)));
        bytes.put(qint32(nameIndex(p.numberFormat)));
        bytes.put(qint32(imageIndex(p.image)));
    }
    bytes.put(quint32(numbers.size()));
    for (const ReportPageNumberText& n : numbers) {
        // primitive indexes the page's own primitives. operator[] drops any index that is past
        // them.
        bytes.put(n.primitive);
        bytes.putText(n.pattern);
    }
    bytes.put(quint32(bands.size()));
    for (const ReportPlacedBand& b : bands)
        bytes.put(b);
    return bytes.bytes();
}

// Each distinct non-empty string gets one index for good. The second time a name is seen, it gets
// the index it got the first time.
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

// Pictures are matched by QImage::cacheKey, so the same image shared by many primitives is stored
// once.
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

// Keeps the bytes in memory until the pages' bytes pass ResidentBytes; then they all go to
// the file, and every later page after them. Only a large page is compressed: setting up a
// compression costs more than laying out a short page, or writing it as it is.
bool ReportPageStore::store(Stored& stored, QByteArray bytes)
{
    // The compressed flag is set before the append, so operator[] knows whether to run qUncompress
    // on what it reads back.
    const auto spool = [this](Stored& into, const QByteArray& page) {
        into.compressed = page.size() >= CompressedFrom;
        return m_spool->append(into.compressed ? qCompress(page, 1) : page, &into.place);
    };
    m_cache.clear(); // a page's count of pages may have changed
    // The page's old in-memory bytes no longer count, so replacing a page within memory does not
    // inflate the total.
    m_residentBytes -= stored.bytes.size();
    stored.bytes.clear();
    // Once the spool file exists, every page goes to it, even a small one.
    if (!m_spool && m_residentBytes + bytes.size() <= ResidentBytes) {
        m_residentBytes += bytes.size();
        stored.bytes = std::move(bytes);
        return true;
    }
    if (!m_spool) {
        m_spool = std::make_unique<SpoolFile>();
        // The first time the limit is passed, every page still in memory moves to the file. After
        // that, no page lives in memory any more.
        for (Stored& other : m_pages) {
            if (other.bytes.isEmpty())
                continue;
            if (!spool(other, other.bytes))
                return false;
            m_residentBytes -= other.bytes.size();
            other.bytes.clear();
        }
    }
    return spool(stored, bytes);
}

bool ReportPageStore::push_back(const ReportPage& page,
                                const std::vector<ReportPageNumberText>& numbers,
                                const std::vector<ReportPlacedBand>& bands)
{
    // The slot is added before storing, because store() needs the Stored in place. It is removed
    // again if the bytes cannot be kept.
    m_pages.emplace_back();
    if (store(m_pages.back(), encode(page, numbers, bands)))
        return true;
    m_pages.pop_back();
    return false;
}

bool ReportPageStore::replace(size_t index, const ReportPage& page)
{
    // The new page gets no page-number texts and no placed bands, so it is read back exactly as
    // given.
    return store(m_pages.at(index), encode(page, {}, {}));
}

bool ReportPageStore::resize(size_t count)
{
    m_cache.clear();
    if (count < m_pages.size()) {
        // Dropped pages give back their in-memory bytes to the resident total before they are
        // erased.
        for (size_t i = count; i < m_pages.size(); ++i)
            m_residentBytes -= m_pages[i].bytes.size();
        m_pages.resize(count);
    }
    // New pages share one encoding of an empty page: a primitive count of zero and nothing after
    // it.
    const QByteArray empty = encode(ReportPage(), {}, {});
    while (m_pages.size() < count) {
        m_pages.emplace_back();
        if (!store(m_pages.back(), empty)) {
            m_pages.pop_back();
            return false;
        }
    }
    return true;
}

QString ReportPageStore::error() const
{
    const QString spool = m_spool ? m_spool->error() : QString();
    // A spool error wins. Otherwise the band source's error is reported, if there is a band
    // source.
    return !spool.isEmpty() || !m_bandSource ? spool : m_bandSource->error();
}

ReportPage ReportPageStore::operator[](size_t index) const
{
    // A hit is moved to the front by rotating it there, so the entry used least recently is the
    // one dropped at the end.
    for (auto it = m_cache.begin(); it != m_cache.end(); ++it) {
        if (it->first == index) {
            std::rotate(m_cache.begin(), it, it + 1);
            return m_cache.front().second;
        }
    }
    const Stored& stored = m_pages.at(index);
    ReportPage page;
    // A negative offset means the page never left memory. Otherwise the bytes are read from the
    // file and uncompressed when they were stored that way.
    const QByteArray bytes = stored.place.offset < 0 ? stored.bytes
                             : stored.compressed     ? qUncompress(m_spool->read(stored.place))
                                                     : m_spool->read(stored.place);
    NativeBytes::Reader in(bytes);
    quint32 count = 0;
    // Each primitive takes at least one byte, so a count larger than the buffer cannot be genuine.
    // This rejects it before resize tries to allocate it.
    if (!in.get(&count) || count > quint32(bytes.size()))
        return page;
    page.primitives.resize(count);
    for (ReportPrimitive& p : page.primitives) {
        quint8 type = 0, kind = 0;
        qint32 v[14] = {};
        qint32 name = -1, format = -1, image = -1;
        bool ok = in.get(&type) && in.get(&kind) && in.get(&p.section) && in.get(&p.borders);
        for (qint32& field : v)
            ok = ok && in.get(&field);
        // A short read anywhere in the primitives gives an empty page rather than a partly filled
        // one.
        if (!(ok && in.get(&p.number) && in.getText(&p.text) && in.get(&name) && in.get(&format) &&
              in.get(&image)))
            return ReportPage();
        p.type = ReportPrimitive::Type(type);
        p.valueKind = ReportPrimitive::ValueKind(kind);
        p.font = v[0];
        p.flags = v[1];
        p.lineWidth = v[2];
        p.band = v[3];
        p.color = QRgb(v[4]);
        p.fillColor = QRgb(v[5]);
        p.rect = QRect(v[6], v[7], v[8], v[9]);
        p.line = QLine(v[10], v[11], v[12], v[13]);
        // An index of -1, or any index outside the table, gives an empty string or a null image
        // through value().
        p.objectName = m_names.value(name);
        p.numberFormat = m_names.value(format);
        p.image = m_images.value(image);
    }
    quint32 numbers = 0;
    in.get(&numbers);
    // The count comes from the store's current size, so pages added later change {M} on pages read
    // again. For index 2 in a store of 10, "Page {N} of {M}" becomes "Page 3 of 10".
    const QString number = QString::number(index + 1);
    const QString total = QString::number(m_pages.size());
    for (quint32 i = 0; i < numbers; ++i) {
        quint32 item = 0;
        QString pattern;
        if (!in.get(&item) || !in.getText(&pattern))
            break;
        if (item < page.primitives.size())
            page.primitives[item].text =
                pattern.replace(QLatin1String("{N}"), number).replace(QLatin1String("{M}"), total);
    }
    quint32 placed = 0;
    if (in.get(&placed) && placed > 0 && m_bandSource) {
        // Stored primitives and laid-out bands are merged by each band's at. Say there are 5
        // stored primitives and bands at 2 and 2. Primitives 0 and 1 come first, then both bands,
        // then primitives 2 to 4.
        std::vector<ReportPrimitive> stored = std::move(page.primitives);
        page.primitives.clear();
        // Twelve primitives per band is only an estimate for the reservation.
        page.primitives.reserve(stored.size() + placed * 12);
        size_t next = 0;
        for (quint32 i = 0; i < placed; ++i) {
            ReportPlacedBand band;
            if (!in.get(&band))
                break;
            for (; next < std::min<size_t>(band.at, stored.size()); ++next)
                page.primitives.push_back(std::move(stored[next]));
            m_bandSource->layout(band, &page.primitives);
        }
        for (; next < stored.size(); ++next)
            page.primitives.push_back(std::move(stored[next]));
    }
    // The new page goes in at the front. Past CachedPages entries, the page read longest ago is
    // dropped.
    m_cache.insert(m_cache.begin(), {index, page});
    if (m_cache.size() > CachedPages)
        m_cache.pop_back();
    return page;
}
