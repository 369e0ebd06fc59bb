/*
 * Turns a report instance and its rows into the pages of a ReportDocument. ReportRunner::run
 * builds one Environment (document, connections, fonts, pictures, print time), one Pages paginator
 * and a root RunnerCore. prepare() binds parameters, reads the rows (sorting them where SQLite did
 * not) and compiles every expression; emitRoot() then walks the report header, nested groups,
 * details and report footer, handing each laid-out Band to Pages. Pages calls back into the root
 * runner for page headers, footers and repeated group headers whenever it opens or closes a page,
 * so setRoot must come before start and prepare before the emit calls. Subreports run as nested
 * RunnerCores that share the same Environment and Pages and are shifted right by their object's
 * left edge. Qualifying detail sections of the root report are only placed during the run;
 * PlacedBands receives the rows afterwards and lays those bands out when their page is read.
 */
#include "ReportRunner.h"

#include "ReportFormula.h"
#include "ReportPictures.h"
#include "ReportProgress.h"
#include "ReportRowSet.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLocale>
#include <QSet>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <optional>

namespace {

using Kind = ReportSection::Kind;

// ---------------------------------------------------------------------------------------
// What all runners of one run share: the document, connections, fonts, pictures.

class Environment
{
public:
    explicit Environment(ReportDocument& document) : doc(document) {}

    ReportDocument& doc;
    // Taken once, so every print date and time of the run shows the same moment, including those
    // of placed bands, which are laid out later from this value.
    QDateTime printTime = QDateTime::currentDateTime();
    // Incremented by Pages::placeAt for each band it places; the value goes into the band field of
    // that band's primitives or placed record, so primitives of one band share a number that no
    // other band of the run has.
    int bandSerial = 0;

    // Connections are kept by lower-cased data source name, so names that differ only in case
    // share one connection for the whole run, subreports included.
    ReportConnection* connection(const QString& dataSource, ReportError* error)
    {
        const QString key = dataSource.toLower();
        auto it = m_connections.find(key);
        if (it == m_connections.end()) {
            auto connection = std::make_unique<ReportConnection>();
            // A failed open returns null with the error set by open() and caches nothing, so a
            // later request for the same source tries again.
            if (!connection->open(dataSource, error))
                return nullptr;
            it = m_connections.emplace(key, std::move(connection)).first;
        }
        return it->second.get();
    }

    // The index of the font in doc.fonts, appending it when no equal font is there. The last index
    // found is tried first, since neighbouring objects often share a font; e.g. with fonts
    // [default, A], asking for A returns 1 and remembers it, and asking for B then appends B and
    // returns 2.
    int fontIndex(const ReportFont& font)
    {
        if (m_lastFont >= 0 && doc.fonts[size_t(m_lastFont)] == font)
            return m_lastFont;
        for (size_t i = 0; i < doc.fonts.size(); ++i) {
            if (doc.fonts[i] == font) {
                m_lastFont = int(i);
                return m_lastFont;
            }
        }
        doc.fonts.push_back(font);
        m_lastFont = int(doc.fonts.size() - 1);
        return m_lastFont;
    }

    // Metrics are built from doc.qfont() on the first request for a font index and kept; the
    // vector grows with empty slots up to that index, so indexes may be asked for in any order.
    const QFontMetricsF& metrics(int font)
    {
        while (m_metrics.size() <= size_t(font))
            m_metrics.emplace_back(std::nullopt);
        auto& m = m_metrics[size_t(font)];
        if (!m)
            m.emplace(doc.qfont(font));
        return *m;
    }

    // The outcome of reading a picture: Missing when no file exists at the path, Invalid when a
    // file exists but ReportPictures::read gives a null image.
    enum class PictureState
    {
        Loaded,
        Missing,
        Invalid
    };

    // Pictures are read once per run.
    QImage picture(const QString& path, PictureState* state)
    {
        // Failed reads are cached as well as good ones, so a missing or unreadable file is looked
        // at once per run, however many objects or rows name it.
        if (auto it = m_pictures.constFind(path); it != m_pictures.constEnd()) {
            *state = it->second;
            return it->first;
        }
        QImage image;
        PictureState st = PictureState::Loaded;
        if (!QFileInfo::exists(path)) {
            st = PictureState::Missing;
        } else {
            image = ReportPictures::read(path);
            if (image.isNull())
                st = PictureState::Invalid;
        }
        m_pictures.insert(path, {image, st});
        *state = st;
        return image;
    }

private:
    // Owned here for the whole run; the pointers connection() returns stay valid as long as the
    // Environment.
    std::map<QString, std::unique_ptr<ReportConnection>> m_connections;
    // Indexed by font index in doc.fonts; an entry stays empty until metrics() first asks for that
    // font.
    std::vector<std::optional<QFontMetricsF>> m_metrics;
    // Keyed by the path text as given, with the image and how its read went.
    QHash<QString, std::pair<QImage, PictureState>> m_pictures;
    // -1 until fontIndex() first finds or adds a font.
    int m_lastFont = -1;
};

// A laid-out section (or part of one): primitives relative to the band's top edge, x on
// the sheet.
struct Band
{
    // A page-number text whose value depends on the page count: item is its index in items, and
    // placeAt turns it into a page-number record, choosing a default pattern by special when
    // pattern is empty.
    struct Deferred
    {
        int item;
        ReportObject::Special special;
        QString pattern;
    };

    // The vertical space the band takes on the page; layoutObjects raises it when a growing object
    // needs more than the section's height.
    int height = 0;
    Kind kind = Kind::Details;
    bool newPageBefore = false;
    bool newPageAfter = false;
    bool keepTogether = true;
    // Set on group headers that are not repeats; Pages holds such bands back until the next band
    // comes, so they start a page together with it.
    bool keepWithNext = false;
    int groupLevel = -1; // a group header band of the root report: its level
    int placed = -1;     // a band laid out when its page is read: its section (PlacedBands)
    int placedRow = -1;  // and its row's position
    // Positions are relative to the band's top edge until placeAt moves them onto the page and
    // hands them over, leaving the list empty.
    std::vector<ReportPrimitive> items;
    std::vector<Deferred> deferred;
};

// ---------------------------------------------------------------------------------------
// The primitives of single objects, for the layout of a run and of placed bands alike.

QVariant evaluate(int column, const ReportFormula& formula, const QVariant* row,
                  const QVariantList& params)
{
    // A column of zero or more is the fast path: the value is read straight from the row, or is
    // null when there is no row (an empty Row converts to a null pointer). Otherwise the formula
    // is evaluated against the row and the positional parameters.
    if (column >= 0)
        return row ? row[column] : QVariant();
    return formula.evaluate(row, params);
}

// y is the object's top as it lands on the band. A line's second point uses o.bottom() - shift, so
// callers pass the offset they applied to the top: layoutObjects gives y = top - shift,
// PlacedBands::lay gives y + top with shift -y. Example: a line from 100 to 300 laid at y 1000
// runs from 1100 to 1300.
void shapePrimitive(const ReportObject& o, int dx, int y, int shift, ReportPrimitive& p)
{
    p.lineWidth = o.lineWidth();
    p.color = o.lineColor().rgba();
    if (o.kind() == ReportObject::Kind::Line) {
        p.type = ReportPrimitive::Type::Line;
        p.line = QLine(dx + o.left(), y, dx + o.right(), o.bottom() - shift);
        return;
    }
    p.type = ReportPrimitive::Type::Box;
    p.rect = QRect(dx + o.left(), y, o.width(), o.height());
    // A zero fill is written when the object has no valid fill colour.
    p.fillColor = o.fillColor().isValid() ? o.fillColor().rgba() : 0;
}

// A field's text; numbers and dates keep their value and spreadsheet format for the sheets.
void fieldText(const ReportObject& o, const QVariant& value, const QString& numberFormat,
               ReportPrimitive& p)
{
    // The text is always the formatted value. Only numeric variants under a Number or Auto format
    // also carry the number and spreadsheet format; a number under a Date format keeps just its
    // text.
    p.text = o.format().format(value);
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        if (o.format().type == FieldFormat::Type::Number ||
            o.format().type == FieldFormat::Type::Auto) {
            p.valueKind = ReportPrimitive::ValueKind::Number;
            p.number = value.toDouble();
            p.numberFormat = numberFormat;
        }
        break;
    default:
        // A date the sheets can show in the field's format; otherwise its printed text.
        if (o.format().type == FieldFormat::Type::Date && !numberFormat.isEmpty()) {
            const QDate date = FieldFormat::toDate(value);
            if (date.isValid()) {
                p.valueKind = ReportPrimitive::ValueKind::Date;
                // The date travels as its Julian day number, with the field's spreadsheet format
                // beside it.
                p.number = double(date.toJulianDay());
                p.numberFormat = numberFormat;
            }
        }
        break;
    }
}

// The text of a special field known while its band is laid out: the print date and time and
// the record number (position -1 for none).
QString specialText(const ReportObject& o, const QDateTime& printTime, int position)
{
    // Page numbers are not handled here, since they wait for the page count; any other special
    // gives an empty text. RecordNumber counts from 1: position 4 prints "5", and -1 prints "0".
    switch (o.special()) {
    case ReportObject::Special::PrintDate: {
        FieldFormat f = o.format();
        if (!o.pattern().isEmpty())
            f.datePattern = o.pattern();
        // The object's pattern, when set, replaces the date pattern of a copy of the format, for
        // this text only.
        return f.formatDate(printTime.date());
    }
    case ReportObject::Special::PrintTime:
        // The C locale keeps the time text independent of the machine's locale; without a pattern
        // the time prints as hours, minutes and seconds.
        return QLocale::c().toString(
            printTime.time(), o.pattern().isEmpty() ? QStringLiteral("hh:mm:ss") : o.pattern());
    case ReportObject::Special::RecordNumber:
        return QString::number(position < 0 ? 0 : position + 1);
    default:
        return QString();
    }
}

// A text's font, colour, alignment, place, frame and background.
void textFrame(const ReportObject& o, int font, int dx, int y, ReportPrimitive& p)
{
    // The text is always anchored at the top; the horizontal alignment follows the object. Growing
    // objects wrap even without wordWrap, matching how layoutObjects measures their height.
    p.font = font;
    p.color = o.textColor().rgba();
    int flags = Qt::AlignTop;
    switch (o.alignment()) {
    case HAlign::Left:
        flags |= Qt::AlignLeft;
        break;
    case HAlign::Center:
        flags |= Qt::AlignHCenter;
        break;
    case HAlign::Right:
        flags |= Qt::AlignRight;
        break;
    case HAlign::Justify:
        flags |= Qt::AlignJustify;
        break;
    }
    if (o.wordWrap() || o.canGrow())
        flags |= Qt::TextWordWrap;
    p.flags = flags;
    p.rect = QRect(dx + o.left(), y, o.width(), o.height());
    // One bit per side whose border style is non-zero, bit 0 for side 0 up to bit 3 for side 3;
    // e.g. borders on sides 0 and 2 give 1 | 4 = 5.
    p.borders = quint8((o.borderStyle(0) ? 1 : 0) | (o.borderStyle(1) ? 2 : 0) |
                       (o.borderStyle(2) ? 4 : 0) | (o.borderStyle(3) ? 8 : 0));
    if (p.borders) {
        // Any border is drawn 15 units wide in the text colour.
        p.lineWidth = 15;
        p.color = o.textColor().rgba();
    }
    p.fillColor = o.backColor().isValid() ? o.backColor().rgba() : 0;
}

// A section's background, behind its objects.
ReportPrimitive sectionFill(const ReportSection& section, const ReportPageSetup& setup, int dx,
                            int height)
{
    // Spans the printable width, page width less left and right margins, starting at dx; e.g. a
    // 12000-wide page with 1000 margins gives a 10000-wide box at the band's top, moved with the
    // band when it is placed.
    ReportPrimitive fill;
    fill.type = ReportPrimitive::Type::Box;
    fill.section = quint8(section.kind());
    const int width = setup.pageSizeTwips().width() - setup.leftMargin - setup.rightMargin;
    fill.rect = QRect(dx, 0, width, height);
    fill.lineWidth = 0;
    fill.color = 0;
    fill.fillColor = section.backColor().rgba();
    return fill;
}

// ---------------------------------------------------------------------------------------
// Detail bands laid out when their page is read rather than during the run: the run only
// places them. A section qualifies when its objects print nothing but their row, a
// primitive each, at the section's height: lines, boxes, texts, fields without summaries,
// the print date and time and the record number, none growing or hiding duplicates, in a
// report without Format handlers (which could change the section between rows).

class PlacedBands : public ReportBandSource
{
public:
    // A field of a placed section compiled again against the run's columns, so laying out placed
    // bands needs nothing from the runner after the run.
    struct Field
    {
        int column = -1;
        ReportFormula formula;
        QString numberFormat;
    };
    // A copy of the section as it stood when the run was prepared; fields and fonts are indexed by
    // object position, with default fields for objects that are not fields.
    struct Section
    {
        ReportSection section;
        std::vector<Field> fields; // by object
        std::vector<int> fonts;    // by object
    };

    PlacedBands(const QVariantList& params, const QDateTime& printTime, int dx,
                const ReportPageSetup& setup)
        : m_params(params), m_printTime(printTime), m_dx(dx), m_setup(setup)
    {
    }

    // Decides whether a section's bands can be laid out later from their row alone. Only detail
    // sections qualify, and hidden objects are ignored because they print nothing. Growing objects
    // change the band's height, duplicate suppression and summaries depend on other rows, and
    // lay() has no pictures or subreports, so each of these rules a section out. Special fields
    // must be none, print date, print time or record number; page numbers wait for the page count.
    static bool placeable(const ReportSection& section)
    {
        if (section.kind() != Kind::Details)
            return false;
        for (const ReportObject& o : section.objects()) {
            if (o.isHidden())
                continue;
            switch (o.kind()) {
            case ReportObject::Kind::Line:
            case ReportObject::Kind::Box:
                break;
            case ReportObject::Kind::Text:
                if (o.canGrow())
                    return false;
                break;
            case ReportObject::Kind::Field:
                if (o.canGrow() || o.suppressIfDuplicated() ||
                    o.summary() != ReportObject::Summary::None)
                    return false;
                break;
            case ReportObject::Kind::Special:
                if (o.canGrow() || (o.special() != ReportObject::Special::None &&
                                    o.special() != ReportObject::Special::PrintDate &&
                                    o.special() != ReportObject::Special::PrintTime &&
                                    o.special() != ReportObject::Special::RecordNumber))
                    return false;
                break;
            case ReportObject::Kind::Picture:
            case ReportObject::Kind::Subreport:
                return false;
            }
        }
        return true;
    }

    // The returned number is the section's id among placed bands: it becomes Band::placed and
    // later the source of a ReportPlacedBand.
    int add(Section&& section)
    {
        m_sections.push_back(std::move(section));
        return int(m_sections.size() - 1);
    }

    // The rows the placed bands print; they move here when the run is over.
    void takeRows(ReportRowSet&& rows, std::vector<int>&& order)
    {
        // The rows come from the root runner after the run; order maps sorted positions to stored
        // row numbers, and an empty order means positions are row numbers.
        m_rows = std::move(rows);
        m_order = std::move(order);
    }

    // The primitives of section `id` for the row at `position`, top edge at y.
    void lay(int id, int position, const QVariant* row, int y, int serial,
             std::vector<ReportPrimitive>* into) const
    {
        // The background goes in first so it is drawn behind the objects. row may be null, which
        // gives null field values; position is the sorted position, so a record number matches
        // what the run would have printed.
        const Section& s = m_sections[size_t(id)];
        const quint8 kind = quint8(s.section.kind());
        const int height = s.section.height();
        if (s.section.backColor().isValid() && height > 0) {
            ReportPrimitive fill = sectionFill(s.section, m_setup, m_dx, height);
            fill.rect.translate(0, y);
            fill.band = serial;
            into->push_back(std::move(fill));
        }
        const auto& objects = s.section.objects();
        for (size_t i = 0; i < objects.size(); ++i) {
            const ReportObject& o = objects[i];
            if (o.isHidden())
                continue;
            ReportPrimitive p;
            p.section = kind;
            p.band = serial;
            p.objectName = o.name();
            if (o.kind() == ReportObject::Kind::Line || o.kind() == ReportObject::Kind::Box) {
                // A shift of -y moves the line's bottom end down by y, like its top.
                shapePrimitive(o, m_dx, y + o.top(), -y, p);
            } else {
                p.type = ReportPrimitive::Type::Text;
                if (o.kind() == ReportObject::Kind::Text) {
                    p.text = o.text();
                } else if (o.kind() == ReportObject::Kind::Field) {
                    const Field& f = s.fields[i];
                    fieldText(o, evaluate(f.column, f.formula, row, m_params), f.numberFormat, p);
                } else {
                    p.text = specialText(o, m_printTime, position);
                }
                textFrame(o, s.fonts[i], m_dx, y + o.top(), p);
            }
            into->push_back(std::move(p));
        }
    }

    void layout(const ReportPlacedBand& band, std::vector<ReportPrimitive>* into) const override
    {
        // A band whose source or row is out of range yields no primitives. band.row is a position
        // in the report's order and is mapped through the order to its stored row.
        if (band.source >= m_sections.size() || band.row < 0 || band.row >= m_rows.rowCount())
            return;
        const ReportRowSet::Row row =
            m_rows.row(m_order.empty() ? band.row : m_order[size_t(band.row)]);
        lay(int(band.source), band.row, row, band.y, band.band, into);
    }

    QString error() const override { return m_rows.error(); }

private:
    std::vector<Section> m_sections;
    QVariantList m_params;
    QDateTime m_printTime;
    int m_dx = 0;
    ReportPageSetup m_setup;
    ReportRowSet m_rows;
    std::vector<int> m_order;
};

class RunnerCore;

// ---------------------------------------------------------------------------------------
// Pagination of the bands of the root report and of its subreports.

class Pages
{
public:
    // setRoot must come before start(): opening a page asks the root runner for the footer height
    // and the header bands.
    Pages(Environment& env, const ReportPageSetup& setup) : m_env(env), m_setup(setup)
    {
        m_pageSize = setup.pageSizeTwips();
    }

    void setRoot(RunnerCore* root) { m_root = root; }
    // Closed pages in the store plus the one being laid out; e.g. three stored pages and an open
    // one give 4.
    int pageNumber() const { return int(m_env.doc.pages.size()) + (m_open ? 1 : 0); }
    int bodyHeight() const { return m_bodyBottom - m_bodyTop; }

    // With deferPageHeader the first page opens without its page header so the report header can
    // come first; ensurePageHeader() places the page header afterwards.
    void start(bool deferPageHeader) { openPage(!deferPageHeader); }

    // Held keep-with-next bands are placed first; the page header is placed only if this page has
    // none yet.
    void ensurePageHeader()
    {
        flushPending();
        if (!m_headerPlaced)
            placePageHeader();
    }

    // A band of the body: placed after what is already there, or on a new page.
    void add(Band&& band)
    {
        // While a kept-together group is captured, bands go unplaced into the innermost capture
        // list.
        if (!m_captures.empty()) {
            m_captures.back()->push_back(std::move(band));
            return;
        }
        // Held back until a band that is not kept with its next arrives, so a group header does
        // not end a page alone.
        if (band.keepWithNext) {
            m_pending.push_back(std::move(band));
            return;
        }
        // Held bands go with this band. When together they would cross the body bottom (or a break
        // is pending), the page already has body content and together they fit an empty body, a
        // new page comes first. Example: m_y 9000, bottom 10000, a held 500-high header and an
        // 800-high band need 1300, so all move to the next page.
        if (!m_pending.empty()) {
            int total = band.height;
            for (const Band& b : m_pending)
                total += b.height;
            if ((m_breakPending || m_y + total > m_bodyBottom) && m_bodyUsed &&
                total <= bodyHeight())
                newPage();
            for (Band& b : m_pending)
                placeBody(b);
            m_pending.clear();
        }
        placeBody(band);
    }

    // Bands of a group that is kept together: on a new page when they do not fit here.
    void beginCapture(std::vector<Band>* into) { m_captures.push_back(into); }
    // An inner capture's bands move into the enclosing capture, so only the outermost
    // kept-together group decides where the bands go.
    void endCapture(std::vector<Band>&& bands)
    {
        m_captures.pop_back();
        if (!m_captures.empty()) { // inside a group that is kept together too
            for (Band& b : bands)
                m_captures.back()->push_back(std::move(b));
            return;
        }
        // The group moves to a new page as a whole when it does not fit below the current content
        // but fits an empty body; a group taller than a body is placed as it comes and split by
        // placeBody. The bands then go through add(), so a header among them is still kept with
        // its next band.
        int total = 0;
        for (const Band& b : bands)
            total += b.height;
        // Held bands are weighed together with the group and placed before it.
        flushPendingIfAny(total);
        if (m_y + total > m_bodyBottom && m_bodyUsed && total <= bodyHeight())
            newPage();
        for (Band& b : bands)
            add(std::move(b));
    }

    // Held bands are placed without weighing them together; then the last page gets its footer and
    // is stored.
    void finish()
    {
        flushPending();
        closePage();
    }

    // Why a page could not be kept; empty while all went well.
    QString error() const { return m_env.doc.pages.error(); }

private:
    // The same weighing as for held bands in add(), but the following bands are only counted, not
    // placed.
    void flushPendingIfAny(int following)
    {
        if (m_pending.empty())
            return;
        int total = following;
        for (const Band& b : m_pending)
            total += b.height;
        if (m_y + total > m_bodyBottom && m_bodyUsed && total <= bodyHeight())
            newPage();
        for (Band& b : m_pending)
            placeBody(b);
        m_pending.clear();
    }

    // Each band is placed on its own; placeBody still moves one that does not fit.
    void flushPending()
    {
        for (Band& b : m_pending)
            placeBody(b);
        m_pending.clear();
    }

    void placeBody(Band& band);
    void openPage(bool withHeader);
    void closePage();
    // Every page opened this way gets the page header and any repeated group headers.
    void newPage()
    {
        closePage();
        openPage(true);
    }
    void placePageHeader();
    void placeAt(Band& band, int y);

    Environment& m_env;
    ReportPageSetup m_setup;
    QSize m_pageSize;
    RunnerCore* m_root = nullptr;
    // The next free position on the page being laid out.
    int m_y = 0;
    int m_bodyTop = 0;
    int m_bodyBottom = 0;
    // True once a body band is on this page; a break on a page without body would only leave an
    // empty page, so breaks and fit checks require it.
    bool m_bodyUsed = false;
    bool m_headerPlaced = false;
    // Set by a band with newPageAfter; the next body band starts a new page, and placing it clears
    // the flag.
    bool m_breakPending = false;
    // Whether m_page is a page in progress; closePage() does nothing otherwise.
    bool m_open = false;
    // The page being laid out; it joins the document's store when it is closed.
    ReportPage m_page;
    std::vector<Band> m_pending;
    std::vector<std::vector<Band>*> m_captures;

    // The page-number texts and placed bands of the page being laid out.
    std::vector<ReportPageNumberText> m_numbers;
    std::vector<ReportPlacedBand> m_placed;
};

// ---------------------------------------------------------------------------------------
// A summary of values given one at a time; nulls do not count.

class SummaryAccumulator
{
public:
    // fn is fixed for the accumulator's life; values are added one by one and result() may be
    // asked at any time.
    explicit SummaryAccumulator(ReportObject::Summary fn) : m_fn(fn) {}

    // Null and invalid values are skipped entirely; every other value is counted, whatever the
    // function.
    void add(const QVariant& v)
    {
        if (!v.isValid() || v.isNull())
            return;
        ++m_count;
        switch (m_fn) {
        case ReportObject::Summary::Sum:
        case ReportObject::Summary::Average: {
            const auto n = FieldFormat::toNumber(v);
            if (!n)
                break;
            // Integer and bool values also add up exactly in a 64-bit total; any other number,
            // such as a double or a text toNumber() reads as a number, switches Sum to the double
            // total. Example: 2 and 3 give the integer 5; 2 and 3.5 give 5.5.
            const int t = v.typeId();
            if (t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::UInt ||
                t == QMetaType::Bool)
                m_intSum += v.toLongLong();
            else
                m_allInt = false;
            m_sum += *n;
            break;
        }
        case ReportObject::Summary::Minimum:
            // Strict comparison keeps the first of equal values.
            if (!m_best.isValid() || ReportFormula::compare(v, m_best) < 0)
                m_best = v;
            break;
        case ReportObject::Summary::Maximum:
            if (!m_best.isValid() || ReportFormula::compare(v, m_best) > 0)
                m_best = v;
            break;
        case ReportObject::Summary::DistinctCount:
            // Distinct by lower-cased plain text, so "A" and "a" count once.
            m_distinct.insert(FieldFormat::plainText(v).toLower());
            break;
        default:
            break;
        }
    }

    QVariant result() const
    {
        switch (m_fn) {
        case ReportObject::Summary::Sum:
            // A Sum of no values is the integer 0; an Average of none is null.
            return m_allInt ? QVariant(m_intSum) : QVariant(m_sum);
        case ReportObject::Summary::Average:
            return m_count == 0 ? QVariant() : QVariant(m_sum / m_count);
        case ReportObject::Summary::Count:
            return m_count;
        case ReportObject::Summary::DistinctCount:
            return int(m_distinct.size());
        case ReportObject::Summary::Minimum:
        case ReportObject::Summary::Maximum:
            return m_best;
        case ReportObject::Summary::None:
            break;
        }
        return QVariant();
    }

private:
    ReportObject::Summary m_fn;
    double m_sum = 0.0;
    qint64 m_intSum = 0;
    bool m_allInt = true;
    int m_count = 0;
    QVariant m_best;
    QSet<QString> m_distinct;
};

// ---------------------------------------------------------------------------------------
// Summaries of plain columns over all rows, taken while the rows are read, so that a report
// footer's totals need not read a long report's rows back from disk.

class WholeSummaries : public ReportRowSet::Observer
{
public:
    // Requests are kept once per function and column text, however many fields ask.
    void request(ReportObject::Summary fn, const QString& column)
    {
        const Request r{fn, column};
        if (std::find(m_requests.begin(), m_requests.end(), r) == m_requests.end())
            m_requests.push_back(r);
    }

    // A new read, or one that starts again, resets every summary. Requested texts are looked up by
    // name, without case, through an empty set of the read's columns; texts that are no column are
    // not taken.
    void columns(const QStringList& columns) override
    {
        m_taken.clear();
        const ReportRowSet named = ReportRowSet::ofColumns(columns);
        for (const Request& r : m_requests) {
            const int c = named.columnIndex(r.column);
            if (c >= 0)
                m_taken.push_back({r.fn, c, SummaryAccumulator(r.fn)});
        }
    }

    // Each accumulator sees every row of the read, in the order read.
    void row(const QVariant* values) override
    {
        for (Taken& t : m_taken)
            t.summary.add(values[t.column]);
    }

    // The summary of the column over the rows read last, if it was taken.
    std::optional<QVariant> result(ReportObject::Summary fn, int column) const
    {
        // No value when the read had no such column or the function was not requested for it.
        for (const Taken& t : m_taken)
            if (t.fn == fn && t.column == column)
                return t.summary.result();
        return std::nullopt;
    }

private:
    struct Request
    {
        ReportObject::Summary fn;
        QString column;
        bool operator==(const Request&) const = default;
    };
    struct Taken
    {
        ReportObject::Summary fn;
        int column;
        SummaryAccumulator summary;
    };
    std::vector<Request> m_requests;
    std::vector<Taken> m_taken;
};

// ---------------------------------------------------------------------------------------
// The layout of one report (the root or a subreport) over its rows.

class RunnerCore
{
public:
    // dx is the report's left edge on the sheet: the left margin for the root, plus a subreport
    // object's left for each nesting. linkValues maps lower-case parameter names to values from
    // the parent's row.
    RunnerCore(ReportInstance& instance, Environment& env, Pages& pages, int dx,
               const QHash<QString, QVariant>& linkValues)
        : m_inst(instance), m_def(instance.definition()), m_env(env), m_pages(pages), m_dx(dx),
          m_linkValues(linkValues)
    {
    }

    bool prepare(ReportError* error);
    void emitRoot();
    void emitEmbedded();

    // Page decoration, asked by Pages.
    std::vector<Band> pageHeaderBands();
    std::vector<Band> pageFooterBands();
    std::vector<Band> repeatedGroupHeaderBands();
    int pageFooterHeight() const;
    // Gives a placed band its primitives now (a band split across pages needs them).
    void layOutPlaced(Band& band)
    {
        // Laid out at 0 with serial 0, since placeAt moves and numbers them; clearing placed makes
        // placeAt store the primitives rather than a placed record.
        m_placed->lay(band.placed, band.placedRow, rowAt(band.placedRow), 0, 0, &band.items);
        band.placed = -1;
    }
    // The placed bands of the pages, with the rows they print; null when none were placed.
    std::shared_ptr<PlacedBands> handOverPlaced()
    {
        // For after the run only: the rows and order move into PlacedBands, and the runner reads
        // no rows after this.
        if (m_placed)
            m_placed->takeRows(std::move(m_rows), std::move(m_order));
        return std::move(m_placed);
    }
    void markHeaderPlaced(int level)
    {
        // Levels out of range are ignored.
        if (level >= 0 && level < int(m_open.size()))
            m_open[size_t(level)].headerPlaced = true;
    }

    ReportError error() const { return m_error; }

private:
    // The compiled forms of one field object, cached between rows and refreshed by compileSection
    // when a handler changes the source.
    struct Compiled
    {
        QString source;  // field or formula text it was compiled from
        int column = -1; // fast path: the value is one column
        ReportFormula formula;
        bool hasValue = false;
        QString summarySource;
        int summaryColumn = -1;
        ReportFormula summaryFormula;
        QString numberFormat;
        // The text this object printed last, for suppressIfDuplicated; kept across rows and
        // groups.
        QString lastText;
        bool hasLast = false;
    };

    struct LayoutContext
    {
        int position = -1; // sorted position of the current row, -1 for none
        int level = -1;    // group level of a group header/footer, -1 otherwise
        // True for a group header printed again at the top of a page.
        bool repeated = false;
    };

    // The positions of the group's rows at a level, end excluded, for summaries and repeated
    // headers.
    struct OpenGroup
    {
        int begin = 0;
        int end = 0;
        // True while the group is open and its header has reached a page.
        bool headerPlaced = false;
    };

    // Gives format handlers the page number, the record number and the values of the row at the
    // context's position. It holds a reference to the context, so it lives only for one handler
    // call.
    class FormatContext : public SectionFormatContext
    {
    public:
        FormatContext(RunnerCore& core, const LayoutContext& ctx) : m_core(core), m_ctx(ctx) {}
        int pageNumber() const override { return m_core.m_pages.pageNumber(); }
        int recordNumber() const override { return m_ctx.position < 0 ? 0 : m_ctx.position + 1; }
        QVariant value(const QString& column) const override
        {
            const int c = m_core.m_rows.columnIndex(column);
            // An unknown column or no current row gives null.
            if (c < 0 || m_ctx.position < 0)
                return QVariant();
            return m_core.rowAt(m_ctx.position)[c];
        }
        ReportInstance& report() const override { return m_core.m_inst; }

    private:
        RunnerCore& m_core;
        const LayoutContext& m_ctx;
    };

    int rowCount() const { return m_rows.rowCount(); }
    // The row at a position of the report's order; m_order is empty when the rows came in
    // that order.
    ReportRowSet::Row rowAt(int position) const
    {
        // A position out of range, such as -1 for no row, gives an empty row, which reads as null
        // values.
        if (position < 0 || position >= rowCount())
            return {};
        return m_rows.row(m_order.empty() ? position : m_order[size_t(position)]);
    }
    QVariant groupKey(int level, int position) const
    {
        const Expression& e = m_groupExpressions[size_t(level)];
        return evaluate(e.column, e.formula, rowAt(position));
    }

    // Formulas resolve names as columns of this report's rows and as parameters of its definition.
    ReportFormula::Names names() const
    {
        ReportFormula::Names n;
        n.column = [this](const QString& name) { return m_rows.columnIndex(name); };
        n.parameter = [this](const QString& name) { return m_def.parameterIndex(name); };
        return n;
    }

    bool compileExpression(const QString& text, int* column, ReportFormula* formula,
                           const QString& what);
    int plainColumn(const QString& text) const;
    enum class Read
    {
        InOrder, // the rows are read in the report's order (or the read failed: m_error)
        ToSort,  // the rows are read; the runner sorts them
        NotRead  // the runner reads them, then sorts them
    };
    Read readSorted(const QSqlDatabase& db, const QString& sql,
                    const QHash<QString, QVariant>& values);
    std::optional<std::vector<ReportRowSet::SortKey>> sortKeys(const QStringList& columns);
    void checkRows();
    bool compileSection(size_t index);
    QVariant evaluate(int column, const ReportFormula& formula, const QVariant* row) const
    {
        return ::evaluate(column, formula, row, m_params);
    }
    void preparePlacedBands();
    // The summaries of a section's objects, by object (invalid for the other objects).
    std::vector<QVariant> sectionSummaries(size_t sectionIndex, const LayoutContext& ctx);
    QVariant summarize(ReportObject::Summary fn, int column, const ReportFormula& formula,
                       int begin, int end) const;

    void sortRange(int level, int begin, int end);
    int runEnd(int level, int begin, int end) const;
    void emitLevel(int level, int begin, int end);
    void emitSectionsOfKind(Kind kind, int group, const LayoutContext& ctx);
    void emitSection(size_t index, const LayoutContext& ctx, std::vector<Band>* into);
    void layoutObjects(size_t sectionIndex, const LayoutContext& ctx, int yFrom, int yTo, int shift,
                       Band& band, bool all);
    void runSubreport(const ReportObject& object, const LayoutContext& ctx);
    bool callHandler(size_t index, const LayoutContext& ctx);
    void fail(ReportError::Kind kind, const QString& message)
    {
        // Only the first failure of the runner is kept.
        if (!m_error)
            m_error = ReportError(kind, message);
    }

    ReportInstance& m_inst;
    ReportDefinition& m_def;
    Environment& m_env;
    Pages& m_pages;
    int m_dx = 0;
    QHash<QString, QVariant> m_linkValues;

    ReportRowSet m_rows;
    QVariantList m_params;
    std::vector<int> m_order;
    struct Expression
    {
        int column = -1;
        ReportFormula formula;
    };
    std::vector<Expression> m_groupExpressions;    // by level
    std::vector<std::vector<Compiled>> m_compiled; // [section][object]
    std::vector<OpenGroup> m_open;
    // Per level, the number of groups started so far; not reset within an enclosing group.
    std::vector<int> m_groupNumbers;
    WholeSummaries m_wholeSummaries;
    // The position of the row being printed, read when Pages asks for page decoration.
    int m_current = -1;
    // Set for subreports before prepare(): no progress, no kept-together groups, no placed bands
    // and no header tracking.
    bool m_embedded = false;
    std::shared_ptr<PlacedBands> m_placed;
    std::vector<int> m_placedSections; // by section: its number in m_placed, or -1
    ReportError m_error;
};

// ---------------------------------------------------------------------------------------

void Pages::openPage(bool withHeader)
{
    m_page = ReportPage();
    m_open = true;
    m_y = m_setup.topMargin;
    // Room for the page footer is reserved from the declared heights of its sections; e.g. page
    // height 15000, bottom margin 1000 and a 500-high footer end the body at 13500.
    m_bodyBottom = m_pageSize.height() - m_setup.bottomMargin - m_root->pageFooterHeight();
    m_bodyTop = m_y;
    m_bodyUsed = false;
    m_headerPlaced = false;
    m_breakPending = false;
    // Repeated group headers sit below the page header and count as decoration: the body starts
    // after them, and they do not set m_bodyUsed.
    if (withHeader) {
        placePageHeader();
        for (Band& b : m_root->repeatedGroupHeaderBands()) {
            placeAt(b, m_y);
            m_y += b.height;
        }
        m_bodyTop = m_y;
    }
}

// The page header bands are laid out now, from the runner's current row, so their fields show the
// row being printed when the page opens.
void Pages::placePageHeader()
{
    m_headerPlaced = true;
    for (Band& b : m_root->pageHeaderBands()) {
        placeAt(b, m_y);
        m_y += b.height;
    }
    m_bodyTop = m_y;
}

// Footer bands are laid out at close and stacked so the last ends at the bottom margin, by their
// actual heights. The page, its page-number records and its placed bands then go to the document's
// store, and the per-page lists start empty.
void Pages::closePage()
{
    if (!m_open)
        return;
    std::vector<Band> footer = m_root->pageFooterBands();
    int total = 0;
    for (const Band& b : footer)
        total += b.height;
    int y = m_pageSize.height() - m_setup.bottomMargin - total;
    for (Band& b : footer) {
        placeAt(b, y);
        y += b.height;
    }
    m_env.doc.pages.push_back(m_page, m_numbers, m_placed);
    m_page = ReportPage();
    m_numbers.clear();
    m_placed.clear();
    m_open = false;
}

// A band is placed where it fits, moved to a new page when it fits an empty body, or split when it
// is taller than a body.
void Pages::placeBody(Band& band)
{
    // The break asked for by this band, or by the one before, is taken only when the page already
    // has body content.
    if ((band.newPageBefore || m_breakPending) && m_bodyUsed)
        newPage();
    m_breakPending = false;
    while (true) {
        const int available = m_bodyBottom - m_y;
        if (band.height <= available) {
            placeAt(band, m_y);
            m_y += band.height;
            break;
        }
        if (m_bodyUsed && band.height <= bodyHeight()) {
            newPage(); // never split a band that fits on a page of its own
            continue;
        }
        if (!m_bodyUsed && band.height <= bodyHeight()) {
            placeAt(band, m_y); // cannot happen with a consistent page, but never loop
            m_y += band.height;
            break;
        }
        // Taller than a page: split between its objects. Objects that start within the
        // space left print here; the rest moves up onto the next page.
        if (band.placed >= 0)
            m_root->layOutPlaced(band);
        // A placed band is given its primitives first, since splitting needs them. The cut starts
        // at the space left, at least 1 so each split moves forward. An object starting below the
        // band's top edge and inside the head that reaches past the cut moves the cut up to its
        // top, so it goes whole to the next page. Example: 1000 left and a box from 800 to 1400
        // make the cut 800; the box starts the tail at 0.
        int cut = std::max(available, 1);
        for (const ReportPrimitive& p : band.items) {
            const int top = p.type == ReportPrimitive::Type::Line
                                ? std::min(p.line.y1(), p.line.y2())
                                : p.rect.top();
            const int bottom = p.type == ReportPrimitive::Type::Line
                                   ? std::max(p.line.y1(), p.line.y2())
                                   : p.rect.top() + p.rect.height();
            if (top > 0 && top < cut && bottom > cut)
                cut = top;
        }
        Band head;
        head.kind = band.kind;
        head.height = cut;
        // The tail keeps the band's other attributes, such as kind, group level and break after,
        // but not the break before, which has been taken.
        Band tail = band;
        tail.items.clear();
        tail.deferred.clear();
        tail.newPageBefore = false;
        tail.height = band.height - cut;
        for (size_t i = 0; i < band.items.size(); ++i) {
            ReportPrimitive& p = band.items[i];
            const int top = p.type == ReportPrimitive::Type::Line
                                ? std::min(p.line.y1(), p.line.y2())
                                : p.rect.top();
            // Objects go by their top: above the cut to the head, the rest to the tail, moved up
            // by the cut. A deferred page-number entry follows its object and takes its new index.
            Band& target = top < cut ? head : tail;
            if (&target == &tail) {
                p.rect.translate(0, -cut);
                p.line.translate(0, -cut);
            }
            for (const Band::Deferred& d : band.deferred)
                if (d.item == int(i))
                    target.deferred.push_back({int(target.items.size()), d.special, d.pattern});
            target.items.push_back(std::move(p));
        }
        placeAt(head, m_y);
        m_y += head.height;
        m_bodyUsed = true;
        // The head fills the page; the tail goes round the loop on a new page and may be split
        // again.
        newPage();
        band = std::move(tail);
    }
    m_bodyUsed = true;
    // A group header band records that its header has reached a page, so pages opened from now on
    // repeat it when its group asks for that.
    if (band.groupLevel >= 0)
        m_root->markHeaderPlaced(band.groupLevel);
    if (band.newPageAfter)
        m_breakPending = true;
}

void Pages::placeAt(Band& band, int y)
{
    ReportPage& page = m_page;
    // Each placed band gets the next serial of the run.
    const int serial = ++m_env.bandSerial;
    const size_t base = page.primitives.size();
    // A placed band is recorded only as the page's primitive count at this point, its section,
    // row, y and serial; PlacedBands gives it primitives when the page is read.
    if (band.placed >= 0) {
        m_placed.push_back({quint32(base), quint32(band.placed), band.placedRow, y, serial});
        return;
    }
    // Items move from band-relative to page positions; a line moves its points, other primitives
    // their rect.
    for (ReportPrimitive& p : band.items) {
        if (p.type == ReportPrimitive::Type::Line)
            p.line.translate(0, y);
        else
            p.rect.translate(0, y);
        p.band = serial;
        page.primitives.push_back(std::move(p));
    }
    for (const Band::Deferred& d : band.deferred) {
        QString pattern = d.pattern;
        // An empty pattern gets a default chosen by the kind of page-number special.
        if (pattern.isEmpty()) {
            switch (d.special) {
            case ReportObject::Special::PageNofM:
                pattern = QStringLiteral("Page {N} of {M}");
                break;
            case ReportObject::Special::TotalPages:
                pattern = QStringLiteral("{M}");
                break;
            default:
                pattern = QStringLiteral("{N}");
                break;
            }
        }
        // The record points at the primitive's index on the page: the band's base plus the item's
        // index in the band.
        m_numbers.push_back({quint32(base + size_t(d.item)), pattern});
    }
    // The band is left empty, since its primitives now belong to the page.
    band.items.clear();
    band.deferred.clear();
}

// ---------------------------------------------------------------------------------------

bool RunnerCore::compileExpression(const QString& text, int* column, ReportFormula* formula,
                                   const QString& what)
{
    *column = -1;
    *formula = ReportFormula();
    // Empty text succeeds with no column and an invalid formula, which evaluate() turns into null
    // and which callers such as sortRange treat as no field.
    if (text.isEmpty())
        return true;
    // A text naming a column (without case) takes the fast path and is not compiled.
    const int c = m_rows.columnIndex(text);
    if (c >= 0) {
        *column = c;
        return true;
    }
    QString problem;
    *formula = ReportFormula::compile(text, names(), &problem);
    // A failure records a definition error naming the report, the item and the compiler's problem;
    // fail() keeps only the first error of the runner.
    if (!formula->isValid()) {
        fail(ReportError::Definition,
             QStringLiteral("report \"%1\", %2: %3").arg(m_def.name(), what, problem));
        return false;
    }
    *column = formula->singleColumn();
    // A formula that singleColumn() reduces to a column reads through the fast path too;
    // evaluate() uses the formula otherwise.
    return true;
}

// Brings the compiled forms of a section's fields up to date with its objects, before the first
// row and after each format handler call.
bool RunnerCore::compileSection(size_t index)
{
    ReportSection& section = m_def.sections()[index];
    std::vector<Compiled>& compiled = m_compiled[index];
    auto& objects = section.objects();
    // When a handler changed the number of objects, everything is recompiled and the
    // duplicate-suppression memory is lost; otherwise a field is recompiled only when its source
    // text changed.
    if (compiled.size() != objects.size()) {
        compiled.clear();
        compiled.resize(objects.size());
    }
    for (size_t i = 0; i < objects.size(); ++i) {
        const ReportObject& o = objects[i];
        if (o.kind() != ReportObject::Kind::Field)
            continue;
        Compiled& c = compiled[i];
        // Plain and summary fields compile into separate slots, since layout and summaries read
        // different members.
        const bool summary = o.summary() != ReportObject::Summary::None;
        const QString source = o.formula().isEmpty() ? o.field() : o.formula();
        const QString what = QStringLiteral("object \"%1\"").arg(o.name());
        if (!summary) {
            if (!c.hasValue || c.source != source) {
                if (!compileExpression(source, &c.column, &c.formula, what))
                    return false;
                c.source = source;
                c.hasValue = true;
            }
        } else if (!c.hasValue || c.summarySource != source) {
            if (!compileExpression(source, &c.summaryColumn, &c.summaryFormula, what))
                return false;
            c.summarySource = source;
            c.hasValue = true;
        }
        // Taken again on each call, since a handler may change a field's format without touching
        // its source.
        c.numberFormat = o.format().spreadsheetFormat();
    }
    return true;
}

bool RunnerCore::prepare(ReportError* error)
{
    // Parameters are 1-based in the instance; a link value from the parent's row overrides the
    // instance value of the same lower-case name. m_params is the positional list formulas read,
    // bind the named values for the SQL's placeholders.
    const int paramCount = m_inst.parameterCount();
    QHash<QString, QVariant> bind;
    for (int i = 0; i < paramCount; ++i) {
        const QString key = m_def.parameters()[i].name.toLower();
        QVariant value =
            m_linkValues.contains(key) ? m_linkValues.value(key) : m_inst.parameter(i + 1);
        m_params.append(value);
        bind.insert(key, value);
    }

    // Every summary field asks for a whole-report summary of its source text; WholeSummaries takes
    // those whose text names a column once the columns arrive.
    for (const ReportSection& section : m_def.sections())
        for (const ReportObject& o : section.objects())
            if (o.kind() == ReportObject::Kind::Field && o.summary() != ReportObject::Summary::None)
                m_wholeSummaries.request(o.summary(),
                                         o.formula().isEmpty() ? o.field() : o.formula());

    const ReportRecordSource& source = m_def.recordSource();
    bool inOrder = true; // the rows come in the report's order
    // A report without SQL has no rows and no columns and is laid out once over the empty set.
    if (!source.sql.trimmed().isEmpty()) {
        ReportConnection* connection = m_env.connection(source.dataSource, &m_error);
        if (m_error) {
            *error = m_error;
            return false;
        }
        {
            const QSqlDatabase db = connection->database();
            ReportProgress::Statement statement(db);
            // Looked at before the read: a changed schema is loaded before the record source
            // is prepared.
            QHash<QString, QStringList>& known = connection->knownColumns();
            // NotRead means the sorted read was given up, leaving no columns; the rows are read
            // again as the SQL gives them and sorted below.
            const Read read = readSorted(db, source.sql, bind);
            inOrder = read == Read::InOrder;
            if (read == Read::NotRead && !m_error)
                m_rows = ReportRowSet::query(db, source.sql, bind, &m_error, &m_wholeSummaries);
            // The columns are noted under the SQL text only after a read that succeeded and gave
            // columns.
            if (!m_error && m_rows.columnCount() > 0)
                known.insert(source.sql, m_rows.columns());
        }
        // Errors of the read get the report's name in front of their message.
        if (m_error) {
            m_error = m_error.withMessage(
                QStringLiteral("report \"%1\": %2").arg(m_def.name(), m_error.message()));
            *error = m_error;
            return false;
        }
    }

    // Compile groups, sort fields and objects against the columns.
    const int groupCount = int(m_def.groups().size());
    m_groupExpressions.clear();
    m_groupExpressions.resize(size_t(groupCount));
    const int rows = rowCount();
    // Stops at the first group that fails to compile; the error is returned below together with
    // those of the sections.
    for (int g = 0; g < groupCount; ++g) {
        Expression& e = m_groupExpressions[size_t(g)];
        if (!compileExpression(m_def.groups()[g].field, &e.column, &e.formula,
                               QStringLiteral("group \"%1\"").arg(m_def.groups()[g].name)))
            break;
    }
    m_compiled.clear();
    m_compiled.resize(m_def.sections().size());
    for (size_t i = 0; i < m_def.sections().size() && !m_error; ++i)
        compileSection(i);
    if (m_error) {
        *error = m_error;
        return false;
    }

    m_order.clear();
    // Rows not read in the report's order get an identity order that sortRange arranges level by
    // level; otherwise m_order stays empty and positions are row numbers.
    if (!inOrder) {
        m_order.resize(size_t(rows));
        for (int r = 0; r < rows; ++r)
            m_order[size_t(r)] = r;
        sortRange(0, 0, rows);
        if (m_error) {
            *error = m_error;
            return false;
        }
    }
    // Group numbers start at 0 and emitLevel raises one before each header, so the first group of
    // a level is number 1.
    m_open.assign(size_t(groupCount), OpenGroup());
    m_groupNumbers.assign(size_t(groupCount), 0);
    // Comes after compiling, since placed sections copy the compiled sources.
    preparePlacedBands();
    return true;
}

// Only the root report places bands, and only without format handlers, which could change a
// section between rows.
void RunnerCore::preparePlacedBands()
{
    m_placed.reset();
    m_placedSections.assign(m_def.sections().size(), -1);
    if (m_embedded || m_inst.hasFormatHandlers())
        return;
    for (size_t i = 0; i < m_def.sections().size(); ++i) {
        const ReportSection& section = m_def.sections()[i];
        if (!PlacedBands::placeable(section))
            continue;
        PlacedBands::Section placed{section, {}, {}};
        const auto& objects = section.objects();
        placed.fields.resize(objects.size());
        placed.fonts.resize(objects.size());
        for (size_t o = 0; o < objects.size(); ++o) {
            // Fonts are resolved for every object now, so laying out a placed band later does not
            // touch the document's font list.
            placed.fonts[o] = m_env.fontIndex(objects[o].font());
            if (objects[o].kind() != ReportObject::Kind::Field)
                continue;
            // A copy of the compiled value: formulas are compiled once more for it.
            const Compiled& c = m_compiled[i][o];
            PlacedBands::Field& f = placed.fields[o];
            // A failed compile ends the search: sections already added stay placed, the rest keep
            // -1 and are laid out during the run.
            if (!compileExpression(c.source, &f.column, &f.formula,
                                   QStringLiteral("object \"%1\"").arg(objects[o].name())))
                return;
            f.numberFormat = c.numberFormat;
        }
        // Created with the first qualifying section, so m_placed stays null when none qualifies.
        if (!m_placed)
            m_placed =
                std::make_shared<PlacedBands>(m_params, m_env.printTime, m_dx, m_def.pageSetup());
        m_placedSections[i] = m_placed->add(std::move(placed));
    }
}

// The end of the run of rows whose group key compares equal to the key at begin; the range is
// already sorted, so equal keys are adjacent. Example: keys A, A, B at positions 0 to 2 give 2.
int RunnerCore::runEnd(int level, int begin, int end) const
{
    const QVariant first = groupKey(level, begin);
    int j = begin + 1;
    while (j < end && ReportFormula::compare(first, groupKey(level, j)) == 0)
        ++j;
    return j;
}

// The column a text resolves to, by name or through a formula singleColumn() reduces to; -1 for
// anything else, including text that does not compile, and no error is recorded.
int RunnerCore::plainColumn(const QString& text) const
{
    const int c = m_rows.columnIndex(text);
    if (c >= 0)
        return c;
    QString problem;
    const ReportFormula formula = ReportFormula::compile(text, names(), &problem);
    return formula.isValid() ? formula.singleColumn() : -1;
}

// SQLite sorts the rows when every group and sort field is a column.
RunnerCore::Read RunnerCore::readSorted(const QSqlDatabase& db, const QString& sql,
                                        const QHash<QString, QVariant>& values)
{
    // Without groups and with every sort field in original order, a plain read already gives the
    // report's order.
    const auto& groups = m_def.groups();
    const auto& fields = m_def.sortFields();
    const bool anyOrder =
        !groups.isEmpty() || std::any_of(fields.begin(), fields.end(), [](const auto& f) {
            return f.direction != SortDirection::Original;
        });
    if (!anyOrder) {
        m_rows = ReportRowSet::query(db, sql, values, &m_error, &m_wholeSummaries);
        return Read::InOrder;
    }
    bool inOrder = false;
    // The key callback runs once the columns are known.
    m_rows = ReportRowSet::querySorted(
        db, sql, values, [this](const QStringList& columns) { return sortKeys(columns); }, &inOrder,
        &m_error, &m_wholeSummaries);
    if (inOrder)
        return Read::InOrder;
    // With columns the set holds every row as the SQL gave them; without columns the sorted read
    // was given up or failed, the latter with m_error set.
    return m_rows.columnCount() > 0 ? Read::ToSort : Read::NotRead;
}

// The groups and sort fields as columns of the record source; none when one is no column,
// keeps the order the rows come in or sorts by a summary.
std::optional<std::vector<ReportRowSet::SortKey>> RunnerCore::sortKeys(const QStringList& columns)
{
    m_rows = ReportRowSet::ofColumns(columns); // the names plainColumn() resolves
    // The temporary set is replaced by querySorted's result. Groups come first, then sort fields,
    // the priority sortRange uses.
    std::vector<ReportRowSet::SortKey> keys;
    for (const ReportGroup& g : m_def.groups()) {
        const int column = plainColumn(g.field);
        // A group in original order or sorted by a summary needs the runner to order its runs, and
        // a text that is no column cannot be sorted by SQLite; each case leaves the sorting to the
        // runner.
        if (g.direction == SortDirection::Original ||
            g.sortSummary != ReportObject::Summary::None || column < 0)
            return std::nullopt;
        keys.push_back({column, g.direction == SortDirection::Descending});
    }
    for (const ReportSortField& f : m_def.sortFields()) {
        if (f.direction == SortDirection::Original)
            continue;
        const int column = plainColumn(f.field);
        if (column < 0)
            return std::nullopt;
        keys.push_back({column, f.direction == SortDirection::Descending});
    }
    return keys;
}

// Rows that could not be read back during the run were seen as nulls; their error becomes a query
// error once the run is over.
void RunnerCore::checkRows()
{
    if (!m_rows.error().isEmpty())
        fail(ReportError::Query,
             QStringLiteral("report \"%1\": %2").arg(m_def.name(), m_rows.error()));
}

// Sorts positions begin to end of m_order: at a group level by the group key and then each run of
// equal keys at the next level; below the last group by the sort fields. Every sort is stable, so
// ties keep the SQL's order.
void RunnerCore::sortRange(int level, int begin, int end)
{
    if (end - begin < 1)
        return;
    const int groupCount = int(m_def.groups().size());
    auto first = m_order.begin() + begin;
    auto last = m_order.begin() + end;
    if (level >= groupCount) {
        const auto& fields = m_def.sortFields();
        // Fewer than two rows, or no sort fields, need no sorting.
        if (fields.isEmpty() || end - begin < 2)
            return;
        struct Key
        {
            std::vector<QVariant> values; // by row
            bool descending;
        };
        std::vector<Key> keys;
        for (const ReportSortField& f : fields) {
            if (f.direction == SortDirection::Original)
                continue;
            int column = -1;
            ReportFormula formula;
            if (!compileExpression(f.field, &column, &formula,
                                   QStringLiteral("sort field \"%1\"").arg(f.field)))
                return;
            // An empty sort field compiles to neither column nor formula and is reported as
            // unknown.
            if (column < 0 && !formula.isValid()) {
                fail(ReportError::Definition,
                     QStringLiteral("report \"%1\": no sort field named \"%2\"")
                         .arg(m_def.name(), f.field));
                return;
            }
            Key key{{}, f.direction == SortDirection::Descending};
            // Keys are stored by row number for the whole set, not by position, so the comparator
            // can index them with the row numbers it sorts.
            key.values.resize(size_t(rowCount()));
            for (auto it = first; it != last; ++it)
                key.values[size_t(*it)] = evaluate(column, formula, m_rows.row(*it));
            keys.push_back(std::move(key));
        }
        std::stable_sort(first, last, [&keys](int a, int b) {
            for (const Key& k : keys) {
                const int c = ReportFormula::compare(k.values[size_t(a)], k.values[size_t(b)]);
                if (c != 0)
                    return k.descending ? c > 0 : c < 0;
            }
            // Rows equal on every key do not compare less, so they keep their order.
            return false;
        });
        return;
    }

    const ReportGroup& group = m_def.groups()[level];
    const bool bySummary = group.sortSummary != ReportObject::Summary::None;
    if (group.direction != SortDirection::Original || bySummary) {
        const Expression& e = m_groupExpressions[size_t(level)];
        std::vector<QVariant> keys(static_cast<size_t>(rowCount()));
        for (auto it = first; it != last; ++it)
            keys[size_t(*it)] = evaluate(e.column, e.formula, m_rows.row(*it));
        // When runs are ordered by a summary, rows are sorted ascending by key only to gather each
        // group's rows; the direction applies to the summaries.
        const bool descending = group.direction == SortDirection::Descending && !bySummary;
        std::stable_sort(first, last, [&keys, descending](int a, int b) {
            const int c = ReportFormula::compare(keys[size_t(a)], keys[size_t(b)]);
            return descending ? c > 0 : c < 0;
        });
    }

    // Runs of equal group keys, as position ranges within begin to end.
    std::vector<std::pair<int, int>> runs;
    for (int i = begin; i < end;) {
        const int j = runEnd(level, i, end);
        runs.emplace_back(i, j);
        i = j;
    }

    // With more than one run, runs are reordered by their summary of sortSummaryField, ties
    // keeping key order. Example, ascending: run 0–2 summing 10 and run 2–5 summing 3 yield the
    // rows at positions 2, 3, 4, 0, 1 and runs 0–3 and 3–5.
    if (bySummary && runs.size() > 1) {
        int column = -1;
        ReportFormula formula;
        if (!compileExpression(group.sortSummaryField, &column, &formula,
                               QStringLiteral("group \"%1\" sort").arg(group.name)))
            return;
        std::vector<QVariant> values;
        values.reserve(runs.size());
        for (const auto& [b, e] : runs)
            values.push_back(summarize(group.sortSummary, column, formula, b, e));
        std::vector<size_t> idx(runs.size());
        for (size_t i = 0; i < idx.size(); ++i)
            idx[i] = i;
        const bool descending = group.direction == SortDirection::Descending;
        std::stable_sort(idx.begin(), idx.end(), [&values, descending](size_t a, size_t b) {
            const int c = ReportFormula::compare(values[a], values[b]);
            return descending ? c > 0 : c < 0;
        });
        std::vector<int> reordered;
        reordered.reserve(size_t(end - begin));
        std::vector<std::pair<int, int>> newRuns;
        for (size_t k : idx) {
            const int start = begin + int(reordered.size());
            for (int i = runs[k].first; i < runs[k].second; ++i)
                reordered.push_back(m_order[size_t(i)]);
            newRuns.emplace_back(start, begin + int(reordered.size()));
        }
        // The reordered row numbers overwrite the range, and the new run bounds feed the next
        // level.
        std::copy(reordered.begin(), reordered.end(), first);
        runs = std::move(newRuns);
    }
    // Each run is sorted at the next level, so inner groups and sort fields order rows only within
    // their group.
    for (const auto& [b, e] : runs)
        sortRange(level + 1, b, e);
}

// A count without expression counts rows, nulls and all; any other summary goes over the evaluated
// values of positions begin to end, nulls skipped.
QVariant RunnerCore::summarize(ReportObject::Summary fn, int column, const ReportFormula& formula,
                               int begin, int end) const
{
    if (fn == ReportObject::Summary::Count && column < 0 && !formula.isValid())
        return end - begin;
    SummaryAccumulator summary(fn);
    for (int p = begin; p < end; ++p)
        summary.add(evaluate(column, formula, rowAt(p)));
    return summary.result();
}

// Each visible summary field is summarized over its scope: the group level of the context by
// default, every row for scope "report", or the named group's open range.
std::vector<QVariant> RunnerCore::sectionSummaries(size_t sectionIndex, const LayoutContext& ctx)
{
    const auto& objects = m_def.sections()[sectionIndex].objects();
    const std::vector<Compiled>& compiled = m_compiled[sectionIndex];
    std::vector<QVariant> values(objects.size());
    struct Pending
    {
        size_t object;
        SummaryAccumulator summary;
    };
    std::map<std::pair<int, int>, std::vector<Pending>> byRange;
    for (size_t i = 0; i < objects.size(); ++i) {
        const ReportObject& o = objects[i];
        if (o.isHidden() || o.kind() != ReportObject::Kind::Field ||
            o.summary() == ReportObject::Summary::None)
            continue;
        int level = ctx.level;
        const QString scope = o.summaryScope();
        if (scope.compare(QLatin1String("report"), Qt::CaseInsensitive) == 0)
            level = -1;
        else if (!scope.isEmpty())
            level = m_def.groupIndex(scope);
        // A level outside the open groups, the report scope included, covers every row.
        int begin = 0, end = rowCount();
        if (level >= 0 && level < int(m_open.size())) {
            begin = m_open[size_t(level)].begin;
            end = m_open[size_t(level)].end;
        }
        const Compiled& c = compiled[i];
        // Taken while the rows were read, in this order when the runner did not sort them.
        const std::optional<QVariant> whole =
            begin == 0 && end == rowCount() && m_order.empty() && c.summaryColumn >= 0
                ? m_wholeSummaries.result(o.summary(), c.summaryColumn)
                : std::nullopt;
        // A count without expression is the range's row count; otherwise a summary taken during
        // the read is used, and the rest wait for a pass over their range.
        if (o.summary() == ReportObject::Summary::Count && c.summaryColumn < 0 &&
            !c.summaryFormula.isValid())
            values[i] = end - begin;
        else if (whole)
            values[i] = *whole;
        else
            byRange[{begin, end}].push_back({i, SummaryAccumulator(o.summary())});
    }
    // One pass over the rows of each range, however many summaries it has.
    for (auto& [range, pending] : byRange) {
        for (int p = range.first; p < range.second; ++p) {
            const ReportRowSet::Row row = rowAt(p);
            for (Pending& s : pending) {
                const Compiled& c = compiled[s.object];
                s.summary.add(evaluate(c.summaryColumn, c.summaryFormula, row));
            }
        }
        for (const Pending& s : pending)
            values[s.object] = s.summary.result();
    }
    return values;
}

// The handler runs against this row; the section is then recompiled, since the handler may change
// fields, formulas or formats. A compile failure returns false with the error kept.
bool RunnerCore::callHandler(size_t index, const LayoutContext& ctx)
{
    ReportSection& section = m_def.sections()[index];
    if (const auto handler = m_inst.formatHandler(section.name())) {
        FormatContext context(*this, ctx);
        handler(section, context);
        if (!compileSection(index))
            return false;
    }
    // Suppression is read after the handler, so a handler can suppress the section for this row.
    return !section.isSuppressed();
}

// Lays out the section's visible objects into band: all of them, or only those whose top lies in
// yFrom to yTo, moved up by shift. Subreport objects are skipped.
void RunnerCore::layoutObjects(size_t sectionIndex, const LayoutContext& ctx, int yFrom, int yTo,
                               int shift, Band& band, bool all)
{
    ReportSection& section = m_def.sections()[sectionIndex];
    auto& objects = section.objects();
    std::vector<Compiled>& compiled = m_compiled[sectionIndex];
    ReportRowSet::Row row; // read when a field needs it: page headers and footers seldom do
    const quint8 kind = quint8(section.kind());
    // The height the band started with, the base that growth is measured from.
    const int sectionHeight = band.height;
    std::vector<QVariant> summaries;
    bool summariesDone = false;

    for (size_t i = 0; i < objects.size(); ++i) {
        const ReportObject& o = objects[i];
        if (o.isHidden())
            continue;
        if (o.kind() == ReportObject::Kind::Subreport)
            continue;
        if (!all && (o.top() < yFrom || o.top() >= yTo))
            continue;
        const int y = o.top() - shift;
        ReportPrimitive p;
        p.section = kind;
        p.objectName = o.name();
        switch (o.kind()) {
        case ReportObject::Kind::Line:
        case ReportObject::Kind::Box:
            shapePrimitive(o, m_dx, y, shift, p);
            band.items.push_back(std::move(p));
            continue;
        case ReportObject::Kind::Picture: {
            // The embedded picture by default; a path that loads replaces it, and a missing file
            // falls back to the fallback path when that loads. An invalid file keeps the embedded
            // picture.
            QImage image = o.picture();
            if (!o.picturePath().isEmpty()) {
                Environment::PictureState state;
                QImage loaded = m_env.picture(o.picturePath(), &state);
                if (state == Environment::PictureState::Loaded) {
                    image = loaded;
                } else if (state == Environment::PictureState::Missing &&
                           !o.fallbackPicturePath().isEmpty()) {
                    Environment::PictureState fallbackState;
                    QImage fallback = m_env.picture(o.fallbackPicturePath(), &fallbackState);
                    if (fallbackState == Environment::PictureState::Loaded)
                        image = fallback;
                }
            }
            // Nothing prints without an image or with a size of zero or less.
            if (image.isNull() || o.width() <= 0 || o.height() <= 0)
                continue;
            p.type = ReportPrimitive::Type::Image;
            QRect r(m_dx + o.left(), y, o.width(), o.height());
            // Scaled to fit and centred; e.g. a 200×100 image in a 1000×1000 box becomes 1000×500,
            // 250 below the box's top.
            if (o.keepAspectRatio()) {
                const QSize s = image.size().scaled(r.size(), Qt::KeepAspectRatio);
                r = QRect(r.x() + (r.width() - s.width()) / 2,
                          r.y() + (r.height() - s.height()) / 2, s.width(), s.height());
            }
            p.rect = r;
            p.image = image;
            band.items.push_back(std::move(p));
            continue;
        }
        default:
            break;
        }

        // Texts, fields and special fields.
        p.type = ReportPrimitive::Type::Text;
        bool deferred = false;
        if (o.kind() == ReportObject::Kind::Text) {
            p.text = o.text();
        } else if (o.kind() == ReportObject::Kind::Field) {
            Compiled& c = compiled[i];
            QVariant value;
            if (o.summary() != ReportObject::Summary::None) {
                // The section's summaries are computed once per band, at the first summary field.
                if (!summariesDone) {
                    summaries = sectionSummaries(sectionIndex, ctx);
                    summariesDone = true;
                }
                value = summaries[i];
            } else {
                // The row is read once, at the first plain field.
                if (!row)
                    row = rowAt(ctx.position);
                value = evaluate(c.column, c.formula, row);
            }
            fieldText(o, value, c.numberFormat, p);
            // Compared with the text this object printed last; a duplicate prints nothing, and the
            // memory moves on either way.
            if (o.suppressIfDuplicated()) {
                const bool duplicate = c.hasLast && c.lastText == p.text;
                c.lastText = p.text;
                c.hasLast = true;
                if (duplicate)
                    continue;
            }
        } else {
            switch (o.special()) {
            case ReportObject::Special::PageNumber:
            case ReportObject::Special::TotalPages:
            case ReportObject::Special::PageNofM:
                deferred = true;
                break;
            case ReportObject::Special::GroupNumber: {
                // Outside a group section the innermost level is used; without groups the number
                // is 0.
                const int level = ctx.level >= 0 ? ctx.level : int(m_groupNumbers.size()) - 1;
                p.text = QString::number(level >= 0 ? m_groupNumbers[size_t(level)] : 0);
                break;
            }
            default:
                p.text = specialText(o, m_env.printTime, ctx.position);
                break;
            }
        }

        textFrame(o, m_env.fontIndex(o.font()), m_dx, y, p);
        // Measured with word wrap at the object's width. When the text needs more than the
        // object's height, its rect grows and the band grows by the excess; e.g. a 1000-high
        // section with a 200-high object needing 500 becomes at least 1300. Several growing
        // objects give the largest, not the sum.
        if (o.canGrow() && !p.text.isEmpty() && o.width() > 0) {
            const QFontMetricsF& fm = m_env.metrics(p.font);
            const QRectF bounds =
                fm.boundingRect(QRectF(0, 0, o.width(), 1e7), p.flags | Qt::TextWordWrap, p.text);
            const int need = int(std::ceil(bounds.height()));
            if (need > o.height()) {
                p.rect.setHeight(need);
                band.height = std::max(band.height, sectionHeight + need - o.height());
            }
        }
        // The index the primitive is about to take in items.
        if (deferred)
            band.deferred.push_back({int(band.items.size()), o.special(), o.pattern()});
        band.items.push_back(std::move(p));
    }

    // The background goes in front so it is drawn behind and covers any grown height; deferred
    // indices shift by one.
    if (section.backColor().isValid() && band.height > 0) {
        band.items.insert(band.items.begin(),
                          sectionFill(section, m_def.pageSetup(), m_dx, band.height));
        for (Band::Deferred& d : band.deferred)
            ++d.item;
    }
}

// A handler that suppresses the section or fails leaves nothing laid out.
void RunnerCore::emitSection(size_t index, const LayoutContext& ctx, std::vector<Band>* into)
{
    if (!callHandler(index, ctx) || m_error)
        return;
    ReportSection& section = m_def.sections()[index];
    // Group headers other than repeats are kept with the next band.
    auto makeBand = [&section, &ctx](int height) {
        Band b;
        b.kind = section.kind();
        b.height = height;
        b.keepTogether = section.keepTogether();
        b.keepWithNext = section.kind() == Kind::GroupHeader && !ctx.repeated;
        return b;
    };

    // Subreports split a body section: the part above, the subreport's bands, the part below.
    std::vector<const ReportObject*> subreports;
    // Only body sections laid out straight onto the pages are split at subreports; bands collected
    // into a vector (page headers, footers, repeated headers) print without their subreports.
    const bool body = section.kind() != Kind::PageHeader && section.kind() != Kind::PageFooter;
    if (body && !into)
        for (const ReportObject& o : section.objects())
            if (o.kind() == ReportObject::Kind::Subreport && !o.isHidden())
                subreports.push_back(&o);

    if (subreports.empty()) {
        Band band = makeBand(section.height());
        band.newPageBefore = section.newPageBefore();
        band.newPageAfter = section.newPageAfter();
        // A placed section gives Pages only its height, section id and row; its objects are laid
        // out when the page is read.
        if (!into && m_placedSections[index] >= 0) {
            band.placed = m_placedSections[index];
            band.placedRow = ctx.position;
            m_pages.add(std::move(band));
            return;
        }
        if (section.kind() == Kind::GroupHeader && !m_embedded && !ctx.repeated)
            band.groupLevel = ctx.level;
        layoutObjects(index, ctx, 0, 0, 0, band, true);
        if (into)
            into->push_back(std::move(band));
        else
            m_pages.add(std::move(band));
        return;
    }

    // Parts are cut at subreports in top order. Each part runs from the cursor to the subreport's
    // top, takes objects starting before the subreport's bottom and moves them up by the cursor.
    // Example: a 2000-high section with a subreport from 500 to 900 gives a 500-high part, the
    // subreport's bands, then a 1100-high rest with objects from 900, moved up by 900.
    std::stable_sort(
        subreports.begin(), subreports.end(),
        [](const ReportObject* a, const ReportObject* b) { return a->top() < b->top(); });
    int cursor = 0;
    bool firstPart = true;
    for (const ReportObject* sub : subreports) {
        // An overlapping subreport starts at the cursor, so no part has a negative height.
        const int top = std::max(sub->top(), cursor);
        Band part = makeBand(top - cursor);
        part.newPageBefore = firstPart && section.newPageBefore();
        if (firstPart && section.kind() == Kind::GroupHeader && !m_embedded)
            part.groupLevel = ctx.level;
        // Parts are not kept with the next band, since the subreport's bands follow.
        part.keepWithNext = false;
        layoutObjects(index, ctx, firstPart ? INT_MIN : cursor, std::max(top, sub->bottom()),
                      cursor, part, false);
        m_pages.add(std::move(part));
        firstPart = false;
        const ReportObject copy = *sub; // the handler of a subreport section may touch the parent
        runSubreport(copy, ctx);
        if (m_error)
            return;
        cursor = std::max(top, sub->bottom());
    }
    Band rest = makeBand(std::max(0, section.height() - cursor));
    rest.keepWithNext = false;
    rest.newPageAfter = section.newPageAfter();
    layoutObjects(index, ctx, cursor, INT_MAX, cursor, rest, false);
    // The rest is added only when it has height, objects or a page break to carry.
    if (rest.height > 0 || !rest.items.empty() || rest.newPageAfter)
        m_pages.add(std::move(rest));
}

// Link fields must be column names of this report, not formulas; each parameter is a 1-based
// number, e.g. "2" for index 1, or a parameter name of the child. Values come from the current
// row, null when there is none.
void RunnerCore::runSubreport(const ReportObject& object, const LayoutContext& ctx)
{
    ReportInstance* child = m_inst.subreport(object.name());
    if (!child) {
        fail(ReportError::Definition, QStringLiteral("report \"%1\": subreport \"%2\" is missing")
                                          .arg(m_def.name(), object.name()));
        return;
    }
    QHash<QString, QVariant> links;
    const ReportRowSet::Row row = rowAt(ctx.position);
    for (const ReportObject::Link& link : object.links()) {
        const int column = m_rows.columnIndex(link.field);
        if (column < 0) {
            fail(ReportError::Definition,
                 QStringLiteral("report \"%1\", subreport \"%2\": no field \"%3\" to link")
                     .arg(m_def.name(), object.name(), link.field));
            return;
        }
        bool numeric = false;
        const int number = link.parameter.toInt(&numeric);
        const int index = numeric ? number - 1 : child->definition().parameterIndex(link.parameter);
        if (index < 0 || index >= child->parameterCount()) {
            fail(ReportError::Definition,
                 QStringLiteral("report \"%1\", subreport \"%2\": no parameter \"%3\" to link")
                     .arg(m_def.name(), object.name(), link.parameter));
            return;
        }
        links.insert(child->definition().parameters()[index].name.toLower(),
                     row ? row[column] : QVariant());
    }
    // The child shares the environment and pages and sits right of this report by the object's
    // left edge; its errors are copied into this runner.
    RunnerCore sub(*child, m_env, m_pages, m_dx + object.left(), links);
    sub.m_embedded = true;
    ReportError error;
    if (!sub.prepare(&error)) {
        fail(error.kind(), error.message());
        return;
    }
    sub.emitEmbedded();
    if (sub.m_error)
        fail(sub.m_error.kind(), sub.m_error.message());
}

// Sections of the kind in definition order; group headers and footers only for this level. Stops
// at the first error.
void RunnerCore::emitSectionsOfKind(Kind kind, int group, const LayoutContext& ctx)
{
    auto& sections = m_def.sections();
    for (size_t i = 0; i < sections.size() && !m_error; ++i) {
        const ReportSection& s = sections[i];
        if (s.kind() != kind)
            continue;
        if ((kind == Kind::GroupHeader || kind == Kind::GroupFooter) && s.group() != group)
            continue;
        emitSection(i, ctx, nullptr);
    }
}

// Below the last group each position prints its detail sections; progress is reported for the root
// report only.
void RunnerCore::emitLevel(int level, int begin, int end)
{
    const int groupCount = int(m_def.groups().size());
    if (level >= groupCount) {
        const int rows = rowCount();
        for (int p = begin; p < end && !m_error; ++p) {
            m_current = p;
            emitSectionsOfKind(Kind::Details, -1, {p, -1, false});
            if (!m_embedded)
                ReportProgress::advance(p + 1, rows);
        }
        return;
    }
    const bool keepTogether = m_def.groups()[level].keepTogether && !m_embedded;
    // Each run of equal keys is one group: its number rises, its range opens for summaries, its
    // header prints with its first row and its footer with its last. Example: keys A, A, B give
    // group 1 over positions 0–2 and group 2 over 2–3.
    for (int b = begin; b < end && !m_error;) {
        const int e = runEnd(level, b, end);
        m_groupNumbers[size_t(level)]++;
        m_open[size_t(level)] = {b, e, false};
        m_current = b;
        std::vector<Band> kept;
        // A kept-together group captures its bands, and Pages places them together at endCapture.
        if (keepTogether)
            m_pages.beginCapture(&kept);
        emitSectionsOfKind(Kind::GroupHeader, level, {b, level, false});
        emitLevel(level + 1, b, e);
        m_current = e - 1;
        emitSectionsOfKind(Kind::GroupFooter, level, {e - 1, level, false});
        if (keepTogether)
            m_pages.endCapture(std::move(kept));
        m_open[size_t(level)] = {b, e, true};
        m_open[size_t(level)].headerPlaced = false; // closed
        b = e;
    }
}

// With a visible report header the first page opens without its page header, which follows the
// report header. m_current moves to the first row and later the last, so page decoration shows
// them.
void RunnerCore::emitRoot()
{
    bool hasReportHeader = false;
    for (const ReportSection& s : m_def.sections())
        hasReportHeader = hasReportHeader || (s.kind() == Kind::ReportHeader && !s.isSuppressed());
    const int rows = rowCount();
    m_current = rows > 0 ? 0 : -1;
    m_pages.start(hasReportHeader);
    emitSectionsOfKind(Kind::ReportHeader, -1, {m_current, -1, false});
    // On an error the pages stay open; run() then returns no document.
    if (m_error)
        return;
    m_pages.ensurePageHeader();
    emitLevel(0, 0, rows);
    m_current = rows > 0 ? rows - 1 : -1;
    emitSectionsOfKind(Kind::ReportFooter, -1, {m_current, -1, false});
    // The last page is closed before row-reading errors are checked.
    m_pages.finish();
    checkRows();
}

// A subreport prints its page header once, as body, after its report header; its page footers are
// not printed, and it opens no pages of its own.
void RunnerCore::emitEmbedded()
{
    const int rows = rowCount();
    m_current = rows > 0 ? 0 : -1;
    emitSectionsOfKind(Kind::ReportHeader, -1, {m_current, -1, false});
    emitSectionsOfKind(Kind::PageHeader, -1, {m_current, -1, false});
    emitLevel(0, 0, rows);
    m_current = rows > 0 ? rows - 1 : -1;
    emitSectionsOfKind(Kind::ReportFooter, -1, {m_current, -1, false});
    checkRows();
}

// Bands are collected, not added, for Pages to place; they use the current row and no group level.
std::vector<Band> RunnerCore::pageHeaderBands()
{
    std::vector<Band> bands;
    auto& sections = m_def.sections();
    for (size_t i = 0; i < sections.size() && !m_error; ++i)
        if (sections[i].kind() == Kind::PageHeader)
            emitSection(i, {m_current, -1, false}, &bands);
    return bands;
}

std::vector<Band> RunnerCore::pageFooterBands()
{
    std::vector<Band> bands;
    auto& sections = m_def.sections();
    for (size_t i = 0; i < sections.size() && !m_error; ++i)
        if (sections[i].kind() == Kind::PageFooter)
            emitSection(i, {m_current, -1, false}, &bands);
    return bands;
}

// The declared heights of footer sections not suppressed now; no handler runs here, so a footer
// suppressed later by its handler still has its space reserved.
int RunnerCore::pageFooterHeight() const
{
    int total = 0;
    for (const ReportSection& s : m_def.sections())
        if (s.kind() == Kind::PageFooter && !s.isSuppressed())
            total += s.height();
    return total;
}

// Outer levels first, for each level whose group repeats its header, is open and has placed its
// header. They are laid out at the group's first row and marked repeated, so they are not kept
// with the next band and record no level.
std::vector<Band> RunnerCore::repeatedGroupHeaderBands()
{
    std::vector<Band> bands;
    auto& sections = m_def.sections();
    for (size_t level = 0; level < m_open.size() && !m_error; ++level) {
        if (!m_def.groups()[int(level)].repeatHeader || !m_open[level].headerPlaced)
            continue;
        for (size_t i = 0; i < sections.size(); ++i)
            if (sections[i].kind() == Kind::GroupHeader && sections[i].group() == int(level))
                emitSection(i, {m_open[level].begin, int(level), true}, &bands);
    }
    return bands;
}

} // namespace

// ---------------------------------------------------------------------------------------

ReportRunner::ReportRunner(ReportInstance& instance) : m_instance(instance) {}

ReportRunner::~ReportRunner() = default;

ReportInstance::RunResult ReportRunner::run()
{
    auto document = std::make_shared<ReportDocument>();
    document->name = m_instance.name();
    document->pageSetup = m_instance.pageSetup();
    document->pageSize = document->pageSetup.pageSizeTwips();
    document->sheetPageFooters = m_instance.definition().sheetPageFooters();
    // The default font goes first, at index 0.
    document->fonts.push_back(m_instance.definition().defaultFont());

    Environment env(*document);
    Pages pages(env, document->pageSetup);
    RunnerCore root(m_instance, env, pages, document->pageSetup.leftMargin, {});
    // Pages calls back into the root when it opens a page, so the root is set before anything is
    // emitted.
    pages.setRoot(&root);
    ReportError error;
    // A failed prepare or run gives no document, only the error.
    if (!root.prepare(&error))
        return {nullptr, error};
    root.emitRoot();
    if (root.error())
        return {nullptr, root.error()};
    // The placed bands and their rows go to the page store, which lays them out when pages are
    // read.
    document->pages.setBandSource(root.handOverPlaced());
    // A page that could not be kept fails the run as an export error.
    if (!pages.error().isEmpty())
        return {nullptr, ReportError(ReportError::Export,
                                     QStringLiteral("report \"%1\": the pages cannot be kept: %2")
                                         .arg(m_instance.name(), pages.error()))};
    return {document, ReportError()};
}
