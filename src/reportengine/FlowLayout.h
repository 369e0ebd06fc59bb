#pragma once

#include "ReportPage.h"

#include <QImage>
#include <QString>

#include <vector>

// The pages of a report as lines of text for word processors: the texts of one printed
// line become one paragraph with tab stops at their places; horizontal lines become
// ruled paragraphs and pictures paragraphs of their own. Positions stay in twips.
struct FlowItem
{
    int stop = 0;            // tab-stop position from the left page margin
    HAlign align = HAlign::Left; // kind of tab stop
    QString text;
    int font = 0;
    QRgb color = 0xff000000;
};

struct FlowLine
{
    enum class Type { Text, Rule, Image };
    Type type = Type::Text;
    int top = 0;    // on the sheet
    int height = 0; // exact line height
    std::vector<FlowItem> items;
    int left = 0;  // rule or picture: from the left page margin
    int right = 0; // rule: from the right page margin
    int ruleWidth = 0;
    QRgb color = 0xff000000;
    QImage image;
    int imageWidth = 0;
};

struct FlowPage
{
    std::vector<FlowLine> lines;
};

class FlowLayout
{
public:
    static std::vector<FlowPage> build(const ReportDocument& document);
};
