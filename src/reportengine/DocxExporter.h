#pragma once

#include "ReportError.h"
#include "ReportPage.h"

#include <QByteArray>

class QIODevice;

// A real Word document (WordprocessingML, zipped with libzip): the report's page size,
// orientation and margins; each printed line a table row of exact height with its texts
// in cells at their places (FlowLayout); lines, boxes and text frames as shapes and
// pictures (PNG) anchored to the page at their places; a page break before each page
// after the first.
class DocxExporter
{
public:
    static ReportError write(const ReportDocument& document, QIODevice& device);
};
