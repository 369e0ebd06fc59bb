#pragma once

#include "ReportTypes.h"

#include <QImage>
#include <QLine>
#include <QRect>
#include <QRgb>
#include <QString>
#include <QStringList>

#include <vector>

// One positioned thing on a page, in twips from the top-left corner of the sheet.
struct ReportPrimitive
{
    enum class Type : quint8
    {
        Text,
        Line,
        Box,
        Image
    };
    enum class ValueKind : quint8
    {
        Text,
        Number,
        Date
    };

    Type type = Type::Text;
    ValueKind valueKind = ValueKind::Text; // what a text shows: numbers keep their value
    quint8 section = 0;                    // ReportSection::Kind of the band it came from
    quint8 borders = 0;                    // text frame: bit 0 left, 1 top, 2 right, 3 bottom
    int font = 0;                          // index into ReportDocument::fonts
    int flags = 0;                         // Qt::Alignment | Qt::TextWordWrap
    int lineWidth = 0;                     // lines, boxes and text frames
    int band = 0;                          // serial number of the printed band (one printed line)
    QRgb color = 0xff000000;               // text, line or frame colour
    QRgb fillColor = 0;                    // background; alpha 0 = none
    QRect rect;                            // text, box and image
    QLine line;                            // line
    double number = 0.0;                   // the value of a number; a date's Julian day
    QString text;
    QString objectName;
    QString numberFormat; // spreadsheet number-format code of a number ("#,##0.00")
    QImage image;
};

struct ReportPage
{
    std::vector<ReportPrimitive> primitives;

    // The texts of the page in drawing order.
    QStringList texts() const;
    // The texts of the objects of that name on the page.
    QStringList textsOf(const QString& objectName) const;
};

// The finished report: pages of primitives and the fonts they name.
struct ReportDocument
{
    QString name;
    ReportPageSetup pageSetup;
    QSize pageSize; // twips
    std::vector<ReportFont> fonts;
    std::vector<ReportPage> pages;

    int pageCount() const { return int(pages.size()); }
    // The font of a primitive as a QFont sized in twips.
    QFont qfont(int index) const;
    // The font of a primitive; an index outside the list gives the nearest, or the default.
    const ReportFont& font(int index) const;
    // Every text of every page, one page after the other.
    QStringList allTexts() const;
};
