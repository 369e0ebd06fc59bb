#pragma once

#include <QString>

#include <memory>

class PrintLayout;
class ReportInstance;

// Applying a print layout to an instance of the two document definitions,
// crpInvoiceBrief (invoice, purchase order, delivery note) and
// crpQuotationProductDetails. Each report object the layout governs takes
// the position, size, font, colour, alignment, border, visibility and (for
// labels and header texts) the text of the layout object of the same name,
// and the four bands (secReportHeader, secReportDetails, secReportSummary,
// secReportFooter) take the layout's heights. Field objects also take the
// layout's number symbols and, where the layout object shows it, its
// currency symbol.
//
// A report object whose layout object is missing keeps what it had, so a
// layout written before an object existed still prints it as the definition
// places it; a layout without any object leaves the whole report as it was.
// A value the engine cannot take (an alignment outside 1..4, a font without
// a face) leaves that one setting as it was.

// Order of use: set the layout's CurrencySymbol, DecimalSymbol and
// ThousandSymbol; apply; then set the header texts that show document values
// (the apply gives every text object the layout's text); then
// SetDocumentPrintLayout before the report runs.
void ApplyInvoiceLayoutToReport(const PrintLayout& layout, ReportInstance& report);
void ApplyQuotationLayoutToReport(const PrintLayout& layout, ReportInstance& report);

// The layout the report header reads while the report runs: on every format of
// secReportHeader the logo picCompanyLogo is loaded from the layout's picture
// path and placed at its position and size (PlaceCompanyLogo), then shown or
// hidden as the layout says. The report keeps the layout until another is set.
void SetDocumentPrintLayout(ReportInstance& report, std::shared_ptr<const PrintLayout> layout);

// Loads the picture at path into the report's picCompanyLogo and places it.
// A file, folder or drive that is not there prints the program's
// image/imgLayoutImageNotFound.gif instead; a file that holds no picture keeps
// the picture the logo had; an empty path prints nothing.
void PlaceCompanyLogo(ReportInstance& report, int left, int top, int width, int height,
                      const QString& path);
