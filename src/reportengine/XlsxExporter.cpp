/*
 * Exports a report as an .xlsx workbook through libxlsxwriter, which writes to a named file, not
 * to a device. The grid is size-checked, then a workbook with one worksheet is created in a
 * temporary folder. It receives page setup, column widths, taller rows and the cells, each cell
 * with an lxw_format shared by all cells of the same look. The closed file is read back and copied
 * to the device, and the temporary folder goes away when the function returns on any path.
 */
#include "XlsxExporter.h"

#include "SheetGrid.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QIODevice>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>

namespace {

QString sheetName(const QString& name)
{
    QString s = name;
    for (QChar c : QStringLiteral("[]:*?/\\"))
        s.remove(c);
    s = s.trimmed().left(31);
    return s.isEmpty() ? QStringLiteral("Report") : s;
}

} // namespace

ReportError XlsxExporter::write(const ReportDocument& document, QIODevice& device)
{
    const SheetGrid grid = SheetGrid::build(document);
    // 1048576 rows and 16384 columns are the largest .xlsx worksheet.
    if (grid.rowCount > 1048576 || grid.columnCount() > 16384)
        return ReportError(ReportError::Export,
                           QStringLiteral("the report is too large for an Excel worksheet"));

    QTemporaryDir temp;
    if (!temp.isValid())
        return ReportError(ReportError::Export,
                           QStringLiteral("no temporary folder for the workbook"),
                           temp.errorString());
    // The library takes char paths, so they are local 8-bit bytes; tmpdir stays alive to the end
    // of the function because options points into it.
    const QByteArray path = QDir(temp.path()).filePath(QStringLiteral("book.xlsx")).toLocal8Bit();
    const QByteArray tmpdir = temp.path().toLocal8Bit();
    lxw_workbook_options options{};
    options.constant_memory = LXW_FALSE;
    options.tmpdir = const_cast<char*>(tmpdir.constData());
    lxw_workbook* book = workbook_new_opt(path.constData(), &options);
    if (!book)
        return ReportError(ReportError::Export,
                           QStringLiteral("the workbook could not be created"));
    const QByteArray name = sheetName(document.name).toUtf8();
    lxw_worksheet* sheet = workbook_add_worksheet(book, name.constData());
    // The book is closed before returning so the library releases it.
    if (!sheet) {
        workbook_close(book);
        return ReportError(ReportError::Export, QStringLiteral("the worksheet could not be added"));
    }

    const ReportPageSetup& page = document.pageSetup;
    worksheet_set_paper(sheet, uint8_t(page.printedPaper()));
    if (page.orientation == ReportPageSetup::Landscape)
        worksheet_set_landscape(sheet);
    else
        worksheet_set_portrait(sheet);
    // Margins are twips, the library takes inches at 1440 twips each: 720 twips gives 0.5.
    worksheet_set_margins(sheet, page.leftMargin / 1440.0, page.rightMargin / 1440.0,
                          page.topMargin / 1440.0, page.bottomMargin / 1440.0);
    // One page wide and any number of pages tall, as the .xls export prints.
    worksheet_fit_to_pages(sheet, 1, 0);

    // One lxw_format per distinct key of number format (empty for text), font family, size, bold,
    // italic and alignment; the first .arg fills both %1 and %2. Two cells that differ only in
    // their value share a format.
    QHash<QString, lxw_format*> formats;
    auto formatFor = [&](const SheetCell& c) -> lxw_format* {
        const QString key = QStringLiteral("%1|%2|%3|%4|%5|%6")
                                .arg(c.isNumber ? c.numberFormat : QString(), c.font.family)
                                .arg(c.font.pointSize)
                                .arg(c.font.bold)
                                .arg(c.font.italic)
                                .arg(int(c.align));
        if (lxw_format* f = formats.value(key))
            return f;
        lxw_format* f = workbook_add_format(book);
        // An empty code leaves the format General.
        if (c.isNumber && !c.numberFormat.isEmpty())
            format_set_num_format(f, c.numberFormat.toUtf8().constData());
        format_set_font_name(f, c.font.family.toUtf8().constData());
        format_set_font_size(f, c.font.pointSize);
        if (c.font.bold)
            format_set_bold(f);
        if (c.font.italic)
            format_set_italic(f);
        // Aligned as printed: a left-aligned number or date stays on the left.
        if (c.align == HAlign::Right)
            format_set_align(f, LXW_ALIGN_RIGHT);
        else if (c.align == HAlign::Center)
            format_set_align(f, LXW_ALIGN_CENTER);
        else if (c.align == HAlign::Left)
            format_set_align(f, LXW_ALIGN_LEFT);
        formats.insert(key, f);
        return f;
    };

    // Widths in characters of the default font; the writer adds the cell's 5 pixels.
    for (int c = 0; c < grid.columnCount(); ++c) {
        // Twips become pixels, the 5 pixels of cell padding are removed and the rest is divided by
        // a digit's pixels, at least 1 character: a column 5 pixels plus ten digits wide gets 10.
        const double pixels = double(grid.columnWidths[size_t(c)]) / SheetGrid::TwipsPerPixel;
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c),
                             std::max(1.0, (pixels - 5) / SheetGrid::DigitPixels), nullptr);
    }
    // Rows of large type are made taller than the default 15 points.
    constexpr int defaultRowHeight = 300;
    // 300 twips is 15 points; a taller row gets its height in points, 360 twips giving 18.
    for (int r = 0; r < int(grid.rowHeights.size()); ++r)
        if (grid.rowHeights[size_t(r)] > defaultRowHeight)
            worksheet_set_row(sheet, lxw_row_t(r), grid.rowHeights[size_t(r)] / 20.0, nullptr);
    lxw_error err = LXW_NO_ERROR;
    // The first failed write stops the loop, but the book is still closed below; a write error is
    // reported in preference to the close error.
    for (const SheetCell& c : grid.cells) {
        if (c.isNumber)
            err = worksheet_write_number(sheet, lxw_row_t(c.row), lxw_col_t(c.column), c.number,
                                         formatFor(c));
        else
            err = worksheet_write_string(sheet, lxw_row_t(c.row), lxw_col_t(c.column),
                                         c.text.left(32767).toUtf8().constData(), formatFor(c));
        if (err != LXW_NO_ERROR)
            break;
    }
    const lxw_error closeErr = workbook_close(book);
    if (err != LXW_NO_ERROR || closeErr != LXW_NO_ERROR)
        return ReportError(ReportError::Export, QStringLiteral("the workbook could not be written"),
                           QString::fromUtf8(lxw_strerror(err != LXW_NO_ERROR ? err : closeErr)));
    // The file that workbook_close wrote is read whole and copied to the device.
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        return ReportError(ReportError::Export,
                           QStringLiteral("the workbook could not be read back"),
                           file.errorString());
    const QByteArray bytes = file.readAll();
    if (device.write(bytes) != bytes.size())
        return ReportError::incompleteWrite(device.errorString());
    return {};
}
