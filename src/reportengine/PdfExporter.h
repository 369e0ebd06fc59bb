#pragma once

#include "ReportError.h"
#include "ReportPage.h"

class QIODevice;

// PDF through QPdfWriter (1440 dpi, zero margins, lossless images): the very drawing of
// the preview and the printer.
class PdfExporter
{
public:
    static ReportError write(const ReportDocument& document, QIODevice& device);
};
