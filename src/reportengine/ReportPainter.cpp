/*
 * Draws a report document onto a QPainter and drives three outputs: the system printer, a PDF
 * written to a device, and an image of one page. paintPage is the one drawing path. It walks a
 * page's primitives in order, in twips, and each caller first scales the painter from twips to its
 * device. printedPages turns the printer's range, page order and copy settings into a list of page
 * indexes, which print() then paints sheet by sheet. Both print() and writePdf report progress
 * after each sheet, and stop at the first failure with a ReportError.
 */
#include "ReportPainter.h"

#include "ReportProgress.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <numeric>
#include <optional>

namespace {

// Any paper size other than Letter, Legal, A3 and A5 is printed as A4.
QPageSize pageSizeOf(const ReportDocument& document)
{
    switch (document.pageSetup.paperSize) {
    case ReportPageSetup::Letter:
        return QPageSize(QPageSize::Letter);
    case ReportPageSetup::Legal:
        return QPageSize(QPageSize::Legal);
    case ReportPageSetup::A3:
        return QPageSize(QPageSize::A3);
    case ReportPageSetup::A5:
        return QPageSize(QPageSize::A5);
    default:
        return QPageSize(QPageSize::A4);
    }
}

// The picture in grey, its transparency kept.
QImage greyed(const QImage& image)
{
    // Converting to ARGB32 gives straight colour values, so qGray reads each pixel's own colour.
    // The alpha is carried over unchanged.
    QImage grey = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x)
            line[x] = qRgba(qGray(line[x]), qGray(line[x]), qGray(line[x]), qAlpha(line[x]));
    }
    return grey;
}

} // namespace

QPageLayout ReportPainter::pageLayout(const ReportDocument& document)
{
    // Zero margins, so the report's twip coordinates start at the sheet's corner.
    return QPageLayout(pageSizeOf(document),
                       document.pageSetup.orientation == ReportPageSetup::Landscape
                           ? QPageLayout::Landscape
                           : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

void ReportPainter::paintPage(QPainter& painter, const ReportDocument& document, int pageIndex,
                              bool grayscale)
{
    if (pageIndex < 0 || pageIndex >= document.pageCount())
        return;
    // Reading a page gives a decoded copy, which this reference keeps alive for the whole
    // function.
    const ReportPage& page = document.pages[size_t(pageIndex)];
    painter.save();
    // Fonts and their line heights are built only when a text first uses that font index, then
    // reused for the rest of the page.
    std::vector<std::optional<QFont>> fonts(document.fonts.size());
    std::vector<double> lineHeights(document.fonts.size(), -1.0);
    int currentFont = -1;
    QRgb currentColor = 0;
    bool penSet = false;

    // In grey, each colour by its brightness as Qt's PDF engine greys it.
    auto colour = [grayscale](QRgb rgba) {
        const int grey = qGray(rgba);
        return grayscale ? QColor(grey, grey, grey, qAlpha(rgba)) : QColor::fromRgba(rgba);
    };
    // Setting a line pen replaces the text pen, so penSet is cleared and the next text sets its
    // colour again.
    auto usePen = [&](QRgb color, int width) {
        QPen pen(colour(color));
        pen.setWidthF(std::max(1, width));
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        penSet = false;
    };

    for (const ReportPrimitive& p : page.primitives) {
        switch (p.type) {
        case ReportPrimitive::Type::Text: {
            if (qAlpha(p.fillColor) != 0)
                painter.fillRect(p.rect, colour(p.fillColor));
            if (!p.text.isEmpty()) {
                // An index outside the document's fonts uses the nearest font, as
                // ReportDocument::font does.
                const size_t f = size_t(std::clamp(p.font, 0, int(document.fonts.size()) - 1));
                if (!fonts[f]) {
                    fonts[f] = document.qfont(int(f));
                    lineHeights[f] = QFontMetricsF(*fonts[f]).height();
                }
                if (currentFont != int(f)) {
                    painter.setFont(*fonts[f]);
                    currentFont = int(f);
                }
                // The pen is set only when the colour changes, or after a line or box has replaced
                // it.
                if (!penSet || currentColor != p.color) {
                    painter.setPen(colour(p.color));
                    currentColor = p.color;
                    penSet = true;
                }
                // A box lower than one line still shows the line whole (no clipped descenders).
                QRectF r(p.rect);
                // For example, a text 150 high in a font whose line height is 276 is drawn in a
                // box 276 high.
                if (r.height() < lineHeights[f])
                    r.setHeight(lineHeights[f]);
                painter.drawText(r, p.flags, p.text);
            }
            // The frame is drawn after the text and in the text colour. Bits 1, 2, 4 and 8 select
            // the left, top, right and bottom edges.
            if (p.borders) {
                usePen(p.color, p.lineWidth);
                const QRect& r = p.rect;
                const int x2 = r.x() + r.width(), y2 = r.y() + r.height();
                if (p.borders & 1)
                    painter.drawLine(r.x(), r.y(), r.x(), y2);
                if (p.borders & 2)
                    painter.drawLine(r.x(), r.y(), x2, r.y());
                if (p.borders & 4)
                    painter.drawLine(x2, r.y(), x2, y2);
                if (p.borders & 8)
                    painter.drawLine(r.x(), y2, x2, y2);
            }
            break;
        }
        case ReportPrimitive::Type::Line:
            usePen(p.color, p.lineWidth);
            painter.drawLine(p.line);
            break;
        case ReportPrimitive::Type::Box:
            // A box with no width or a fully transparent colour gets no outline, so only its fill
            // shows.
            if (p.lineWidth > 0 && qAlpha(p.color) != 0)
                usePen(p.color, p.lineWidth);
            else {
                painter.setPen(Qt::NoPen);
                penSet = false;
            }
            painter.setBrush(qAlpha(p.fillColor) != 0 ? QBrush(colour(p.fillColor))
                                                      : QBrush(Qt::NoBrush));
            painter.drawRect(p.rect);
            // The brush is cleared again so no later shape picks up this box's fill.
            painter.setBrush(Qt::NoBrush);
            break;
        case ReportPrimitive::Type::Image:
            // The grey copy is made again for every image primitive drawn.
            painter.drawImage(QRectF(p.rect), grayscale ? greyed(p.image) : p.image);
            break;
        }
    }
    painter.restore();
}

ReportError ReportPainter::printedPages(const ReportDocument& document, const QPrinter& printer,
                                        std::vector<int>* pages)
{
    // A fromPage of 0 means no range was chosen, so every page is sent. For 10 pages and a range
    // of 3 to 20, the pages sent are 3 to 10, which are indexes 2 to 9.
    int from = 1, to = document.pageCount();
    if (printer.fromPage() > 0) {
        from = std::max(1, printer.fromPage());
        to = printer.toPage() > 0 ? std::min(to, printer.toPage()) : to;
    }
    // A range past the last page would send a blank sheet and report it printed.
    if (from > to)
        return ReportError(ReportError::Print,
                           document.pageCount() == 0
                               ? QStringLiteral("the report has no pages to print")
                               : QStringLiteral("the report has no page %1: its last page is %2")
                                     .arg(from)
                                     .arg(document.pageCount()));
    std::vector<int> range;
    for (int page = from; page <= to; ++page)
        range.push_back(page - 1);
    // The order is reversed before copies are added, so each collated copy also runs backwards.
    if (printer.pageOrder() == QPrinter::LastPageFirst)
        std::reverse(range.begin(), range.end());
    // A printer that makes its copies itself is sent one.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    pages->clear();
    // Say the range is indexes 0, 1 and 2 with two copies. Collated, this gives 0,1,2,0,1,2.
    // Uncollated, it gives 0,0,1,1,2,2.
    if (printer.collateCopies()) {
        for (int copy = 0; copy < copies; ++copy)
            pages->insert(pages->end(), range.begin(), range.end());
    } else {
        for (const int page : range)
            pages->insert(pages->end(), size_t(copies), page);
    }
    return {};
}

ReportError ReportPainter::print(const ReportDocument& document, QPrinter* printer)
{
    if (!printer)
        return ReportError(ReportError::Print, QStringLiteral("no printer"));
    std::vector<int> pages;
    if (ReportError error = printedPages(document, *printer, &pages))
        return error;
    // Output to a file is always refused here, with or without a file name. Only a system printer
    // goes through print().
    if (printer->outputFormat() == QPrinter::PdfFormat) {
        // Without a printer of the system's print service Qt falls back to a PDF file,
        // which fails to start when no file was chosen.
        if (printer->outputFileName().isEmpty())
            return ReportError(ReportError::Print,
                               QStringLiteral("no printer is set up on this computer"));
        // Qt's PDF engine would open the file by its name and cut it short in place (a file
        // of several names changes under all of them), and pass over the writes that fail.
        return ReportError(ReportError::Print,
                           QStringLiteral("a print to a file is written as an export is"));
    }
    printer->setFullPage(true);
    printer->setPageLayout(pageLayout(document));
    printer->setDocName(document.name);
    QPainter painter;
    if (!painter.begin(printer))
        return ReportError(ReportError::Print, QStringLiteral("the printer cannot be started"));
    painter.setRenderHint(QPainter::LosslessImageRendering);
    // The painter is scaled from twips to the printer's logical dots, separately for each axis.
    const double sx = printer->logicalDpiX() / double(TwipsPerInch);
    const double sy = printer->logicalDpiY() / double(TwipsPerInch);
    for (size_t sheet = 0; sheet < pages.size(); ++sheet) {
        // Ending the painter before returning closes the job on the sheets already sent.
        if (sheet > 0 && !printer->newPage()) {
            painter.end();
            return ReportError(ReportError::Print,
                               QStringLiteral("the printer refused a new page"));
        }
        // Saving and restoring around each sheet keeps the scale from growing from one sheet to
        // the next.
        painter.save();
        painter.scale(sx, sy);
        paintPage(painter, document, pages[sheet]);
        painter.restore();
        ReportProgress::advance(int(sheet) + 1, int(pages.size()));
    }
    if (!painter.end())
        return ReportError(ReportError::Print, QStringLiteral("printing failed"));
    return {};
}

ReportError ReportPainter::writePdf(const ReportDocument& document, QIODevice* device,
                                    const std::function<bool()>& deviceFailed)
{
    // Every page in order, in colour. A negative page count gives an empty list.
    std::vector<int> pages(size_t(std::max(0, document.pageCount())));
    std::iota(pages.begin(), pages.end(), 0);
    return writePdf(document, device, pages, false, deviceFailed);
}

ReportError ReportPainter::writePdf(const ReportDocument& document, QIODevice* device,
                                    const std::vector<int>& pages, bool grayscale,
                                    const std::function<bool()>& deviceFailed)
{
    QPdfWriter writer(device);
    // At this resolution, one device unit of the writer is one twip.
    writer.setResolution(TwipsPerInch);
    writer.setPageLayout(pageLayout(document));
    writer.setTitle(document.name);
    writer.setCreator(QStringLiteral("report engine"));
    QPainter painter;
    if (!painter.begin(&writer))
        return ReportError(ReportError::Export, QStringLiteral("the PDF writer cannot be started"));
    painter.setRenderHint(QPainter::LosslessImageRendering);
    // The sheet of the writer is the document's page; our unit already is the twip.
    const double sx = writer.width() / double(document.pageSize.width());
    const double sy = writer.height() / double(document.pageSize.height());
    // Scaling happens only when the writer's sheet differs from the document's page by more than
    // 0.2% on either axis.
    const bool scaled = std::abs(sx - 1.0) > 0.002 || std::abs(sy - 1.0) > 0.002;
    for (size_t sheet = 0; sheet < pages.size(); ++sheet) {
        if (sheet > 0 && !writer.newPage())
            return ReportError(ReportError::Export,
                               QStringLiteral("the PDF writer refused a new page"));
        if (scaled) {
            painter.save();
            painter.scale(sx, sy);
        }
        paintPage(painter, document, pages[sheet], grayscale);
        if (scaled)
            painter.restore();
        // The file is lost with its first refused write: painting on would only keep the
        // user waiting for the failure.
        if (deviceFailed && deviceFailed())
            return ReportError(ReportError::Export,
                               QStringLiteral("the PDF could not be written to its file"));
        ReportProgress::advance(int(sheet) + 1, int(pages.size()));
    }
    if (!painter.end())
        return ReportError(ReportError::Export, QStringLiteral("the PDF could not be finished"));
    return {};
}

QImage ReportPainter::renderPage(const ReportDocument& document, int pageIndex, double dpi)
{
    // Pixels per twip at the requested resolution. The image size is the page size times this
    // factor, cut down to whole pixels.
    const double scale = dpi / TwipsPerInch;
    QImage image(
        QSize(int(document.pageSize.width() * scale), int(document.pageSize.height() * scale)),
        QImage::Format_ARGB32_Premultiplied);
    // The sheet starts white, so areas with no fill show as paper rather than as transparent
    // pixels.
    image.fill(Qt::white);
    QPainter painter(&image);
    // Unlike the printer and PDF paths, this one smooths edges, text and scaled pictures, because
    // the result is a bitmap.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(scale, scale);
    paintPage(painter, document, pageIndex);
    painter.end();
    return image;
}
