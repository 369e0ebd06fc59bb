#pragma once

#include "ReportPage.h"

#include <QString>

#include <vector>

// The report as a grid for spreadsheets: each printed line a row, each text a cell in
// the column of its place (places within a small distance share a column), in its font,
// numbers kept as numbers with their number format, dates as date serials shown in the
// field's date format.
struct SheetCell
{
    int row = 0;
    int column = 0;
    bool isNumber = false; // numbers and dates; the rest are texts
    double number = 0.0;   // a date's serial counts days from 1899-12-30
    QString text;          // as printed
    QString numberFormat;  // Excel code ("#,##0.00", "[$-409]mmm dd, yyyy"); empty for General
    ReportFont font;
    HAlign align = HAlign::Left;
};

class SheetGrid
{
public:
    // The page header of the first page only; the page footers where the document's
    // sheetPageFooters puts them.
    static SheetGrid build(const ReportDocument& document);

    // Column widths are in twips at the screen's 96 dpi (15 twips a pixel), cell padding
    // included; a sheet counts them in characters of its default font (Arial 10 in .xls,
    // Calibri 11 in .xlsx), whose digits are 7 pixels wide either way.
    static constexpr int TwipsPerPixel = 15;
    static constexpr int DigitPixels = 7;

    std::vector<SheetCell> cells;  // by row, then column
    std::vector<int> columnWidths; // twips
    std::vector<int> rowHeights;   // twips the tallest text of each row needs, padding included
    int rowCount = 0;
    int columnCount() const { return int(columnWidths.size()); }
};
