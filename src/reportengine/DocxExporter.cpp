/*
 * Writes a report document as a Word .docx package. body lays the report out into pages with
 * FlowLayout; each page becomes a spacer paragraph carrying that page's shapes as drawings
 * anchored to the page, followed by a fixed-layout table whose rows and cells reproduce the
 * printed lines. Images are collected in Images, once per cache key, while the document part is
 * built. write therefore builds document.xml first, then the relationships and media parts that
 * depend on those images, and packs everything with ZipWriter before writing it to the device in
 * one call.
 */
#include "DocxExporter.h"

#include "FlowLayout.h"
#include "ZipWriter.h"

#include <QBuffer>
#include <QHash>
#include <QIODevice>

#include <algorithm>
#include <cmath>

namespace {

// 914400 EMU per inch divided by 1440 twips per inch gives 635 EMU per twip.
constexpr int EmuPerTwip = 635;

QByteArray xmlEscape(const QString& text)
{
    QByteArray out;
    const QByteArray utf8 = text.toUtf8();
    out.reserve(utf8.size() + 16);
    // The text is escaped byte by byte in UTF-8; bytes of multi-byte characters are 0x80 or above,
    // so the control-character filter never drops them.
    for (char c : utf8) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            // Control characters other than tab, line feed and carriage return are dropped rather
            // than escaped.
            if (uchar(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')
                break; // not allowed in XML 1.0
            out += c;
        }
    }
    return out;
}

QByteArray num(qint64 n)
{
    return QByteArray::number(n);
}

QByteArray hexColor(QRgb c)
{
    // Alpha is ignored; qRgb(0, 0, 255) gives "ff", padded and upper-cased to "0000FF".
    return QByteArray::number((qRed(c) << 16) | (qGreen(c) << 8) | qBlue(c), 16)
        .rightJustified(6, '0')
        .toUpper();
}

struct Images
{
    QList<QByteArray> pngs;
    // Maps an image's cache key to its 1-based index.
    QHash<qint64, int> byKey;
    // Returns the 1-based index used in the image's file name and relationship id; the same image
    // data added twice is encoded once and keeps its first index.
    int add(const QImage& image)
    {
        const auto it = byKey.constFind(image.cacheKey());
        if (it != byKey.constEnd())
            return it.value();
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        pngs.append(png);
        // The index is taken after append, so the first image is 1, matching image1.png and
        // rIdImage1 in write.
        const int index = int(pngs.size());
        byKey.insert(image.cacheKey(), index);
        return index;
    }
};

QByteArray anchorXml(const FlowShape& shape, int id, Images* images)
{
    QRect r = shape.rect;
    bool flipV = false;
    // A line is placed by the bounding box of its ends, whatever their order.
    if (shape.type == FlowShape::Type::Line) {
        const QLine& l = shape.line;
        r = QRect(QPoint(std::min(l.x1(), l.x2()), std::min(l.y1(), l.y2())),
                  QPoint(std::max(l.x1(), l.x2()), std::max(l.y1(), l.y2())));
        r.setWidth(std::abs(l.x2() - l.x1()));
        r.setHeight(std::abs(l.y2() - l.y1()));
        // flipV is set when the line falls one way as it rises the other: from (0,100) to (200,0),
        // dx 200 times dy -100 is negative, so the drawn diagonal is mirrored vertically.
        flipV = (l.x2() - l.x1()) * (l.y2() - l.y1()) < 0;
    }
    const QByteArray x = num(qint64(r.x()) * EmuPerTwip), y = num(qint64(r.y()) * EmuPerTwip);
    const QByteArray cx = num(qint64(std::max(0, r.width())) * EmuPerTwip);
    const QByteArray cy = num(qint64(std::max(0, r.height())) * EmuPerTwip);
    const QByteArray sid = num(id);
    const bool image = shape.type == FlowShape::Type::Image;
    // The shape id doubles as relativeHeight, so later shapes stack above earlier ones; shapes
    // other than images go behind the text.
    QByteArray out = "<w:r><w:drawing><wp:anchor distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\" "
                     "simplePos=\"0\" "
                     "relativeHeight=\"" +
                     num(id) + "\" behindDoc=\"" + (image ? "0" : "1") +
                     "\" locked=\"0\" layoutInCell=\"1\" allowOverlap=\"1\">"
                     "<wp:simplePos x=\"0\" y=\"0\"/>"
                     "<wp:positionH relativeFrom=\"page\"><wp:posOffset>" +
                     x +
                     "</wp:posOffset></wp:positionH>"
                     "<wp:positionV relativeFrom=\"page\"><wp:posOffset>" +
                     y +
                     "</wp:posOffset></wp:positionV>"
                     "<wp:extent cx=\"" +
                     cx + "\" cy=\"" + cy +
                     "\"/><wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\"/>"
                     "<wp:wrapNone/><wp:docPr id=\"" +
                     sid + "\" name=\"Shape " + sid + "\"/><wp:cNvGraphicFramePr/>";
    // The same transform serves images and other shapes, offset at zero within the anchor's
    // extent.
    const QByteArray xfrm = QByteArray("<a:xfrm") + (flipV ? " flipV=\"1\"" : "") +
                            "><a:off x=\"0\" y=\"0\"/><a:ext cx=\"" + cx + "\" cy=\"" + cy +
                            "\"/></a:xfrm>";
    if (image) {
        const int index = images->add(shape.image);
        // r:embed refers to rIdImageN, the relationship write adds for the Nth image.
        out += "<a:graphic><a:graphicData "
               "uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
               "<pic:pic><pic:nvPicPr><pic:cNvPr id=\"" +
               sid + "\" name=\"image" + num(index) +
               ".png\"/><pic:cNvPicPr/></pic:nvPicPr>"
               "<pic:blipFill><a:blip r:embed=\"rIdImage" +
               num(index) +
               "\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill>"
               "<pic:spPr>" +
               xfrm +
               "<a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr>"
               "</pic:pic></a:graphicData></a:graphic>";
    } else {
        const bool line = shape.type == FlowShape::Type::Line;
        out += "<a:graphic><a:graphicData "
               "uri=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\">"
               "<wps:wsp>";
        out += line ? "<wps:cNvCnPr/>" : "<wps:cNvSpPr/>";
        out += "<wps:spPr>" + xfrm + "<a:prstGeom prst=\"" + (line ? "line" : "rect") +
               "\"><a:avLst/></a:prstGeom>";
        // Only a fill colour with non-zero alpha is drawn; lines never get a fill element.
        if (!line && qAlpha(shape.fillColor))
            out +=
                "<a:solidFill><a:srgbClr val=\"" + hexColor(shape.fillColor) + "\"/></a:solidFill>";
        else if (!line)
            out += "<a:noFill/>";
        // A zero line width gives no outline at all.
        if (shape.lineWidth > 0)
            out += "<a:ln w=\"" + num(qint64(shape.lineWidth) * EmuPerTwip) +
                   "\"><a:solidFill><a:srgbClr val=\"" + hexColor(shape.color) +
                   "\"/></a:solidFill></a:ln>";
        else
            out += "<a:ln><a:noFill/></a:ln>";
        out += "</wps:spPr><wps:bodyPr/></wps:wsp></a:graphicData></a:graphic>";
    }
    out += "</wp:anchor></w:drawing></w:r>";
    return out;
}

// The run properties of a text: its font, size and colour.
QByteArray runProperties(const ReportDocument& doc, const FlowItem& item)
{
    // The font comes from the document's font list by the item's font index.
    const ReportFont& f = doc.font(item.font);
    const QByteArray family = xmlEscape(f.family);
    QByteArray out = "<w:rPr><w:rFonts w:ascii=\"" + family + "\" w:hAnsi=\"" + family +
                     "\" w:cs=\"" + family + "\"/>";
    if (f.bold)
        out += "<w:b/>";
    if (f.italic)
        out += "<w:i/>";
    if (f.strikeOut)
        out += "<w:strike/>";
    out += "<w:color w:val=\"" + hexColor(item.color) + "\"/>";
    // Word sizes are in half-points, hence the conversion through FlowLayout::halfPoints.
    const QByteArray size = num(FlowLayout::halfPoints(f.pointSize));
    out += "<w:sz w:val=\"" + size + "\"/><w:szCs w:val=\"" + size + "\"/>";
    if (f.underline)
        out += "<w:u w:val=\"single\"/>";
    out += "</w:rPr>";
    return out;
}

// A paragraph of exact height that takes up the space above a page's first row.
QByteArray spacerParagraph(int height, bool pageBreakBefore)
{
    // Opens the paragraph without closing it, so the caller can add the page's shapes before
    // closing it; a line height of exact twips fixes the paragraph's height.
    return QByteArray("<w:p><w:pPr>") + (pageBreakBefore ? "<w:pageBreakBefore/>" : "") +
           "<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"" + num(height) +
           "\" w:lineRule=\"exact\"/><w:rPr><w:sz w:val=\"2\"/></w:rPr></w:pPr>";
}

// A page's table: one row for each printed line, as tall as the distance to the next,
// its cells at the texts' places on a grid of every cell edge of the page; no padding,
// no borders.
QByteArray pageTable(const ReportDocument& doc, const FlowPage& page)
{
    // The grid starts at 0 and takes each cell's right edge, sorted and without duplicates, so
    // every column boundary on the page becomes a grid line.
    std::vector<int> edges{0};
    for (const FlowLine& line : page.lines)
        for (const FlowCell& cell : line.cells(page.right))
            edges.push_back(cell.right);
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    // lower_bound gives the position of an edge within the sorted list.
    auto gridIndex = [&edges](int x) {
        return int(std::lower_bound(edges.begin(), edges.end(), x) - edges.begin());
    };

    QByteArray out = "<w:tbl><w:tblPr><w:tblW w:w=\"" + num(page.right) +
                     "\" w:type=\"dxa\"/><w:tblInd w:w=\"0\" w:type=\"dxa\"/>"
                     "<w:tblLayout w:type=\"fixed\"/><w:tblCellMar>"
                     "<w:top w:w=\"0\" w:type=\"dxa\"/><w:left w:w=\"0\" w:type=\"dxa\"/>"
                     "<w:bottom w:w=\"0\" w:type=\"dxa\"/><w:right w:w=\"0\" w:type=\"dxa\"/>"
                     "</w:tblCellMar><w:tblLook w:val=\"0000\"/></w:tblPr><w:tblGrid>";
    // Column widths are the gaps between neighbouring edges: edges 0, 1000 and 2500 give widths
    // 1000 and 1500.
    for (size_t e = 1; e < edges.size(); ++e)
        out += "<w:gridCol w:w=\"" + num(edges[e] - edges[e - 1]) + "\"/>";
    out += "</w:tblGrid>\n";
    for (const FlowLine& line : page.lines) {
        out += "<w:tr><w:trPr><w:trHeight w:val=\"" + num(line.rowHeight) +
               "\" w:hRule=\"exact\"/></w:trPr>";
        for (const FlowCell& cell : line.cells(page.right)) {
            out +=
                "<w:tc><w:tcPr><w:tcW w:w=\"" + num(cell.right - cell.left) + "\" w:type=\"dxa\"/>";
            // A cell from 1000 to 4000 over edges 0, 1000, 2500, 4000 lies between indices 1 and
            // 3, so it spans 2 grid columns.
            const int span = gridIndex(cell.right) - gridIndex(cell.left);
            if (span > 1)
                out += "<w:gridSpan w:val=\"" + num(span) + "\"/>";
            out += "</w:tcPr><w:p><w:pPr>";
            // A cell with no text keeps a tiny paragraph mark so it does not make its row taller.
            if (!cell.item) {
                out += "<w:rPr><w:sz w:val=\"2\"/></w:rPr></w:pPr></w:p></w:tc>";
                continue;
            }
            const FlowItem& item = *cell.item;
            const char* jc = item.align == HAlign::Right    ? "right"
                             : item.align == HAlign::Center ? "center"
                                                            : "left";
            // The paragraph mark in the text's font too: it sizes the line as well.
            const QByteArray rPr = runProperties(doc, item);
            out += "<w:jc w:val=\"" + QByteArray(jc) + "\"/>" + rPr + "</w:pPr><w:r>" + rPr +
                   "<w:t xml:space=\"preserve\">" + xmlEscape(item.text) +
                   "</w:t></w:r></w:p></w:tc>";
        }
        out += "</w:tr>\n";
    }
    out += "</w:tbl>\n";
    return out;
}

// Each page: a paragraph down to its first line that holds its shapes, then its table.
QByteArray body(const ReportDocument& doc, Images* images)
{
    // The first page is skipped when it has neither lines nor shapes; every page after the first
    // starts with a page break.
    const std::vector<FlowPage> pages = FlowLayout::build(doc);
    QByteArray out;
    out.reserve(1 << 16);
    int drawingId = 0;
    for (size_t p = 0; p < pages.size(); ++p) {
        const FlowPage& page = pages[p];
        if (p == 0 && page.lines.empty() && page.shapes.empty())
            continue;
        // The shapes sit inside the page's spacer paragraph, which is closed right after them.
        out += spacerParagraph(page.spaceBefore, p > 0);
        for (const FlowShape& shape : page.shapes)
            out += anchorXml(shape, ++drawingId, images);
        out += "</w:p>\n";
        if (!page.lines.empty())
            out += pageTable(doc, page);
    }
    // The last paragraph, which every document ends with, takes no room to speak of.
    out += spacerParagraph(20, false) + "</w:p>\n";
    return out;
}

QByteArray documentXmlWith(const ReportDocument& doc, Images* images)
{
    const ReportPageSetup& setup = doc.pageSetup;
    QByteArray out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
        "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
        "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
        "xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\" "
        "xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/"
        "wordprocessingShape\">\n<w:body>\n";
    out += body(doc, images);
    // The page size comes from the document, and the margins from its page setup.
    out += "<w:sectPr><w:pgSz w:w=\"" + num(doc.pageSize.width()) + "\" w:h=\"" +
           num(doc.pageSize.height()) + "\"";
    if (setup.orientation == ReportPageSetup::Landscape)
        out += " w:orient=\"landscape\"";
    // The bottom margin, header and footer are 0; the spacer paragraphs and exact row heights
    // decide where each page's content goes.
    out +=
        "/><w:pgMar w:top=\"" + num(setup.topMargin) + "\" w:right=\"" + num(setup.rightMargin) +
        "\" w:bottom=\"0\" w:left=\"" + num(setup.leftMargin) +
        "\" w:header=\"0\" w:footer=\"0\" w:gutter=\"0\"/></w:sectPr>\n</w:body>\n</w:document>\n";
    return out;
}

} // namespace

ReportError DocxExporter::write(const ReportDocument& document, QIODevice& device)
{
    Images images;
    // Built first because it fills images, which the relationships and media parts below depend
    // on.
    const QByteArray documentXml = documentXmlWith(document, &images);

    QByteArray contentTypes =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" "
        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Default Extension=\"png\" ContentType=\"image/png\"/>"
        "<Override PartName=\"/word/document.xml\" "
        "ContentType=\"application/"
        "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
        "<Override PartName=\"/word/styles.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/"
        ">"
        "<Override PartName=\"/docProps/core.xml\" "
        "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>"
        "</Types>";
    const QByteArray rootRels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
        "officeDocument\" "
        "Target=\"word/document.xml\"/>"
        "<Relationship Id=\"rId2\" "
        "Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/"
        "core-properties\" "
        "Target=\"docProps/core.xml\"/>"
        "</Relationships>";
    QByteArray documentRels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rIdStyles\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
        "Target=\"styles.xml\"/>";
    // Ids run from 1, matching the indices Images::add hands out and the r:embed values in
    // anchorXml.
    for (int i = 1; i <= images.pngs.size(); ++i)
        documentRels +=
            "<Relationship Id=\"rIdImage" + num(i) +
            "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\" "
            "Target=\"media/image" +
            num(i) + ".png\"/>";
    documentRels += "</Relationships>";
    const QByteArray family =
        xmlEscape(document.fonts.empty() ? QStringLiteral("Arial") : document.fonts[0].family);
    const QByteArray styles =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
        "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"" +
        family + "\" w:hAnsi=\"" + family + "\" w:cs=\"" + family +
        "\"/><w:sz w:val=\"20\"/><w:szCs w:val=\"20\"/></w:rPr></w:rPrDefault>"
        "<w:pPrDefault><w:pPr><w:spacing w:before=\"0\" "
        "w:after=\"0\"/></w:pPr></w:pPrDefault></w:docDefaults>"
        "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name "
        "w:val=\"Normal\"/></w:style>"
        "</w:styles>";
    const QByteArray core =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<cp:coreProperties "
        "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
        "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:title>" +
        xmlEscape(document.name) + "</dc:title></cp:coreProperties>";

    ZipWriter zip;
    zip.addFile(QStringLiteral("[Content_Types].xml"), contentTypes);
    zip.addFile(QStringLiteral("_rels/.rels"), rootRels);
    zip.addFile(QStringLiteral("docProps/core.xml"), core);
    zip.addFile(QStringLiteral("word/document.xml"), documentXml);
    zip.addFile(QStringLiteral("word/styles.xml"), styles);
    zip.addFile(QStringLiteral("word/_rels/document.xml.rels"), documentRels);
    for (int i = 0; i < images.pngs.size(); ++i)
        zip.addFile(QStringLiteral("word/media/image%1.png").arg(i + 1), images.pngs[i]);
    QString problem;
    const QByteArray bytes = zip.finish(&problem);
    // An empty result from finish means packing failed, and problem holds the reason.
    if (bytes.isEmpty())
        return ReportError(ReportError::Export,
                           QStringLiteral("the Word document could not be packed"), problem);
    // A short write counts as an error, reported with the device's error text.
    if (device.write(bytes) != bytes.size())
        return ReportError::incompleteWrite(device.errorString());
    return {};
}
