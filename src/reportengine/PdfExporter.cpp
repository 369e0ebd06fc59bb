#include "PdfExporter.h"

#include "ReportPainter.h"

ReportError PdfExporter::write(const ReportDocument& document, QIODevice& device)
{
    return ReportPainter::writePdf(document, &device);
}
