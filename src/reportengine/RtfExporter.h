#pragma once

#include "ReportError.h"
#include "ReportPage.h"

#include <QByteArray>

class QIODevice;

// Rich text that Word and LibreOffice open as a document (also written for ".doc"):
// the page size, orientation and margins of the report; each printed line a table row of
// exact height with its texts in cells at their places (FlowLayout); lines, boxes, text
// frames and pictures (PNG) as shapes anchored to the page at their places; a page break
// before each page after the first.
class RtfExporter
{
public:
    static ReportError write(const ReportDocument& document, QIODevice& device);
    static QByteArray toRtf(const ReportDocument& document);
    // Escapes text for RTF (\, {, }, and everything beyond ASCII as \uN?).
    static QByteArray escape(const QString& text);
};
