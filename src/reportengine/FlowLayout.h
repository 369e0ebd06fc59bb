#pragma once

#include "ReportPage.h"

#include <QImage>
#include <QLine>
#include <QRect>
#include <QString>

#include <vector>

// The pages of a report for word processors: the texts of one printed line become one
// paragraph with tab stops at their places; lines, boxes, text frames and pictures
// become shapes anchored to the page at their exact places. Positions stay in twips.
struct FlowItem
{
    int stop = 0;                // tab-stop position from the left page margin
    HAlign align = HAlign::Left; // kind of tab stop
    QString text;
    int font = 0;
    QRgb color = 0xff000000;

    // A text at the margin, left-aligned, needs no tab to reach its place.
    bool tabbed() const { return !(align == HAlign::Left && stop == 0); }
};

struct FlowLine
{
    int top = 0;    // on the sheet
    int height = 0; // exact line height
    std::vector<FlowItem> items;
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
    std::vector<FlowLine> lines;
    std::vector<FlowShape> shapes; // in drawing order
};

// One paragraph of the flow: a printed line, or the empty paragraph that holds the
// shapes of a page without texts.
struct FlowParagraph
{
    const FlowLine* line = nullptr; // none for an empty paragraph
    int spaceBefore = 0;            // from the paragraph before, or from the top margin
    int height = 20;                // exact
    bool pageBreakBefore = false;
    const std::vector<FlowShape>* shapes = nullptr; // the page's, on its first paragraph
};

class FlowLayout
{
public:
    static std::vector<FlowPage> build(const ReportDocument& document);
    // The paragraphs of the pages, one after the other; an empty first page has none.
    static std::vector<FlowParagraph> paragraphs(const std::vector<FlowPage>& pages, int topMargin);
};
