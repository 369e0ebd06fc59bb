#pragma once

#include "ReportPage.h"

#include <QString>

#include <vector>

// The report as a grid for spreadsheets: each printed line a row, each text a cell in
// the column of its place (places within a small distance share a column), numbers kept
// as numbers with their number format, dates as date serials shown "yyyy/mm/dd".
struct SheetCell
{
    int row = 0;
    int column = 0;
    bool isNumber = false; // numbers and dates; the rest are texts
    double number = 0.0;   // a date's serial counts days from 1899-12-30
    QString text;
    QString numberFormat; // Excel code ("#,##0.00", "yyyy/mm/dd"); empty for General
    bool bold = false;
    bool italic = false;
    HAlign align = HAlign::Left;
};

class SheetGrid
{
public:
    // pageSectionsOnce: the page header of the first page only, and no page footers.
    static SheetGrid build(const ReportDocument& document, bool pageSectionsOnce);
    // The format of date cells: the dates as the program writes them.
    static QString dateFormat() { return QStringLiteral("yyyy/mm/dd"); }

    std::vector<SheetCell> cells;  // by row, then column
    std::vector<int> columnWidths; // twips
    int rowCount = 0;
    int columnCount() const { return int(columnWidths.size()); }
};
