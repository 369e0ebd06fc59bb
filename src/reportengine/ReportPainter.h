#pragma once

#include "ReportError.h"
#include "ReportPage.h"

#include <QPageLayout>

class QIODevice;
class QPainter;
class QPrinter;

// Renders laid-out pages. One drawing routine serves the preview, the printer and PDF:
// the painter's unit is the twip, and each target scales twips to its device.
class ReportPainter
{
public:
    // Draws one page (0-based) with the painter's current transform taken as twips.
    static void paintPage(QPainter& painter, const ReportDocument& document, int pageIndex);

    // The page layout of the document with zero margins (paper size and orientation).
    static QPageLayout pageLayout(const ReportDocument& document);

    // Prints every page, or the printer's from/to page range when one is set; a range that
    // starts past the last page is a Print error, and nothing is sent.
    static ReportError print(const ReportDocument& document, QPrinter* printer);

    // Writes the document as PDF to an open device: QPdfWriter at 1440 dpi, zero margins,
    // lossless images.
    static ReportError writePdf(const ReportDocument& document, QIODevice* device);

    // A picture of one page at the given resolution (for thumbnails and checks).
    static QImage renderPage(const ReportDocument& document, int pageIndex, double dpi);
};
