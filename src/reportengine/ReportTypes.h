#pragma once

// Small value types shared by the whole report engine. All positions and sizes
// are twips (1440 to the inch, 20 to the point).

#include <QFont>
#include <QSize>
#include <QString>

constexpr int TwipsPerInch = 1440;
constexpr int TwipsPerPoint = 20;

// Horizontal alignment codes, the engine's own: 1 left, 2 centred, 3 right, 4 justified.
enum class HAlign
{
    Left = 1,
    Center = 2,
    Right = 3,
    Justify = 4
};

enum class SortDirection
{
    Ascending,
    Descending,
    Original
};

// Parse "ascending"/"descending"/"original" (case-insensitive); anything else gives ascending.
SortDirection sortDirectionFromString(const QString& text);

// A font as a definition gives it: family and size in points.
struct ReportFont
{
    QString family = QStringLiteral("Arial");
    double pointSize = 10.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    // A QFont sized in twips: its pixel size is the point size times 20, so a painter
    // whose unit is the twip draws it at its size on every device.
    QFont toQFont() const;
    bool operator==(const ReportFont&) const = default;
};

// Page set-up with the codes that layouts and settings store: paper Letter 1, A4 9
// (also Legal 5, A3 8, A5 11); orientation portrait 1, landscape 2. Margins in twips.
struct ReportPageSetup
{
    enum Paper
    {
        Letter = 1,
        Legal = 5,
        A3 = 8,
        A4 = 9,
        A5 = 11
    };
    enum Orientation
    {
        Portrait = 1,
        Landscape = 2
    };

    int paperSize = A4;
    int orientation = Portrait;
    int leftMargin = 0;
    int topMargin = 0;
    int rightMargin = 0;
    int bottomMargin = 0;

    // The sheet in twips as it is printed (landscape swaps the sides).
    QSize pageSizeTwips() const;
    // The sheet in twips in portrait form for a paper code; unknown codes give A4.
    static QSize paperSizeTwips(int paperCode);
    // The paper code the pages are laid out on: unknown codes give A4.
    int printedPaper() const;
    bool operator==(const ReportPageSetup&) const = default;
};

// Export formats by their codes (PDF 31, Word 14, Excel 36, rich text 35). DOCX and XLSX
// have codes of our own: a file name ending in "docx" or "xlsx" gets Office Open XML.
enum class ExportFormat
{
    Pdf = 31,
    WordDoc = 14,
    ExcelXls = 36,
    RichText = 35,
    WordDocx = 1014,
    ExcelXlsx = 1036
};

// The export options an instance keeps (destination 1 = a disk file).
struct ReportExportOptions
{
    int destination = 1;
    QString diskFileName;
    ExportFormat format = ExportFormat::Pdf;
};

// Where a spreadsheet export puts the page footers. A sheet has no pages: it takes the page
// header of the first page only, since its labels repeated would stand among the rows.
enum class SheetPageFooters
{
    LastPage, // once, after the last row: the rows stay one block of data (listings, reports)
    EachPage  // after the last row of each page, as the pages show them (documents)
};
