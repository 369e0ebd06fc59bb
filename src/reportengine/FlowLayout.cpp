/*
 * Turns each page of a ReportDocument into a FlowPage for word-processor export. build turns every
 * primitive into anchored shapes (fills, borders, lines, boxes, pictures) or into text entries,
 * one per visible line. It sorts the entries by top and left, groups entries whose tops lie close
 * together into FlowLines, and merges or trims overlapping items before widenIntoFreeRoom
 * stretches them. Each line then gets an exact row height that reaches down to the next line, so
 * the rows stack at their sheet positions. FlowLine::cells fills the gaps between items with empty
 * cells, and halfPoints rounds font sizes.
 */
#include "FlowLayout.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr int MinParagraph = 20; // twips: the least exact line height to rely on

// One visible line of a text primitive, in sheet twips. prim points into the document, so entries
// are only valid while the document lives.
struct Entry
{
    int top;
    int left;
    int width;
    int height;
    const ReportPrimitive* prim;
    QString text; // a text line, already wrapped or cut to its box
};

// Word processors measure type a little differently from the page: a text may need a
// little more room than its box. Each cell takes the free room on the side its text runs
// to: a left-aligned text's up to the next cell (or the right margin), a right-aligned
// text's back to the cell before (or the left margin); two that run towards each other
// share it. Centred texts keep their boxes.
void widenIntoFreeRoom(std::vector<FlowItem>& items, int contentWidth)
{
    // The loop runs one past the end so that each gap is visited once: before the first item,
    // between neighbours, and after the last. i is the item after the gap. A left-aligned item
    // ending at 2000 followed by a right-aligned one starting at 3000 both move to 2500.
    for (size_t i = 0; i <= items.size(); ++i) {
        FlowItem* before = i > 0 ? &items[i - 1] : nullptr;
        FlowItem* after = i < items.size() ? &items[i] : nullptr;
        const bool beforeRuns =
            before && (before->align == HAlign::Left || before->align == HAlign::Justify);
        const bool afterRuns = after && after->align == HAlign::Right;
        const int start = before ? before->right : 0;
        // After the last item the gap reaches the content width, or nowhere if the item already
        // ends beyond it.
        const int end = after ? after->left : std::max(contentWidth, start);
        if (beforeRuns && afterRuns) {
            before->right = after->left = start + (end - start) / 2;
        } else if (beforeRuns) {
            before->right = end;
        } else if (afterRuns) {
            after->left = start;
        }
    }
}

// The text as the box shows it: wrapped into lines, or cut at the box's right edge.
QStringList visibleLines(const ReportPrimitive& p, const QFontMetricsF& fm, const QFont& font)
{
    QStringList lines;
    const QStringList paragraphs = p.text.split(u'\n');
    const bool wrap = p.flags & Qt::TextWordWrap;
    for (const QString& para : paragraphs) {
        // Only paragraphs wider than the box are laid out. QTextLayout breaks them at words at the
        // box width, and each line is trimmed.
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
            // A small overshoot of up to 20 is kept as it is. A longer text is chopped one
            // character at a time until it fits.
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
    ReportFontMetrics metrics(doc);
    std::vector<QFont> fonts;
    for (size_t i = 0; i < doc.fonts.size(); ++i)
        fonts.push_back(doc.qfont(int(i)));
    const int leftMargin = doc.pageSetup.leftMargin;
    const int topMargin = doc.pageSetup.topMargin;
    const int contentWidth =
        std::max(1, doc.pageSize.width() - leftMargin - doc.pageSetup.rightMargin);

    for (const ReportPage& page : doc.pages) {
        std::vector<Entry> texts;
        FlowPage out;
        for (const ReportPrimitive& p : page.primitives) {
            switch (p.type) {
            case ReportPrimitive::Type::Text: {
                // A filled text box becomes a box shape drawn behind its text.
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
                    // The order of the sides matches the border bits: bit 0 left, 1 top, 2 right,
                    // 3 bottom.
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
                // A blank text leaves only its fill and border shapes.
                if (p.text.trimmed().isEmpty())
                    break;
                const int f = std::clamp(p.font, 0, int(doc.fonts.size()) - 1);
                const QFontMetricsF& fm = metrics.of(f);
                const QStringList lines = visibleLines(p, fm, fonts[size_t(f)]);
                // Lines sit one line height apart from the box top. Empty lines add no entry but
                // still take their step.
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
                // A box whose outline colour is fully transparent gets no outline.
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
            // Entries whose top is less than the tolerance below the first entry's top join its
            // line: at least 40, or half the first entry's height (120 for a height of 240).
            const int tolerance = std::max(40, texts[i].height / 2);
            size_t j = i;
            std::vector<const Entry*> members;
            while (j < texts.size() && texts[j].top - line.top < tolerance)
                members.push_back(&texts[j++]);
            // Members are sorted again by left, because their tops may differ within the
            // tolerance.
            std::stable_sort(members.begin(), members.end(),
                             [](const Entry* a, const Entry* b) { return a->left < b->left; });
            for (const Entry* e : members) {
                line.height = std::max(line.height, e->height);
                FlowItem item;
                item.text = e->text;
                item.font = e->prim->font;
                item.color = e->prim->color;
                const int hflags = e->prim->flags & Qt::AlignHorizontal_Mask;
                item.align = (hflags & Qt::AlignRight)     ? HAlign::Right
                             : (hflags & Qt::AlignHCenter) ? HAlign::Center
                                                           : HAlign::Left;
                // Cells are measured from the left margin and clamped at 0; right is always at
                // least one past left.
                item.left = std::max(0, e->left - leftMargin);
                item.right = std::max(item.left + 1, e->left + e->width - leftMargin);
                if (!line.items.empty()) {
                    FlowItem& before = line.items.back();
                    // Since members are sorted by left, an item that is not right of the one
                    // before starts at the same place.
                    if (item.left <= before.left) {
                        // Two texts at one place: joined with a blank.
                        before.text += u' ' + item.text;
                        before.right = std::max(before.right, item.right);
                        continue;
                    }
                    // Overlapping boxes: the one before ends where this one starts.
                    before.right = std::min(before.right, item.left);
                }
                line.items.push_back(std::move(item));
            }
            widenIntoFreeRoom(line.items, contentWidth);
            lines.push_back(std::move(line));
            i = j;
        }
        // Rows: each as tall as the distance to the next line, below a first paragraph
        // that reaches down to the first line (at least as tall as a word processor allows).
        int cursor = topMargin;
        // The first paragraph covers the distance from the top margin to the first line, but is
        // never less than MinParagraph. cursor then tracks where the next row starts.
        if (!lines.empty())
            out.spaceBefore = std::max(MinParagraph, lines.front().top - cursor);
        cursor += out.spaceBefore;
        for (size_t l = 0; l < lines.size(); ++l) {
            FlowLine& line = lines[l];
            // A row reaches from the cursor down to the next line's top, but is never shorter than
            // its own text. With the cursor at 1440, a height of 240 and the next top at 1800, the
            // row is 360 high. When lines overlap, a row keeps its own height and the rows below
            // shift down.
            line.rowHeight = l + 1 < lines.size() ? std::max(line.height, lines[l + 1].top - cursor)
                                                  : line.height;
            cursor += line.rowHeight;
            if (!line.items.empty())
                out.right = std::max(out.right, line.items.back().right);
        }
        out.lines = std::move(lines);
        pages.push_back(std::move(out));
    }
    return pages;
}

std::vector<FlowCell> FlowLine::cells(int right) const
{
    std::vector<FlowCell> out;
    int x = 0;
    for (const FlowItem& item : items) {
        // Gaps before and between items become empty cells. This relies on items running left to
        // right without overlap, as build leaves them.
        if (item.left > x)
            out.push_back({x, item.left, nullptr});
        out.push_back({item.left, item.right, &item});
        x = item.right;
    }
    if (right > x)
        out.push_back({x, right, nullptr});
    return out;
}

int FlowLayout::halfPoints(double pointSize)
{
    // ceil(2p - 0.5) takes the lower of two equally near half-points: 8.25 gives 16, 8.3 gives 17,
    // and any size gives at least 1.
    return std::max(1, int(std::ceil(pointSize * 2 - 0.5)));
}
