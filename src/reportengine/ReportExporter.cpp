/*
 * Chooses an export format from a file name, runs a report instance, and writes the laid-out
 * document to a file or device, or paints selected pages to a printer's PDF file. Every path to a
 * file goes through writeWhole. It opens a SafeFileWrite and hands its device, with a callback
 * that tells whether the disk has refused a write, to one format writer. It commits only when that
 * writer succeeded. Each writer's result passes through unlessAPageIsMissing, so a page lost from
 * the run's temporary file turns an otherwise clean write into a failure.
 */
#include "ReportExporter.h"

#include "DocxExporter.h"
#include "NameTable.h"
#include "PdfExporter.h"
#include "ReportInstance.h"
#include "ReportPainter.h"
#include "RtfExporter.h"
#include "SafeFileWrite.h"
#include "XlsExporter.h"
#include "XlsxExporter.h"

#include <QFileInfo>
#include <QPrinter>

#include <vector>

namespace {

// A page that could not be read back from the run's temporary file would be missing from the
// file written: a failure of `kind`.
ReportError unlessAPageIsMissing(const ReportDocument& document, ReportError error,
                                 ReportError::Kind kind)
{
    // Only a clean result is replaced: an error the writer already returned wins over the
    // missing-page error, whose text comes from the document's page store.
    if (!error && !document.pages.error().isEmpty())
        return ReportError(kind, document.pages.error());
    return error;
}

} // namespace

ExportFormat ReportExporter::formatForFileName(const QString& path, ExportFormat current)
{
    // Example: "Sales.xlsx" matches "xlsx" in this table. "Sales.xls" has ".xls" as its last four
    // characters, so nothing matches here, and its last three, "xls", give ExcelXls. "Sales.txt"
    // matches neither table and keeps `current`.
    static constexpr NamedValue<ExportFormat> fourLetters[] = {{ExportFormat::WordDocx, "docx"},
                                                               {ExportFormat::ExcelXlsx, "xlsx"}};
    static constexpr NamedValue<ExportFormat> threeLetters[] = {{ExportFormat::Pdf, "pdf"},
                                                                {ExportFormat::WordDoc, "doc"},
                                                                {ExportFormat::ExcelXls, "xls"},
                                                                {ExportFormat::RichText, "rtf"}};
    if (const auto format = valueOfName<ExportFormat>(fourLetters, path.right(4)))
        return *format;
    return valueOfName<ExportFormat>(threeLetters, path.right(3)).value_or(current);
}

ReportError ReportExporter::exportToFile(ReportInstance& instance, const QString& path)
{
    ReportExportOptions& options = instance.exportOptions();
    options.diskFileName = path;
    options.destination = 1;
    options.format = formatForFileName(path, options.format);
    // The options are set before this check, so a call with an empty name still leaves
    // diskFileName, destination and format written on the instance.
    if (path.isEmpty())
        return ReportError(ReportError::Export, QStringLiteral("no file name to export to"));
    // A failed run returns its own error (definition, data source, query), and no file is opened.
    auto result = instance.run();
    if (!result.ok())
        return result.error;
    return writeFile(*result.document, path, options.format);
}

ReportError ReportExporter::write(const ReportDocument& document, QIODevice& device,
                                  ExportFormat format)
{
    return unlessAPageIsMissing(document, writeFormat(document, device, format, {}),
                                ReportError::Export);
}

ReportError ReportExporter::writeFormat(const ReportDocument& document, QIODevice& device,
                                        ExportFormat format, const std::function<bool()>& failed)
{
    // WordDoc shares the rich-text writer, so a ".doc" file holds rich text. Only the PDF writer
    // is given `failed` and can stop early once the disk refuses a write.
    switch (format) {
    case ExportFormat::Pdf:
        return PdfExporter::write(document, device, failed);
    case ExportFormat::WordDoc:
    case ExportFormat::RichText:
        return RtfExporter::write(document, device);
    case ExportFormat::WordDocx:
        return DocxExporter::write(document, device);
    case ExportFormat::ExcelXls:
        return XlsExporter::write(document, device);
    case ExportFormat::ExcelXlsx:
        return XlsxExporter::write(document, device);
    }
    // Reached only for a value outside the listed cases, since every case returns.
    return ReportError(ReportError::Export,
                       QStringLiteral("unknown export format %1").arg(int(format)));
}

ReportError ReportExporter::writeFile(const ReportDocument& document, const QString& path,
                                      ExportFormat format)
{
    return writeWhole(path, [&](QIODevice& device, const std::function<bool()>& failed) {
        return unlessAPageIsMissing(document, writeFormat(document, device, format, failed),
                                    ReportError::Export);
    });
}

bool ReportExporter::printsToFile(const QPrinter& printer)
{
    // An empty output file name means a system printer, even when the format is PDF.
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

ReportError ReportExporter::printToFile(const ReportDocument& document, const QPrinter& printer)
{
    std::vector<int> pages;
    // printedPages fills `pages` from the printer's settings; an error from it stops the print
    // before any file is touched.
    if (ReportError error = ReportPainter::printedPages(document, printer, &pages))
        return error;
    const bool grayscale = printer.colorMode() == QPrinter::GrayScale;
    return writeWhole(
        printer.outputFileName(), [&](QIODevice& device, const std::function<bool()>& failed) {
            // On this path a missing page is a Print failure rather than Export.
            return unlessAPageIsMissing(
                document, ReportPainter::writePdf(document, &device, pages, grayscale, failed),
                ReportError::Print);
        });
}

ReportError ReportExporter::printToFile(ReportInstance& instance, const QPrinter& printer)
{
    // A failed run is returned as is, and no file is opened.
    const ReportInstance::RunResult result = instance.run();
    if (!result.ok())
        return result.error;
    return printToFile(*result.document, printer);
}

ReportError ReportExporter::writeWhole(const QString& path, const DeviceWriter& write)
{
    // Whether a file of that name already exists is read before the SafeFileWrite is made, so the
    // error can say that the old file is kept.
    const bool replacing = QFileInfo(path).isFile();
    SafeFileWrite file(path);
    if (!file.open())
        return ReportError::fileNotWritable(file.failure(), replacing);
    // A write that the disk refused (a full disk) is told by its cause, whichever
    // writer met it; commit() then fails with it and leaves the target as it was.
    if (ReportError error = write(file.device(), [&file] { return file.writeFailed(); });
        error && !file.writeFailed())
        return error;
    // A failed commit goes through the same FileFailure mapping as a failed open, with the same
    // `replacing` flag.
    if (!file.commit())
        return ReportError::fileNotWritable(file.failure(), replacing);
    return {};
}
