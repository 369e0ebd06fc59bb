#pragma once

#include "ReportPage.h"

#include <QString>

#include <vector>

// The report as a grid for spreadsheets: each printed line a row, each text a cell in
// the column of its place (places within a small distance share a column), numbers kept
// as numbers with their number format.
struct SheetCell
{
    int row = 0;
    int column = 0;
    bool isNumber = false;
    double number = 0.0;
    QString text;
    QString numberFormat; // Excel code for numbers ("#,##0.00"); empty for General
    bool bold = false;
    bool italic = false;
    HAlign align = HAlign::Left;
};

class SheetGrid
{
public:
    // pageSectionsOnce: the page header of the first page only, and no page footers.
    static SheetGrid build(const ReportDocument& document, bool pageSectionsOnce);

    std::vector<SheetCell> cells;  // by row, then column
    std::vector<int> columnWidths; // twips
    int rowCount = 0;
    int columnCount() const { return int(columnWidths.size()); }
};
