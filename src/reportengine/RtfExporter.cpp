/*
 * Writes a report document as RTF. FlowLayout::build turns the document into pages of lines, items
 * and shapes. toRtf then emits a font table with one entry per distinct family, a colour table,
 * and page and section settings. Each page follows as a paragraph holding its anchored shapes,
 * then one fixed-height table row per line with a cell per text. escape prepares all text, and
 * write renders the whole RTF in memory before writing it to the device.
 */
#include "RtfExporter.h"

#include "FlowLayout.h"

#include <QBuffer>
#include <QHash>
#include <QIODevice>

#include <cmath>

namespace {

QByteArray num(qint64 n)
{
    return QByteArray::number(n);
}

// Word's colour numbers: 0x00BBGGRR.
QByteArray bgr(QRgb c)
{
    // Red goes in the low byte: red 255, green 128, blue 0 gives 255 + 128*256 = 33023.
    return num(qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16));
}

QByteArray property(const char* name, const QByteArray& value)
{
    // Wraps one shape property as a name/value group; property("fLine", "1") gives {\sp{\sn
    // fLine}{\sv 1}}.
    return "{\\sp{\\sn " + QByteArray(name) + "}{\\sv " + value + "}}";
}

QByteArray pictRtf(const QImage& image, int widthTwips, int heightTwips)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // picw/pich give the image size in pixels, while picwgoal/pichgoal give the size it is shown
    // at in twips.
    QByteArray out = "{\\pict\\pngblip\\picw" + num(image.width()) + "\\pich" +
                     num(image.height()) + "\\picwgoal" + num(widthTwips) + "\\pichgoal" +
                     num(heightTwips) + "\n";
    const QByteArray hex = png.toHex();
    // The PNG bytes are written as hex, 128 digits (64 bytes) to a line.
    for (qsizetype i = 0; i < hex.size(); i += 128) {
        out += hex.mid(i, 128);
        out += '\n';
    }
    out += '}';
    return out;
}

// A shape anchored to the page at its place: a line, a rectangle or a picture.
QByteArray shapeRtf(const FlowShape& shape, int id)
{
    QRect r = shape.rect;
    bool flipV = false;
    if (shape.type == FlowShape::Type::Line) {
        const QLine& l = shape.line;
        r = QRect(QPoint(std::min(l.x1(), l.x2()), std::min(l.y1(), l.y2())),
                  QPoint(std::max(l.x1(), l.x2()), std::max(l.y1(), l.y2())));
        // The bounding box's own diagonal runs from top-left to bottom-right. A line whose x and y
        // change in opposite directions, such as (0,100) to (200,0), needs the vertical flip.
        // Horizontal and vertical lines give a product of 0 and no flip.
        flipV = (l.x2() - l.x1()) * (l.y2() - l.y1()) < 0;
    }
    // For lines the box was built from the end points, so right()/bottom() are the end points
    // themselves. For boxes and pictures the far edge is x + width, one past QRect::right().
    const int right = shape.type == FlowShape::Type::Line ? r.right() : r.x() + r.width();
    const int bottom = shape.type == FlowShape::Type::Line ? r.bottom() : r.y() + r.height();
    QByteArray out =
        "{\\shp{\\*\\shpinst\\shpleft" + num(r.x()) + "\\shptop" + num(r.y()) + "\\shpright" +
        num(right) + "\\shpbottom" + num(bottom) +
        "\\shpfhdr0\\shpbxpage\\shpbxignore\\shpbypage\\shpbyignore\\shpwr3\\shpwrk0\\shpfblwtxt" +
        (shape.type == FlowShape::Type::Image ? "0" : "1") + "\\shpz" + num(id) + "\\shplid" +
        num(1024 + id);
    switch (shape.type) {
    case FlowShape::Type::Line:
        out += property("shapeType", "20") + property("fFlipV", flipV ? "1" : "0") +
               property("lineWidth", num(qint64(shape.lineWidth) * 635)) +
               property("lineColor", bgr(shape.color)) + property("fLine", "1");
        break;
    case FlowShape::Type::Box:
        out += property("shapeType", "1");
        // An alpha of 0 means no fill. Any other alpha fills with the colour made opaque, since
        // bgr ignores alpha.
        out += property("fFilled", qAlpha(shape.fillColor) ? "1" : "0");
        if (qAlpha(shape.fillColor))
            out += property("fillColor", bgr(shape.fillColor));
        // A line width of 0 or less gives a box without a border.
        if (shape.lineWidth > 0)
            out += property("fLine", "1") +
                   property("lineWidth", num(qint64(shape.lineWidth) * 635)) +
                   property("lineColor", bgr(shape.color));
        else
            out += property("fLine", "0");
        break;
    case FlowShape::Type::Image:
        out +=
            property("shapeType", "75") + property("fLine", "0") +
            property("pib", pictRtf(shape.image, std::max(1, r.width()), std::max(1, r.height())));
        break;
    }
    out += "}}";
    return out;
}

} // namespace

QByteArray RtfExporter::escape(const QString& text)
{
    QByteArray out;
    out.reserve(text.size() + 8);
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += '\\';
            out += char(u);
        } else if (u == u'\t') {
            out += "\\tab ";
        } else if (u == u'\n' || u == u'\r') {
            out += "\\line ";
        } else if (u < 0x20) {
            // Any other control character below a space is dropped.
            continue;
        } else if (u < 0x80) {
            out += char(u);
        } else {
            out += "\\u";
            out += num(qint16(u));
            out += '?';
        }
    }
    return out;
}

QByteArray RtfExporter::toRtf(const ReportDocument& doc)
{
    const std::vector<FlowPage> pages = FlowLayout::build(doc);

    // Font and colour tables.
    QByteArray fontTable = "{\\fonttbl";
    QHash<QString, int> familyIndex;
    // Maps each document font index to its family's entry, so fonts that differ only in size or
    // style share an entry. For example, Arial 10 and Arial bold 12 both map to \f0.
    std::vector<int> fontOfPrimitiveFont(doc.fonts.size());
    for (size_t i = 0; i < doc.fonts.size(); ++i) {
        const QString family = doc.fonts[i].family;
        if (!familyIndex.contains(family)) {
            const int index = int(familyIndex.size());
            familyIndex.insert(family, index);
            fontTable += "{\\f" + num(index) + "\\fnil\\fcharset0 " + escape(family) + ";}";
        }
        fontOfPrimitiveFont[i] = familyIndex.value(family);
    }
    // With no fonts at all, an \f0 entry is still written, since \deff0 in the header names it as
    // the default.
    if (familyIndex.isEmpty())
        fontTable += "{\\f0\\fnil\\fcharset0 Arial;}";
    fontTable += "}\n";

    // Black is always the first real entry, so it is referred to as \cf1.
    QList<QRgb> colors{qRgb(0, 0, 0)};
    auto colorIndex = [&colors](QRgb c) {
        // Alpha is dropped so that colours differing only in transparency share one table entry.
        c = qRgb(qRed(c), qGreen(c), qBlue(c));
        int i = int(colors.indexOf(c));
        if (i < 0) {
            colors.append(c);
            i = int(colors.size() - 1);
        }
        return i + 1; // entry 0 is "auto"
    };
    // Collect colours first so that the table precedes the body.
    for (const FlowPage& page : pages)
        for (const FlowLine& line : page.lines)
            for (const FlowItem& item : line.items)
                colorIndex(item.color);

    QByteArray out;
    out.reserve(1 << 16);
    out += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n";
    out += fontTable;
    out += "{\\colortbl;";
    for (QRgb c : std::as_const(colors))
        out += "\\red" + num(qRed(c)) + "\\green" + num(qGreen(c)) + "\\blue" + num(qBlue(c)) + ';';
    out += "}\n";

    const ReportPageSetup& setup = doc.pageSetup;
    const int pageW = doc.pageSize.width(), pageH = doc.pageSize.height();
    const bool landscape = setup.orientation == ReportPageSetup::Landscape;
    out += "\\paperw" + num(pageW) + "\\paperh" + num(pageH) + "\\margl" + num(setup.leftMargin) +
           "\\margr" + num(setup.rightMargin) + "\\margt" + num(setup.topMargin) + "\\margb0";
    if (landscape)
        out += "\\landscape";
    out += "\\viewkind1\n\\sectd\\pgwsxn" + num(pageW) + "\\pghsxn" + num(pageH) + "\\marglsxn" +
           num(setup.leftMargin) + "\\margrsxn" + num(setup.rightMargin) + "\\margtsxn" +
           num(setup.topMargin) + "\\margbsxn0";
    if (landscape)
        out += "\\lndscpsxn";
    out += '\n';

    // Each page: a paragraph down to its first line that holds its shapes, then a table
    // row for each printed line, its cells at the texts' places, without padding or borders.
    int shapeId = 0;
    for (size_t p = 0; p < pages.size(); ++p) {
        const FlowPage& page = pages[p];
        if (p == 0 && page.lines.empty() && page.shapes.empty())
            continue;
        out += "\\pard\\plain";
        if (p > 0)
            out += "\\pagebb";
        // The negative \sl gives an exact line height of spaceBefore twips, so this paragraph
        // pushes the first row down to its place. \fs2 keeps its font from making it taller.
        out += "\\sb0\\sa0\\sl-" + num(page.spaceBefore) + "\\slmult0\\fs2 ";
        for (const FlowShape& shape : page.shapes)
            out += shapeRtf(shape, ++shapeId);
        out += "\\par\n";
        for (const FlowLine& line : page.lines) {
            // The line is split into cells ending at page.right; a cell without an item is a gap
            // between texts.
            const std::vector<FlowCell> cells = line.cells(page.right);
            // A negative \trrh fixes the row at exactly rowHeight twips. The padding values, given
            // in twips, are 0, so text sits at the cell edges.
            out += "\\trowd\\trgaph0\\trleft0\\trrh-" + num(line.rowHeight) +
                   "\\trpaddl0\\trpaddt0\\trpaddr0\\trpaddb0"
                   "\\trpaddfl3\\trpaddft3\\trpaddfr3\\trpaddfb3";
            for (const FlowCell& cell : cells)
                out += "\\clvertalt\\cellx" + num(cell.right);
            out += '\n';
            for (const FlowCell& cell : cells) {
                out += "\\pard\\plain\\intbl\\sb0\\sa0";
                if (!cell.item) {
                    // A gap cell gets a one-point font so it adds no height to the row.
                    out += "\\fs2\\cell";
                    continue;
                }
                const FlowItem& item = *cell.item;
                // Justify falls through to \ql, like Left.
                out += item.align == HAlign::Right    ? "\\qr"
                       : item.align == HAlign::Center ? "\\qc"
                                                      : "\\ql";
                // The paragraph mark in the text's font too: it sizes the line as well.
                const ReportFont& f = doc.font(item.font);
                // The colour was already added in the collecting pass, so colorIndex only looks it
                // up here, and the table written earlier stays complete.
                out += "\\f" + num(fontOfPrimitiveFont[size_t(item.font)]) + "\\fs" +
                       num(FlowLayout::halfPoints(f.pointSize)) + "\\cf" +
                       num(colorIndex(item.color));
                if (f.bold)
                    out += "\\b";
                if (f.italic)
                    out += "\\i";
                if (f.underline)
                    out += "\\ul";
                if (f.strikeOut)
                    out += "\\strike";
                out += ' ' + escape(item.text) + "\\cell";
            }
            out += "\\row\n";
        }
    }
    // The last paragraph, which every document ends with, takes no room to speak of.
    out += "\\pard\\plain\\sb0\\sa0\\sl-20\\slmult0\\fs2\\par\n";
    out += "}\n";
    return out;
}

ReportError RtfExporter::write(const ReportDocument& document, QIODevice& device)
{
    const QByteArray rtf = toRtf(document);
    // Any write shorter than the RTF, including a failed write returning -1, is reported with the
    // device's error text. A default ReportError means success.
    if (device.write(rtf) != rtf.size())
        return ReportError::incompleteWrite(device.errorString());
    return {};
}
