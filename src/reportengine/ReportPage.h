#pragma once

#include "ReportTypes.h"
#include "SpoolFile.h"

#include <QByteArray>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLine>
#include <QList>
#include <QRect>
#include <QRgb>
#include <QString>
#include <QStringList>

#include <iterator>
#include <memory>
#include <optional>
#include <vector>

// One positioned thing on a page, in twips from the top-left corner of the sheet.
struct ReportPrimitive
{
    enum class Type : quint8
    {
        Text,
        Line,
        Box,
        Image
    };
    enum class ValueKind : quint8
    {
        Text,
        Number,
        Date
    };

    Type type = Type::Text;
    ValueKind valueKind = ValueKind::Text; // what a text shows: numbers keep their value
    quint8 section = 0;                    // ReportSection::Kind of the band it came from
    quint8 borders = 0;                    // text frame: bit 0 left, 1 top, 2 right, 3 bottom
    int font = 0;                          // index into ReportDocument::fonts
    int flags = 0;                         // Qt::Alignment | Qt::TextWordWrap
    int lineWidth = 0;                     // lines, boxes and text frames
    int band = 0;                          // serial number of the printed band (one printed line)
    QRgb color = 0xff000000;               // text, line or frame colour
    QRgb fillColor = 0;                    // background; alpha 0 = none
    QRect rect;                            // text, box and image
    QLine line;                            // line
    double number = 0.0;                   // the value of a number; a date's Julian day
    QString text;
    QString objectName;
    // The spreadsheet code of a number or date ("#,##0.00", "[$-409]mmm dd, yyyy").
    QString numberFormat;
    QImage image;
};

struct ReportPage
{
    std::vector<ReportPrimitive> primitives;

    // The texts of the page in drawing order.
    QStringList texts() const;
    // The texts of the objects of that name on the page.
    QStringList textsOf(const QString& objectName) const;
};

// A text of a page that shows its page number or the page count: the primitive's text is
// the pattern with {N} and {M} put in when the page is read, so pages need not be written
// again once the count is known.
struct ReportPageNumberText
{
    quint32 primitive = 0; // index into the page's primitives
    QString pattern;       // "Page {N} of {M}"
};

// A band the runner placed on a page without laying out its objects: a section whose
// objects print nothing but their row's values. Its primitives are made when the page is
// read, before the stored primitive at index `at`.
struct ReportPlacedBand
{
    quint32 at = 0;     // index into the page's stored primitives
    quint32 source = 0; // the section, as the band source numbers them
    qint32 row = 0;     // position of the row in the report's order
    qint32 y = 0;       // top edge on the sheet, twips
    qint32 band = 0;    // serial number of the printed band
};

// Lays out placed bands when their page is read.
class ReportBandSource
{
public:
    virtual ~ReportBandSource() = default;
    // Appends the band's primitives, on the sheet, to *into.
    virtual void layout(const ReportPlacedBand& band, std::vector<ReportPrimitive>* into) const = 0;
    // Why a band's row could not be read back; empty while all went well.
    virtual QString error() const = 0;
};

// The pages of a document, each kept as an encoding of its primitives. Object names,
// number formats and pictures are kept once for all pages. Beyond a few hundred kilobytes
// the encodings go (large ones compressed) to a temporary file (removed with the store), so a
// report of thousands of pages holds an offset per page; the pages read last are kept decoded. A
// page is decoded whenever it is read, so reading gives a copy.
class ReportPageStore
{
public:
    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = ReportPage;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = ReportPage;

        const_iterator() = default;
        const_iterator(const ReportPageStore* store, size_t index) : m_store(store), m_index(index)
        {
        }
        ReportPage operator*() const { return (*m_store)[m_index]; }
        const_iterator& operator++()
        {
            ++m_index;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++m_index;
            return before;
        }
        bool operator==(const const_iterator& other) const { return m_index == other.m_index; }

    private:
        const ReportPageStore* m_store = nullptr;
        size_t m_index = 0;
    };

    ReportPageStore();
    ~ReportPageStore();
    ReportPageStore(ReportPageStore&&) noexcept;
    ReportPageStore& operator=(ReportPageStore&&) noexcept;

    // False when the page cannot be kept (the temporary file cannot be written): see error().
    bool push_back(const ReportPage& page, const std::vector<ReportPageNumberText>& numbers = {},
                   const std::vector<ReportPlacedBand>& bands = {});
    // What lays out the placed bands of the pages; it lives as long as the store.
    void setBandSource(std::shared_ptr<const ReportBandSource> source)
    {
        m_bandSource = std::move(source);
    }
    // Puts page in the place of the page at index.
    bool replace(size_t index, const ReportPage& page);
    // Adds empty pages up to count, or drops pages beyond it.
    bool resize(size_t count);

    // A page; an empty page when it cannot be read back (see error()).
    ReportPage operator[](size_t index) const;
    ReportPage front() const { return (*this)[0]; }
    ReportPage back() const { return (*this)[m_pages.size() - 1]; }
    size_t size() const { return m_pages.size(); }
    bool empty() const { return m_pages.empty(); }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, m_pages.size()}; }
    // Why a page could not be kept or read back; empty while all went well.
    QString error() const;

private:
    struct Stored
    {
        QByteArray bytes;       // while the store keeps its pages in memory
        SpoolFile::Place place; // once they are in the file
        bool compressed = false;
    };
    QByteArray encode(const ReportPage& page, const std::vector<ReportPageNumberText>& numbers,
                      const std::vector<ReportPlacedBand>& bands);
    bool store(Stored& stored, QByteArray bytes);
    int nameIndex(const QString& name);
    int imageIndex(const QImage& image);

    static constexpr qint64 ResidentBytes = 256 * 1024;
    static constexpr qsizetype CompressedFrom = 16 * 1024;
    static constexpr size_t CachedPages = 8;
    std::vector<Stored> m_pages;
    qint64 m_residentBytes = 0;
    std::unique_ptr<SpoolFile> m_spool;
    QStringList m_names;
    QHash<QString, int> m_nameIndexes;
    QList<QImage> m_images;
    QHash<qint64, int> m_imageIndexes;                          // by QImage::cacheKey
    mutable std::vector<std::pair<size_t, ReportPage>> m_cache; // the last read first
    std::shared_ptr<const ReportBandSource> m_bandSource;
};

// The finished report: pages of primitives and the fonts they name.
struct ReportDocument
{
    QString name;
    ReportPageSetup pageSetup;
    QSize pageSize; // twips
    SheetPageFooters sheetPageFooters = SheetPageFooters::LastPage;
    std::vector<ReportFont> fonts;
    ReportPageStore pages;

    int pageCount() const { return int(pages.size()); }
    // The font of a primitive as a QFont sized in twips.
    QFont qfont(int index) const;
    // The font of a primitive; an index outside the list gives the nearest, or the default.
    const ReportFont& font(int index) const;
    // Every text of every page, one page after the other.
    QStringList allTexts() const;
};

// The metrics of a document's fonts in twips, made once for each font.
class ReportFontMetrics
{
public:
    explicit ReportFontMetrics(const ReportDocument& document);
    // A font index outside the document's list gives the nearest font, as ReportDocument::font.
    const QFontMetricsF& of(int font);
    // The width of the widest line of a text, twips.
    qreal textWidth(const QString& text, int font);

private:
    const ReportDocument& m_doc;
    std::vector<std::optional<QFontMetricsF>> m_cache;
};
