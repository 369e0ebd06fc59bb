/*
 * Implements the report value helpers: parsing a sort direction from text, building a QFont sized
 * in twips from a ReportFont, and giving paper sizes in twips. Unknown paper codes fall back to
 * A4, and landscape swaps width and height.
 */
#include "ReportTypes.h"

#include "NameTable.h"

#include <cmath>

SortDirection sortDirectionFromString(const QString& text)
{
    static constexpr NamedValue<SortDirection> names[] = {{SortDirection::Descending, "descending"},
                                                          {SortDirection::Descending, "desc"},
                                                          {SortDirection::Original, "original"},
                                                          {SortDirection::Original, "none"}};
    // Empty or unrecognised text gives Ascending, and "desc" and "none" are accepted as short
    // forms. For example, " desc " trims to "desc" and gives Descending.
    return valueOfName<SortDirection>(names, text.trimmed()).value_or(SortDirection::Ascending);
}

QFont ReportFont::toQFont() const
{
    QFont font(family);
    // Point size times 20, rounded, becomes the pixel size: 10.5 pt gives 210. The max keeps sizes
    // below 0.025 pt at 1, since a pixel size of 0 would be rounded from them.
    font.setPixelSize(std::max(1, int(std::lround(pointSize * TwipsPerPoint))));
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    // Metrics must not depend on the device: twips are far above any hinting size.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    return font;
}

QSize ReportPageSetup::paperSizeTwips(int paperCode)
{
    switch (paperCode) {
    case Letter:
        return {12240, 15840}; // 8.5 x 11 in
    case Legal:
        return {12240, 20160}; // 8.5 x 14 in
    case A3:
        return {16838, 23811}; // 297 x 420 mm
    case A5:
        return {8391, 11906}; // 148 x 210 mm
    case A4:
    default:
        return {11906, 16838}; // 210 x 297 mm
    }
}

int ReportPageSetup::printedPaper() const
{
    switch (paperSize) {
    case Letter:
    case Legal:
    case A3:
    case A5:
        // Only the five known codes pass through; any other stored code is laid out as A4.
        return paperSize;
    default:
        return A4;
    }
}

QSize ReportPageSetup::pageSizeTwips() const
{
    const QSize portrait = paperSizeTwips(paperSize);
    // Landscape transposes the portrait size, so A4 becomes 16838 x 11906.
    return orientation == Landscape ? portrait.transposed() : portrait;
}
