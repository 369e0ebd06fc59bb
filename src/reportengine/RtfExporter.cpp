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
    if (familyIndex.isEmpty())
        fontTable += "{\\f0\\fnil\\fcharset0 Arial;}";
    fontTable += "}\n";

    QList<QRgb> colors{qRgb(0, 0, 0)};
    auto colorIndex = [&colors](QRgb c) {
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
        for (const FlowLine& line : page.lines) {
            if (line.type == FlowLine::Type::Rule)
                colorIndex(line.color);
            for (const FlowItem& item : line.items)
                colorIndex(item.color);
        }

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
    out += "\\paperw" + num(pageW) + "\\paperh" + num(pageH) + "\\margl" + num(setup.leftMargin) + "\\margr" +
           num(setup.rightMargin) + "\\margt" + num(setup.topMargin) + "\\margb0";
    if (landscape)
        out += "\\landscape";
    out += "\\viewkind1\n\\sectd\\pgwsxn" + num(pageW) + "\\pghsxn" + num(pageH) + "\\marglsxn" +
           num(setup.leftMargin) + "\\margrsxn" + num(setup.rightMargin) + "\\margtsxn" + num(setup.topMargin) +
           "\\margbsxn0";
    if (landscape)
        out += "\\lndscpsxn";
    out += '\n';

    for (size_t p = 0; p < pages.size(); ++p) {
        int cursor = setup.topMargin;
        bool firstOfPage = true;
        for (const FlowLine& line : pages[p].lines) {
            const int before = std::max(0, line.top - cursor);
            cursor += before + line.height;
            out += "\\pard\\plain";
            if (firstOfPage && p > 0)
                out += "\\pagebb";
            firstOfPage = false;
            out += "\\sb" + num(before) + "\\sa0\\sl-" + num(std::max(1, line.height)) + "\\slmult0";
            switch (line.type) {
            case FlowLine::Type::Rule:
                out += "\\li" + num(line.left) + "\\ri" + num(line.right) + "\\brdrb\\brdrs\\brdrw" +
                       num(std::clamp(line.ruleWidth, 1, 75)) + "\\brdrcf" + num(colorIndex(line.color)) +
                       "\\brsp0\\fs2 \\par\n";
                break;
            case FlowLine::Type::Image: {
                QByteArray png;
                QBuffer buffer(&png);
                buffer.open(QIODevice::WriteOnly);
                line.image.save(&buffer, "PNG");
                out += "\\li" + num(line.left) + " {\\pict\\pngblip\\picw" + num(line.image.width()) + "\\pich" +
                       num(line.image.height()) + "\\picwgoal" + num(line.imageWidth) + "\\pichgoal" +
                       num(line.height) + "\n";
                const QByteArray hex = png.toHex();
                for (qsizetype i = 0; i < hex.size(); i += 128) {
                    out += hex.mid(i, 128);
                    out += '\n';
                }
                out += "}\\par\n";
                break;
            }
            case FlowLine::Type::Text: {
                for (const FlowItem& item : line.items) {
                    if (item.align == HAlign::Left && item.stop == 0)
                        continue;
                    if (item.align == HAlign::Right)
                        out += "\\tqr";
                    else if (item.align == HAlign::Center)
                        out += "\\tqc";
                    out += "\\tx" + num(item.stop);
                }
                out += ' ';
                for (const FlowItem& item : line.items) {
                    const ReportFont& f = doc.fonts[size_t(std::clamp(item.font, 0, int(doc.fonts.size()) - 1))];
                    if (!(item.align == HAlign::Left && item.stop == 0))
                        out += "\\tab";
                    out += "{\\f" + num(fontOfPrimitiveFont[size_t(item.font)]) + "\\fs" +
                           num(std::lround(f.pointSize * 2)) + "\\cf" + num(colorIndex(item.color));
                    if (f.bold)
                        out += "\\b";
                    if (f.italic)
                        out += "\\i";
                    if (f.underline)
                        out += "\\ul";
                    if (f.strikeOut)
                        out += "\\strike";
                    out += ' ' + escape(item.text) + '}';
                }
                out += "\\par\n";
                break;
            }
            }
        }
        if (pages[p].lines.empty() && p > 0)
            out += "\\pard\\plain\\pagebb\\par\n";
    }
    out += "}\n";
    return out;
}

ReportError RtfExporter::write(const ReportDocument& document, QIODevice& device)
{
    const QByteArray rtf = toRtf(document);
    if (device.write(rtf) != rtf.size())
        return ReportError::fileNotWritable(QString(), device.errorString());
    return {};
}
