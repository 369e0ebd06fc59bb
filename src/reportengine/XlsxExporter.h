#pragma once

#include "ReportError.h"
#include "ReportPage.h"

class QIODevice;

// A real Excel workbook (Office Open XML) through libxlsxwriter: one worksheet, each
// printed line a row, each text a cell in its font; numbers and dates as numbers (values,
// no formulas) with the field's format; columns wide enough for their values.
class XlsxExporter
{
public:
    static ReportError write(const ReportDocument& document, QIODevice& device);
};
