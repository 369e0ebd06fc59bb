#pragma once

#include "ReportError.h"
#include "ReportPage.h"

class QIODevice;

// A real Excel 97 workbook (BIFF8 in a compound file, our writer): each printed line a
// row, each text a cell, numbers as numbers with their number format, bold texts bold.
class XlsExporter
{
public:
    static ReportError write(const ReportDocument& document, QIODevice& device);
};
