#include "SheetGrid.h"

#include "ReportSection.h"

#include <algorithm>

namespace {

constexpr int ColumnTolerance = 120; // twips: texts that start this close share a column
constexpr int RowTolerance = 60;     // twips: texts whose tops are this close share a row

// Spreadsheet day 0 as a Julian day (1899-12-30). Serials count true days only from
// 1900-03-01 on (spreadsheets hold 1900 a leap year); earlier dates stay texts.
constexpr double SerialDayZero = 2415019;
constexpr double FirstSerialDay = 2415080;

struct Item
{
    int page;
    int top;
    int left;
    int right;
    const ReportPrimitive* prim;
};

} // namespace

SheetGrid SheetGrid::build(const ReportDocument& doc, bool pageSectionsOnce)
{
    SheetGrid grid;
    std::vector<Item> items;
    // The items point into the pages, read once and kept for the length of the build.
    std::vector<ReportPage> pages;
    pages.reserve(doc.pages.size());
    for (int p = 0; p < doc.pageCount(); ++p) {
        pages.push_back(doc.pages[size_t(p)]);
        for (const ReportPrimitive& prim : pages.back().primitives) {
            if (prim.type != ReportPrimitive::Type::Text || prim.text.isEmpty())
                continue;
            if (pageSectionsOnce) {
                if (prim.section == quint8(ReportSection::Kind::PageFooter))
                    continue;
                if (prim.section == quint8(ReportSection::Kind::PageHeader) && p > 0)
                    continue;
            }
            items.push_back({p, prim.rect.top(), prim.rect.left(),
                             prim.rect.left() + prim.rect.width(), &prim});
        }
    }
    if (items.empty())
        return grid;

    // Columns: clusters of left edges.
    std::vector<int> lefts;
    lefts.reserve(items.size());
    for (const Item& i : items)
        lefts.push_back(i.left);
    std::sort(lefts.begin(), lefts.end());
    lefts.erase(std::unique(lefts.begin(), lefts.end()), lefts.end());
    std::vector<int> starts;
    for (int x : lefts)
        if (starts.empty() || x - starts.back() > ColumnTolerance)
            starts.push_back(x);
    auto columnOf = [&starts](int x) {
        auto it = std::upper_bound(starts.begin(), starts.end(), x);
        return int(it - starts.begin()) - 1;
    };
    int maxRight = 0;
    for (const Item& i : items)
        maxRight = std::max(maxRight, i.right);
    grid.columnWidths.resize(starts.size());
    for (size_t c = 0; c < starts.size(); ++c) {
        const int next = c + 1 < starts.size() ? starts[c + 1] : maxRight;
        grid.columnWidths[c] = std::max(300, next - starts[c]);
    }

    // Rows: the texts of one page by their top edge.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.page != b.page)
            return a.page < b.page;
        if (a.top != b.top)
            return a.top < b.top;
        return a.left < b.left;
    });
    int row = -1;
    int rowTop = 0;
    int rowPage = -1;
    for (const Item& i : items) {
        if (i.page != rowPage || i.top - rowTop > RowTolerance) {
            ++row;
            rowTop = i.top;
            rowPage = i.page;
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
        } else if (p.valueKind == ReportPrimitive::ValueKind::Date && p.number >= FirstSerialDay) {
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
