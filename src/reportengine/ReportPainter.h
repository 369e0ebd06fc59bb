#pragma once

#include "ReportError.h"
#include "ReportPage.h"

#include <QPageLayout>

#include <functional>
#include <vector>

class QIODevice;
class QPainter;
class QPrinter;

// Renders laid-out pages. One drawing routine serves the preview, the printer and PDF:
// the painter's unit is the twip, and each target scales twips to its device. It paints on
// what it is given; where a file goes is its caller's (ReportExporter).
class ReportPainter
{
public:
    // Draws one page (0-based) with the painter's current transform taken as twips; in shades
    // of grey when `grayscale`.
    static void paintPage(QPainter& painter, const ReportDocument& document, int pageIndex,
                          bool grayscale = false);

    // The page layout of the document with zero margins (paper size and orientation).
    static QPageLayout pageLayout(const ReportDocument& document);

    // The pages (0-based) that a printer's settings ask for, in the order they go out: its
    // from/to page range (every page when it sets none), last page first when it asks so, and
    // its copies, collated or each page repeated, unless it makes them itself (a PDF file
    // does not). A range that starts past the last page is a Print error.
    static ReportError printedPages(const ReportDocument& document, const QPrinter& printer,
                                    std::vector<int>* pages);

    // Prints the pages the printer's settings ask for (printedPages) on a printer of the
    // system's print service; a Print error when there are none, and nothing is sent. A printer
    // that writes a PDF file is refused: Qt's engine would write the file in place, where a
    // print to a file goes whole or not at all (ReportExporter::printToFile).
    static ReportError print(const ReportDocument& document, QPrinter* printer);

    // Writes the document as PDF to an open device: QPdfWriter at 1440 dpi, zero margins,
    // lossless images; every page, or the pages listed (0-based, in that order, repeats
    // allowed), in grey when `grayscale`. Once `deviceFailed` says that the device refused a
    // write (a full disk), no further page is painted: an Export error.
    static ReportError writePdf(const ReportDocument& document, QIODevice* device,
                                const std::function<bool()>& deviceFailed = {});
    static ReportError writePdf(const ReportDocument& document, QIODevice* device,
                                const std::vector<int>& pages, bool grayscale,
                                const std::function<bool()>& deviceFailed = {});

    // A picture of one page at the given resolution (for thumbnails and checks).
    static QImage renderPage(const ReportDocument& document, int pageIndex, double dpi);
};
