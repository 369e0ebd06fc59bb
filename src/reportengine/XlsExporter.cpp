/*
 * Exports a report document as an Excel 97 workbook. It lays the document out as a SheetGrid and
 * rejects grids beyond the BIFF8 limits. It then hands the page setup, column widths, taller rows,
 * fonts, cell formats and cells to XlsBiffWriter in turn, and copies the finished compound file to
 * the device. Fonts and formats are asked of the writer cell by cell, and the indices it returns
 * tie each cell to its XF.
 */
#include "XlsExporter.h"

#include "SheetGrid.h"
#include "XlsBiffWriter.h"

#include <QIODevice>

#include <cmath>

ReportError XlsExporter::write(const ReportDocument& document, QIODevice& device)
{
    // The limits are checked before any writer is made, so a grid of 65537 lines returns the error
    // and nothing reaches the device.
    const SheetGrid grid = SheetGrid::build(document);
    if (grid.rowCount > XlsBiffWriter::MaxRows || grid.columnCount() > XlsBiffWriter::MaxColumns)
        return ReportError(
            ReportError::Export,
            QStringLiteral(
                "the report has %1 lines and %2 columns; an Excel 97 workbook holds at most "
                "65536 lines and 256 columns (export to .xlsx instead)")
                .arg(grid.rowCount)
                .arg(grid.columnCount()));
    XlsBiffWriter writer;
    writer.setSheetName(document.name);
    writer.setPageSetup(document.pageSetup);
    // Grid widths are twips; the writer wants 1/256 of a digit's width, so twips × 256 /
    // digitTwips is rounded up. A column exactly ten digits wide gives 2560.
    constexpr int digitTwips = SheetGrid::DigitPixels * SheetGrid::TwipsPerPixel;
    for (int c = 0; c < grid.columnCount(); ++c)
        writer.setColumnWidth(c, int(std::ceil(grid.columnWidths[size_t(c)] * 256.0 / digitTwips)));
    // The report's own font first, so that every workbook holds one beyond the four
    // defaults, cells or none.
    const ReportFont base = document.fonts.empty() ? ReportFont() : document.fonts[0];
    writer.addFont(base.family, base.pointSize, base.bold, base.italic);
    // Only rows taller than the default 255 twips get their own height; the rest stay without a
    // ROW height.
    for (int r = 0; r < int(grid.rowHeights.size()); ++r)
        if (grid.rowHeights[size_t(r)] > XlsBiffWriter::DefaultRowHeight)
            writer.setRowHeight(r, grid.rowHeights[size_t(r)]);
    for (const SheetCell& c : grid.cells) {
        const int font =
            writer.addFont(c.font.family, c.font.pointSize, c.font.bold, c.font.italic);
        // Aligned as printed: a left-aligned number or date stays on the left.
        const auto align = c.align == HAlign::Right    ? XlsBiffWriter::Align::Right
                           : c.align == HAlign::Center ? XlsBiffWriter::Align::Center
                           : c.align == HAlign::Left   ? XlsBiffWriter::Align::Left
                                                       : XlsBiffWriter::Align::General;
        // Text cells always get the General format (empty code), whatever numberFormat holds.
        const int xf = writer.cellFormat(font, c.isNumber ? c.numberFormat : QString(), align);
        if (c.isNumber)
            writer.writeNumber(c.row, c.column, c.number, xf);
        else
            writer.writeString(c.row, c.column, c.text, xf);
    }
    const QByteArray bytes = writer.toFile();
    // A short write reports the device's error; a default ReportError is returned only after every
    // byte went out.
    if (device.write(bytes) != bytes.size())
        return ReportError::incompleteWrite(device.errorString());
    return {};
}
