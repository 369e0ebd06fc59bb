#include "XlsExporter.h"

#include "SheetGrid.h"
#include "XlsBiffWriter.h"

#include <QIODevice>

ReportError XlsExporter::write(const ReportDocument& document, QIODevice& device)
{
    const SheetGrid grid = SheetGrid::build(document, true);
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
    for (int c = 0; c < grid.columnCount(); ++c)
        writer.setColumnWidth(c, int(grid.columnWidths[size_t(c)] * 256 / 105));
    const QString family =
        document.fonts.empty() ? QStringLiteral("Arial") : document.fonts[0].family;
    const int regular = writer.addFont(family, 10, false, false);
    const int bold = writer.addFont(family, 10, true, false);
    const int italic = writer.addFont(family, 10, false, true);
    const int boldItalic = writer.addFont(family, 10, true, true);
    for (const SheetCell& c : grid.cells) {
        const int font = c.bold ? (c.italic ? boldItalic : bold) : (c.italic ? italic : regular);
        const auto align = c.align == HAlign::Right    ? XlsBiffWriter::Align::Right
                           : c.align == HAlign::Center ? XlsBiffWriter::Align::Center
                                                       : XlsBiffWriter::Align::General;
        const int xf = writer.cellFormat(font, c.isNumber ? c.numberFormat : QString(), align);
        if (c.isNumber)
            writer.writeNumber(c.row, c.column, c.number, xf);
        else
            writer.writeString(c.row, c.column, c.text, xf);
    }
    const QByteArray bytes = writer.toFile();
    if (device.write(bytes) != bytes.size())
        return ReportError::incompleteWrite(QString(), device.errorString());
    return {};
}
