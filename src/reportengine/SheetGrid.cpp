#include "SheetGrid.h"

#include "ReportSection.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace {

constexpr int ColumnTolerance = 120; // twips: texts that start this close share a column
constexpr int RowTolerance = 60;     // twips: texts whose tops are this close share a row
constexpr int MinColumnWidth = 300;  // twips

// Room a value needs beyond its printed width: the sheet's margins in a cell, and a
// tenth more for type hinted to the screen's pixels at small sizes.
constexpr int CellPadding = 10 * SheetGrid::TwipsPerPixel;
constexpr double HintingAllowance = 1.1;
constexpr int RowPadding = 2 * SheetGrid::TwipsPerPixel;

// Spreadsheet day 0 as a Julian day (1899-12-30). Serials count true days only from
// 1900-03-01 on (spreadsheets hold 1900 a leap year); earlier dates stay texts.
constexpr double SerialDayZero = 2415019;
constexpr double FirstSerialDay = 2415080;

struct Item
{
    int top;
    int left;
    const ReportPrimitive* prim;
};

struct Built
{
    SheetCell cell;
    int font;    // the document's font index of the text
    qreal width; // the printed text's, twips
};

int neededWidth(qreal textWidth)
{
    return int(std::ceil(textWidth * HintingAllowance)) + CellPadding;
}

// Widens the columns so that every value shows whole. A number or date shows "###" when
// its column is too narrow: its column takes its width. A text runs on into empty cells
// (right of a left-aligned text, left of a right-aligned one, both ways when centred) and
// is cut at the next filled one: its column widens by what it lacks, up to the page's
// width. Cells are by row, then column.
void fitColumns(const std::vector<Built>& cells, std::vector<int>& widths, int pageWidth)
{
    for (const Built& b : cells)
        if (b.cell.isNumber)
            widths[size_t(b.cell.column)] =
                std::max(widths[size_t(b.cell.column)], neededWidth(b.width));
    auto span = [&widths](int from, int to) { // columns from..to-1
        qint64 sum = 0;
        for (int c = std::max(0, from); c < to; ++c)
            sum += widths[size_t(c)];
        return sum;
    };
    constexpr qint64 Unbounded = std::numeric_limits<int>::max();
    for (size_t i = 0; i < cells.size(); ++i) {
        const SheetCell& c = cells[i].cell;
        if (c.isNumber)
            continue;
        const bool hasPrevious = i > 0 && cells[i - 1].cell.row == c.row;
        const bool hasNext = i + 1 < cells.size() && cells[i + 1].cell.row == c.row;
        const qint64 freeLeft = span(hasPrevious ? cells[i - 1].cell.column + 1 : 0, c.column);
        const qint64 freeRight = hasNext ? span(c.column + 1, cells[i + 1].cell.column) : Unbounded;
        qint64 room = widths[size_t(c.column)];
        switch (c.align) {
        case HAlign::Left:
        case HAlign::Justify:
            room += freeRight;
            break;
        case HAlign::Right:
            room += freeLeft;
            break;
        case HAlign::Center:
            room += 2 * std::min(freeLeft, freeRight);
            break;
        }
        const int need = std::min(neededWidth(cells[i].width), pageWidth);
        if (room < need)
            widths[size_t(c.column)] += int(need - room);
    }
}

// The texts of a page that take a cell: the page header's on the first page, the page
// footer's on each page or on the last (it prints at the page's foot, so after the page's
// rows), every other text.
std::vector<Item> cellTexts(const ReportDocument& doc, const ReportPage& page, int pageIndex)
{
    const bool header = pageIndex == 0;
    const bool footer =
        doc.sheetPageFooters == SheetPageFooters::EachPage || pageIndex == doc.pageCount() - 1;
    std::vector<Item> items;
    for (const ReportPrimitive& prim : page.primitives) {
        if (prim.type != ReportPrimitive::Type::Text || prim.text.isEmpty())
            continue;
        if ((prim.section == quint8(ReportSection::Kind::PageHeader) && !header) ||
            (prim.section == quint8(ReportSection::Kind::PageFooter) && !footer))
            continue;
        items.push_back({prim.rect.top(), prim.rect.left(), &prim});
    }
    return items;
}

} // namespace

// Two passes over the pages, one page read at a time: the columns from every text's
// place, then the cells; then the widths the cells need.
SheetGrid SheetGrid::build(const ReportDocument& doc)
{
    SheetGrid grid;
    std::set<int> leftEdges;
    int maxRight = 0;
    for (int p = 0; p < doc.pageCount(); ++p) {
        const ReportPage page = doc.pages[size_t(p)];
        for (const Item& i : cellTexts(doc, page, p)) {
            leftEdges.insert(i.left);
            maxRight = std::max(maxRight, i.left + i.prim->rect.width());
        }
    }
    if (leftEdges.empty())
        return grid;

    // Columns: clusters of left edges, as wide as the page has room between them.
    const std::vector<int> lefts(leftEdges.begin(), leftEdges.end());
    std::vector<int> starts;
    for (int x : lefts)
        if (starts.empty() || x - starts.back() > ColumnTolerance)
            starts.push_back(x);
    auto columnOf = [&starts](int x) {
        auto it = std::upper_bound(starts.begin(), starts.end(), x);
        return int(it - starts.begin()) - 1;
    };
    grid.columnWidths.resize(starts.size());
    for (size_t c = 0; c < starts.size(); ++c) {
        const int next = c + 1 < starts.size() ? starts[c + 1] : maxRight;
        grid.columnWidths[c] = std::max(MinColumnWidth, next - starts[c]);
    }

    // Rows: the texts of one page by their top edge.
    ReportFontMetrics metrics(doc);
    std::vector<Built> built;
    int row = -1;
    for (int pageIndex = 0; pageIndex < doc.pageCount(); ++pageIndex) {
        const ReportPage page = doc.pages[size_t(pageIndex)];
        std::vector<Item> items = cellTexts(doc, page, pageIndex);
        std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            return a.top != b.top ? a.top < b.top : a.left < b.left;
        });
        int rowTop = 0;
        for (size_t k = 0; k < items.size(); ++k) {
            const Item& i = items[k];
            if (k == 0 || i.top - rowTop > RowTolerance) {
                ++row;
                rowTop = i.top;
            }
            const ReportPrimitive& p = *i.prim;
            SheetCell cell;
            cell.row = row;
            cell.column = std::max(0, columnOf(i.left));
            cell.text = p.text;
            if (p.valueKind == ReportPrimitive::ValueKind::Number) {
                cell.isNumber = true;
                cell.number = p.number;
                cell.numberFormat = p.numberFormat;
            } else if (p.valueKind == ReportPrimitive::ValueKind::Date &&
                       p.number >= FirstSerialDay) {
                cell.isNumber = true;
                cell.number = p.number - SerialDayZero;
                cell.numberFormat = p.numberFormat;
            }
            cell.font = doc.font(p.font);
            const int h = p.flags & Qt::AlignHorizontal_Mask;
            cell.align = (h & Qt::AlignRight)     ? HAlign::Right
                         : (h & Qt::AlignHCenter) ? HAlign::Center
                                                  : HAlign::Left;
            built.push_back({std::move(cell), p.font, metrics.textWidth(p.text, p.font)});
            if (size_t(row) >= grid.rowHeights.size())
                grid.rowHeights.resize(size_t(row) + 1);
            grid.rowHeights[size_t(row)] = std::max(
                grid.rowHeights[size_t(row)],
                int(std::ceil(metrics.of(p.font).height() * HintingAllowance)) + RowPadding);
        }
    }
    grid.rowCount = row + 1;

    // One cell per place: texts that meet in one cell are joined.
    std::stable_sort(built.begin(), built.end(), [](const Built& a, const Built& b) {
        return a.cell.row != b.cell.row ? a.cell.row < b.cell.row : a.cell.column < b.cell.column;
    });
    std::vector<Built> merged;
    merged.reserve(built.size());
    for (Built& b : built) {
        if (!merged.empty() && merged.back().cell.row == b.cell.row &&
            merged.back().cell.column == b.cell.column) {
            Built& m = merged.back();
            m.cell.text += u' ' + b.cell.text;
            m.cell.isNumber = false;
            m.width += metrics.textWidth(QStringLiteral(" "), m.font) + b.width;
            continue;
        }
        merged.push_back(std::move(b));
    }

    const int pageWidth =
        doc.pageSize.width() - doc.pageSetup.leftMargin - doc.pageSetup.rightMargin;
    fitColumns(merged, grid.columnWidths, std::max(MinColumnWidth, pageWidth));
    grid.cells.reserve(merged.size());
    for (Built& b : merged)
        grid.cells.push_back(std::move(b.cell));
    return grid;
}
