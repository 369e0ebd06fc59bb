#pragma once

#include "ReportError.h"
#include "ReportPage.h"

class QIODevice;

// A real Excel workbook (Office Open XML) through libxlsxwriter: one worksheet, each
// printed line a row, each text a cell; numbers as numbers (values, no formulas) with
// the field's number format; bold texts bold; column widths from the report.
class XlsxExporter
{
public:
    static ReportError write(const ReportDocument& document, QIODevice& device);
};
