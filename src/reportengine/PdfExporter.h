#pragma once

#include "ReportError.h"
#include "ReportPage.h"

#include <functional>

class QIODevice;

// PDF through QPdfWriter (1440 dpi, zero margins, lossless images): the very drawing of
// the preview and the printer. Painting stops once `failed` says the device refused a write.
class PdfExporter
{
public:
    static ReportError write(const ReportDocument& document, QIODevice& device,
                             const std::function<bool()>& failed = {});
};
