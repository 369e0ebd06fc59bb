#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

// Reads exported files back for tests, independently of the exporters: the table rows of
// rich text and Word documents, and the cells, column widths and row heights of either
// kind of workbook.

QByteArray readFile(const QString& path);
// The files of a zip archive by name.
QMap<QString, QByteArray> unzip(const QString& path);
// Texts of the elements of that name (e.g. w:t), and whether the XML is well-formed.
QStringList elementTexts(const QByteArray& xml, const QString& qualifiedName, bool* wellFormed);

// A cell of a word processor's table row as the file gives it: its edges from the left
// margin, its text, alignment ("left", "right", "center"; "" for an empty cell) and the
// text's size in half-points.
struct WordCell
{
    int left = 0;
    int right = 0;
    QString text;
    QString align;
    int halfPoints = 0;
};
using WordRow = QList<WordCell>;

// The table rows of an RTF file.
QList<WordRow> rtfRows(const QByteArray& rtf);
// The table rows of a Word document's body (word/document.xml), cells placed by the grid.
QList<WordRow> docxRows(const QByteArray& xml);
// The table rows of an exported file: a Word document (".docx") or rich text.
QList<WordRow> wordRows(const QString& path);
// The first row that holds a text.
WordRow rowWith(const QList<WordRow>& rows, const QString& text);
// The texts of a row in order, each with the edge it is aligned to: "Zone B @L5140" for a
// left-aligned text whose cell starts 5140 twips right of the margin, "8.75 @R7000" for a
// right-aligned one whose cell ends there.
QStringList places(const WordRow& row);
// The text sizes of a row, in half-points.
QList<int> sizes(const WordRow& row);

// A worksheet as either kind of file gives it: cells with their format code and font,
// column widths and row heights in twips (a column's stored width counts the default
// font's 7-pixel digits, 105 twips at 96 dpi; rows without a height of their own absent).
struct ReadCell
{
    bool isNumber = false;
    double number = 0;
    QString text;
    QString format;
    QString align; // "left", "center", "right"; "" for the sheet's own (general)
    double pointSize = 0;
    bool bold = false;
};

struct ReadSheet
{
    QMap<QPair<int, int>, ReadCell> cells;
    QMap<int, double> columnTwips;
    QMap<int, double> rowTwips;

    // The cells of a row left to right, numbers as their values.
    QStringList rowTexts(int row) const;
    // Rows up to the last that holds a cell.
    int rowCount() const;
    // The first row with a cell of that text; -1 when none.
    int rowWith(const QString& text) const;
};

bool readXls(const QString& path, ReadSheet* sheet);
bool readXlsx(const QString& path, ReadSheet* sheet);
// Either, by the name's ending.
bool readSheet(const QString& path, ReadSheet* sheet);
// Twips a value takes printed in a font, with the 5 pixels of margins a sheet's cell has.
double printedWidth(const QString& text, const QString& family, double pointSize, bool bold);
// The text a spreadsheet shows for a number in a format code of the kind the exports write:
// "General", or digits "0" or "#,##0" with any decimals ("#,##0.00"), a quoted text before
// them ("\"$ \"#,##0.00"), and sections for negatives and zero after ";".
QString shownInFormat(double value, const QString& code);
