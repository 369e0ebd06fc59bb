#pragma once

#include "ReportPage.h"

#include <QImage>
#include <QLine>
#include <QRect>
#include <QString>

#include <vector>

// The pages of a report for word processors: the texts of one printed line become one
// table row whose cells sit at the texts' places, so that every text keeps its place and
// its order whatever widths the word processor measures; lines, boxes, text frames and
// pictures become shapes anchored to the page at their exact places. Positions stay in
// twips.
struct FlowItem
{
    int left = 0;  // the item's cell, from the left page margin: its box, widened into
    int right = 0; // the free room on the side its text runs to
    HAlign align = HAlign::Left;
    QString text;
    int font = 0;
    QRgb color = 0xff000000;
};

// A cell of a row: an item's, or an empty one between items.
struct FlowCell
{
    int left = 0;
    int right = 0;
    const FlowItem* item = nullptr;
};

struct FlowLine
{
    int top = 0;       // on the sheet
    int height = 0;    // of its tallest text
    int rowHeight = 0; // exact: down to the next line's row, or its own height on a page's last
    std::vector<FlowItem> items; // left to right, cells apart

    // The row's cells from the left margin to right: the items' and empty ones between.
    std::vector<FlowCell> cells(int right) const;
};

// A line, box or picture at its place on the sheet (twips from the sheet's corner).
struct FlowShape
{
    enum class Type
    {
        Line,
        Box,
        Image
    };
    Type type = Type::Line;
    QRect rect;              // box and picture
    QLine line;              // line
    int lineWidth = 0;       // 0: no outline
    QRgb color = 0xff000000; // outline
    QRgb fillColor = 0;      // alpha 0: not filled
    QImage image;
};

struct FlowPage
{
    int spaceBefore = 20; // exact height of the first paragraph, down to the first row
    int right = 0;        // where the page's rows end, from the left margin
    std::vector<FlowLine> lines;
    std::vector<FlowShape> shapes; // in drawing order, anchored to the first paragraph
};

class FlowLayout
{
public:
    static std::vector<FlowPage> build(const ReportDocument& document);
    // A font size as the word processors hold it, in half-points: the nearest, and the
    // smaller of two as near (8.25 points gives 16), so that no text outgrows its place.
    static int halfPoints(double pointSize);
};
