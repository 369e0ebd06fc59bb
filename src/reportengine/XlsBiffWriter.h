#pragma once

#include "ReportTypes.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <map>
#include <vector>

// A small writer of Excel 97 (BIFF8) workbooks with one worksheet: workbook globals
// (code page, window, fonts, number formats, the 15 style XFs and our cell XFs, the
// Normal style, the sheet's BOUNDSHEET, the shared string table with CONTINUE records
// and EXTSST), then the worksheet (page set-up fitted to the page width, column widths,
// DIMENSIONS, the ROW records of rows of their own height and the cells, NUMBER and
// LABELSST, by blocks of 32 rows, WINDOW2). toFile() wraps the Workbook stream in
// an OLE2 compound file.
class XlsBiffWriter
{
public:
    enum class Align
    {
        General = 0,
        Left = 1,
        Center = 2,
        Right = 3
    };

    static constexpr int MaxRows = 65536;
    static constexpr int MaxColumns = 256;
    static constexpr int DefaultRowHeight = 255; // twips: a row of the default Arial 10

    XlsBiffWriter();

    void setSheetName(const QString& name);
    // A font; returns its index for cellFormat (never 4, which BIFF skips).
    int addFont(const QString& family, double pointSize, bool bold, bool italic);
    // A cell format (XF) of a font, an Excel number-format code ("" = General) and an
    // alignment; returns the XF index for the cells.
    int cellFormat(int font, const QString& numberFormat, Align align);
    // Width of a column in 1/256 of a character.
    void setColumnWidth(int column, int width256);
    // Height of a row in twips (rows without one keep the default).
    void setRowHeight(int row, int twips);
    // Paper, orientation and margins of the printed sheet; it prints one page wide.
    void setPageSetup(const ReportPageSetup& setup) { m_pageSetup = setup; }

    void writeNumber(int row, int column, double value, int xf);
    void writeString(int row, int column, const QString& text, int xf);

    // The Workbook stream.
    QByteArray workbookStream() const;
    // The .xls file.
    QByteArray toFile() const;

    // Record types used (for readers in tests).
    enum Record : quint16
    {
        BOF = 0x0809,
        EOF_ = 0x000A,
        CODEPAGE = 0x0042,
        WINDOW1 = 0x003D,
        DATEMODE = 0x0022,
        FONT = 0x0031,
        FORMAT = 0x041E,
        XF = 0x00E0,
        STYLE = 0x0293,
        BOUNDSHEET = 0x0085,
        SST = 0x00FC,
        CONTINUE = 0x003C,
        EXTSST = 0x00FF,
        WSBOOL = 0x0081,
        LEFTMARGIN = 0x0026,
        RIGHTMARGIN = 0x0027,
        TOPMARGIN = 0x0028,
        BOTTOMMARGIN = 0x0029,
        SETUP = 0x00A1,
        DIMENSIONS = 0x0200,
        COLINFO = 0x007D,
        DEFCOLWIDTH = 0x0055,
        ROW = 0x0208,
        NUMBER = 0x0203,
        LABELSST = 0x00FD,
        WINDOW2 = 0x023E
    };

private:
    struct Font
    {
        QString family;
        double pointSize;
        bool bold;
        bool italic;
    };
    struct Xf
    {
        int font;
        int format;
        Align align;
    };
    struct Cell
    {
        int row;
        int column;
        int xf;
        bool isNumber;
        double number;
        int sst;
    };

    QString m_sheetName = QStringLiteral("Sheet1");
    ReportPageSetup m_pageSetup;
    std::vector<Font> m_fonts;            // from index 5 on (0..3 are the defaults)
    QList<QPair<int, QString>> m_formats; // custom number formats (index >= 164)
    std::vector<Xf> m_xfs;                // cell XFs from index 16 on
    std::vector<QString> m_strings;       // the shared strings
    QHash<QString, int> m_stringIndex;
    std::vector<Cell> m_cells;
    QHash<int, int> m_widths;
    std::map<int, int> m_heights; // by row
};
