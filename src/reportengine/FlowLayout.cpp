#include "FlowLayout.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

struct Entry
{
    int top;
    int left;
    int width;
    int height;
    const ReportPrimitive* prim;
    QString text; // a text line, already wrapped or cut to its box
};

class Metrics
{
public:
    explicit Metrics(const ReportDocument& doc) : m_doc(doc), m_cache(doc.fonts.size()) {}
    const QFontMetricsF& of(int font)
    {
        const size_t f = size_t(std::clamp(font, 0, int(m_doc.fonts.size()) - 1));
        if (!m_cache[f])
            m_cache[f].emplace(m_doc.qfont(int(f)));
        return *m_cache[f];
    }

private:
    const ReportDocument& m_doc;
    std::vector<std::optional<QFontMetricsF>> m_cache;
};

// The text as the box shows it: wrapped into lines, or cut at the box's right edge.
QStringList visibleLines(const ReportPrimitive& p, const QFontMetricsF& fm, const QFont& font)
{
    QStringList lines;
    const QStringList paragraphs = p.text.split(u'\n');
    const bool wrap = p.flags & Qt::TextWordWrap;
    for (const QString& para : paragraphs) {
        if (wrap && fm.horizontalAdvance(para) > p.rect.width()) {
            QTextLayout layout(para, font);
            QTextOption option;
            option.setWrapMode(QTextOption::WordWrap);
            layout.setTextOption(option);
            layout.beginLayout();
            while (true) {
                QTextLine line = layout.createLine();
                if (!line.isValid())
                    break;
                line.setLineWidth(p.rect.width());
                lines << para.mid(line.textStart(), line.textLength()).trimmed();
            }
            layout.endLayout();
        } else {
            QString text = para;
            if (!wrap && fm.horizontalAdvance(text) > p.rect.width() + 20) {
                while (!text.isEmpty() && fm.horizontalAdvance(text) > p.rect.width())
                    text.chop(1);
            }
            lines << text;
        }
    }
    // Lines beyond the box's height are not shown (unless the box grew for them).
    const int fit = std::max(1, int(std::floor((p.rect.height() + 1) / fm.height())));
    if (lines.size() > fit)
        lines = lines.mid(0, fit);
    return lines;
}

} // namespace

std::vector<FlowPage> FlowLayout::build(const ReportDocument& doc)
{
    std::vector<FlowPage> pages;
    Metrics metrics(doc);
    std::vector<QFont> fonts;
    for (size_t i = 0; i < doc.fonts.size(); ++i)
        fonts.push_back(doc.qfont(int(i)));
    const int leftMargin = doc.pageSetup.leftMargin;

    for (const ReportPage& page : doc.pages) {
        std::vector<Entry> texts;
        FlowPage out;
        for (const ReportPrimitive& p : page.primitives) {
            switch (p.type) {
            case ReportPrimitive::Type::Text: {
                if (qAlpha(p.fillColor) != 0) {
                    FlowShape fill;
                    fill.type = FlowShape::Type::Box;
                    fill.rect = p.rect;
                    fill.fillColor = p.fillColor;
                    out.shapes.push_back(std::move(fill));
                }
                if (p.borders) {
                    const QRect& r = p.rect;
                    const int x2 = r.x() + r.width(), y2 = r.y() + r.height();
                    const QLine sides[] = {QLine(r.x(), r.y(), r.x(), y2),
                                           QLine(r.x(), r.y(), x2, r.y()), QLine(x2, r.y(), x2, y2),
                                           QLine(r.x(), y2, x2, y2)};
                    for (int side = 0; side < 4; ++side) {
                        if (!(p.borders & (1 << side)))
                            continue;
                        FlowShape edge;
                        edge.type = FlowShape::Type::Line;
                        edge.line = sides[side];
                        edge.lineWidth = std::max(1, p.lineWidth);
                        edge.color = p.color;
                        out.shapes.push_back(std::move(edge));
                    }
                }
                if (p.text.trimmed().isEmpty())
                    break;
                const int f = std::clamp(p.font, 0, int(doc.fonts.size()) - 1);
                const QFontMetricsF& fm = metrics.of(f);
                const QStringList lines = visibleLines(p, fm, fonts[size_t(f)]);
                const int lineHeight = int(std::ceil(fm.height()));
                for (int i = 0; i < lines.size(); ++i)
                    if (!lines[i].isEmpty())
                        texts.push_back({p.rect.top() + i * lineHeight, p.rect.left(),
                                         p.rect.width(), lineHeight, &p, lines[i]});
                break;
            }
            case ReportPrimitive::Type::Line: {
                FlowShape line;
                line.type = FlowShape::Type::Line;
                line.line = p.line;
                line.lineWidth = std::max(1, p.lineWidth);
                line.color = p.color;
                out.shapes.push_back(std::move(line));
                break;
            }
            case ReportPrimitive::Type::Box: {
                FlowShape box;
                box.type = FlowShape::Type::Box;
                box.rect = p.rect;
                box.lineWidth = qAlpha(p.color) != 0 ? p.lineWidth : 0;
                box.color = p.color;
                box.fillColor = p.fillColor;
                out.shapes.push_back(std::move(box));
                break;
            }
            case ReportPrimitive::Type::Image: {
                FlowShape image;
                image.type = FlowShape::Type::Image;
                image.rect = p.rect;
                image.image = p.image;
                out.shapes.push_back(std::move(image));
                break;
            }
            }
        }

        std::stable_sort(texts.begin(), texts.end(), [](const Entry& a, const Entry& b) {
            return a.top != b.top ? a.top < b.top : a.left < b.left;
        });
        std::vector<FlowLine> lines;
        for (size_t i = 0; i < texts.size();) {
            FlowLine line;
            line.top = texts[i].top;
            const int tolerance = std::max(40, texts[i].height / 2);
            size_t j = i;
            std::vector<const Entry*> members;
            while (j < texts.size() && texts[j].top - line.top < tolerance)
                members.push_back(&texts[j++]);
            std::stable_sort(members.begin(), members.end(),
                             [](const Entry* a, const Entry* b) { return a->left < b->left; });
            int lastStop = -1;
            for (const Entry* e : members) {
                line.height = std::max(line.height, e->height);
                FlowItem item;
                item.text = e->text;
                item.font = e->prim->font;
                item.color = e->prim->color;
                const int hflags = e->prim->flags & Qt::AlignHorizontal_Mask;
                if (hflags & Qt::AlignRight) {
                    item.align = HAlign::Right;
                    item.stop = e->left + e->width - leftMargin;
                } else if (hflags & Qt::AlignHCenter) {
                    item.align = HAlign::Center;
                    item.stop = e->left + e->width / 2 - leftMargin;
                } else {
                    item.align = HAlign::Left;
                    item.stop = e->left - leftMargin;
                }
                item.stop = std::max(0, item.stop);
                if (item.stop <= lastStop && !line.items.empty()) {
                    // Two texts at one place: joined with a blank.
                    line.items.back().text += u' ' + item.text;
                    continue;
                }
                lastStop = item.stop;
                line.items.push_back(std::move(item));
            }
            lines.push_back(std::move(line));
            i = j;
        }
        out.lines = std::move(lines);
        pages.push_back(std::move(out));
    }
    return pages;
}

std::vector<FlowParagraph> FlowLayout::paragraphs(const std::vector<FlowPage>& pages, int topMargin)
{
    std::vector<FlowParagraph> out;
    for (size_t p = 0; p < pages.size(); ++p) {
        int cursor = topMargin;
        const std::vector<FlowLine>& lines = pages[p].lines;
        // A later page without texts keeps a paragraph for its page break and shapes.
        const size_t count =
            std::max<size_t>(lines.size(), pages[p].shapes.empty() && p == 0 ? 0 : 1);
        for (size_t l = 0; l < count; ++l) {
            FlowParagraph paragraph;
            paragraph.pageBreakBefore = l == 0 && p > 0;
            if (l == 0)
                paragraph.shapes = &pages[p].shapes;
            if (l < lines.size()) {
                const FlowLine& line = lines[l];
                paragraph.line = &line;
                paragraph.spaceBefore = std::max(0, line.top - cursor);
                paragraph.height = std::max(1, line.height);
                cursor += paragraph.spaceBefore + line.height;
            }
            out.push_back(paragraph);
        }
    }
    return out;
}
