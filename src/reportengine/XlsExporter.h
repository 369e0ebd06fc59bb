#pragma once

#include "ReportError.h"
#include "ReportPage.h"

class QIODevice;

// A real Excel 97 workbook (BIFF8 in a compound file, our writer): each printed line a
// row, each text a cell in its font, numbers and dates as numbers with their format,
// columns wide enough for their values.
class XlsExporter
{
public:
    static ReportError write(const ReportDocument& document, QIODevice& device);
};
