/*
 * Forwards PDF export to ReportPainter::writePdf, passing the device's address and the failure
 * check.
 */
#include "PdfExporter.h"

#include "ReportPainter.h"

ReportError PdfExporter::write(const ReportDocument& document, QIODevice& device,
                               const std::function<bool()>& failed)
{
    return ReportPainter::writePdf(document, &device, failed);
}
