#include "SheetGrid.h"

#include "ReportSection.h"

#include <algorithm>
#include <set>

namespace {

constexpr int ColumnTolerance = 120; // twips: texts that start this close share a column
constexpr int RowTolerance = 60;     // twips: texts whose tops are this close share a row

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

// The texts of a page that take a cell.
std::vector<Item> cellTexts(const ReportPage& page, int pageIndex, bool pageSectionsOnce)
{
    std::vector<Item> items;
    for (const ReportPrimitive& prim : page.primitives) {
        if (prim.type != ReportPrimitive::Type::Text || prim.text.isEmpty())
            continue;
        if (pageSectionsOnce) {
            if (prim.section == quint8(ReportSection::Kind::PageFooter))
                continue;
            if (prim.section == quint8(ReportSection::Kind::PageHeader) && pageIndex > 0)
                continue;
        }
        items.push_back({prim.rect.top(), prim.rect.left(), &prim});
    }
    return items;
}

} // namespace

// Two passes over the pages, one page read at a time: the columns from every text's
// place, then the cells.
SheetGrid SheetGrid::build(const ReportDocument& doc, bool pageSectionsOnce)
{
    SheetGrid grid;
    std::set<int> leftEdges;
    int maxRight = 0;
    for (int p = 0; p < doc.pageCount(); ++p) {
        const ReportPage page = doc.pages[size_t(p)];
        for (const Item& i : cellTexts(page, p, pageSectionsOnce)) {
            leftEdges.insert(i.left);
            maxRight = std::max(maxRight, i.left + i.prim->rect.width());
        }
    }
    if (leftEdges.empty())
        return grid;

    // Columns: clusters of left edges.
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
        grid.columnWidths[c] = std::max(300, next - starts[c]);
    }

    // Rows: the texts of one page by their top edge.
    int row = -1;
    for (int pageIndex = 0; pageIndex < doc.pageCount(); ++pageIndex) {
        const ReportPage page = doc.pages[size_t(pageIndex)];
        std::vector<Item> items = cellTexts(page, pageIndex, pageSectionsOnce);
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
                cell.numberFormat = SheetGrid::dateFormat();
            }
            const ReportFont& font = doc.font(p.font);
            cell.bold = font.bold;
            cell.italic = font.italic;
            const int h = p.flags & Qt::AlignHorizontal_Mask;
            cell.align = (h & Qt::AlignRight)     ? HAlign::Right
                         : (h & Qt::AlignHCenter) ? HAlign::Center
                                                  : HAlign::Left;
            grid.cells.push_back(std::move(cell));
        }
    }
    grid.rowCount = row + 1;

    // One cell per place: texts that meet in one cell are joined.
    std::stable_sort(grid.cells.begin(), grid.cells.end(),
                     [](const SheetCell& a, const SheetCell& b) {
                         return a.row != b.row ? a.row < b.row : a.column < b.column;
                     });
    std::vector<SheetCell> merged;
    merged.reserve(grid.cells.size());
    for (SheetCell& c : grid.cells) {
        if (!merged.empty() && merged.back().row == c.row && merged.back().column == c.column) {
            SheetCell& m = merged.back();
            m.text += u' ' + c.text;
            m.isNumber = false;
            continue;
        }
        merged.push_back(std::move(c));
    }
    grid.cells = std::move(merged);
    return grid;
}
