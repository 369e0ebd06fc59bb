#pragma once

#include <QByteArray>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

// An independent reader of what XlsBiffWriter writes, for tests: the OLE2 compound file
// (header, FAT with DIFAT, directory, the Workbook stream's chain) and the BIFF8 records
// (globals with fonts, XFs and the SST across CONTINUE records, BOUNDSHEET, the sheet's
// page set-up, column widths, row heights and cells).
struct XlsCell
{
    bool isNumber = false;
    double number = 0.0;
    QString text;
    int xf = 0;
};

struct XlsFont
{
    QString name;
    double pointSize = 0;
    bool bold = false;
    bool italic = false;
};

struct XlsPageSetup
{
    bool hasSetup = false;
    int paperSize = 0;
    bool portrait = true;
    bool orientationValid = false; // fNoPls and fNoOrient clear
    int fitWidth = -1;
    int fitHeight = -1;
    bool fitToPage = false;                              // WSBOOL
    double left = -1, right = -1, top = -1, bottom = -1; // inches; -1 = no record
};

struct XlsWorkbook
{
    QString sheetName;
    QStringList strings;
    QStringList numberFormats;      // the FORMAT records' codes
    QMap<int, QString> formatCodes; // the FORMAT records by index
    QList<int> xfFormats;           // the format index of each XF
    QList<int> xfFonts;             // the font index of each XF
    QList<int> xfAligns;            // the horizontal alignment of each XF (0 general, 1 left, ...)
    QList<XlsFont> fonts;           // by index (BIFF has no font 4)
    XlsPageSetup pageSetup;
    int fontCount = 0;
    int xfCount = 0;
    int dimensionRows = 0;
    int dimensionColumns = 0;
    bool hasExtSst = false;
    QMap<QPair<int, int>, XlsCell> cells; // (row, column)
    QMap<int, int> columnWidths;          // COLINFO, 1/256 of a digit's width
    QMap<int, int> rowHeights;            // ROW records, twips

    QString text(int row, int column) const { return cells.value({row, column}).text; }
    // The number-format code a cell shows its value in ("General" for format 0).
    QString cellFormat(int row, int column) const;
    // The font a cell shows its value in.
    XlsFont cellFont(int row, int column) const;
    // Every cell's text (numbers as the writer gave no text: their value) row by row.
    QStringList rowTexts(int row) const;
    int rowCount() const;
};

class XlsReader
{
public:
    // The Workbook stream of a compound file.
    static QByteArray workbookStream(const QByteArray& file, QString* error);
    static bool read(const QByteArray& file, XlsWorkbook* book, QString* error);
};
