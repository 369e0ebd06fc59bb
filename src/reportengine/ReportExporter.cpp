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

ExportFormat ReportExporter::formatForFileName(const QString& path, ExportFormat current)
{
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
    if (path.isEmpty())
        return ReportError(ReportError::Export, QStringLiteral("no file name to export to"));
    auto result = instance.run();
    if (!result.ok())
        return result.error;
    return writeFile(*result.document, path, options.format);
}

ReportError ReportExporter::write(const ReportDocument& document, QIODevice& device,
                                  ExportFormat format)
{
    ReportError error = writeFormat(document, device, format);
    // A page that could not be read back would be missing from the file.
    if (!error && !document.pages.error().isEmpty())
        error = ReportError(ReportError::Export, document.pages.error());
    return error;
}

ReportError ReportExporter::writeFormat(const ReportDocument& document, QIODevice& device,
                                        ExportFormat format)
{
    switch (format) {
    case ExportFormat::Pdf:
        return PdfExporter::write(document, device);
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
    return ReportError(ReportError::Export,
                       QStringLiteral("unknown export format %1").arg(int(format)));
}

ReportError ReportExporter::writeFile(const ReportDocument& document, const QString& path,
                                      ExportFormat format)
{
    return writeWhole(path, [&](QIODevice& device) { return write(document, device, format); });
}

ReportError ReportExporter::printToFile(const ReportDocument& document, const QString& path,
                                        const std::vector<int>& pages, bool grayscale)
{
    return writeWhole(path, [&](QIODevice& device) {
        ReportError error = ReportPainter::writePdf(document, &device, pages, grayscale);
        if (!error && !document.pages.error().isEmpty())
            error = ReportError(ReportError::Print, document.pages.error());
        return error;
    });
}

ReportError ReportExporter::writeWhole(const QString& path,
                                       const std::function<ReportError(QIODevice&)>& write)
{
    const bool replacing = QFileInfo(path).isFile();
    SafeFileWrite file(path);
    if (!file.open())
        return ReportError::fileNotWritable(file.failure(), replacing);
    // A write that the disk refused (a full disk) is told by its cause, whichever
    // writer met it; commit() then fails with it and leaves the target as it was.
    if (ReportError error = write(file.device()); error && !file.writeFailed())
        return error;
    if (!file.commit())
        return ReportError::fileNotWritable(file.failure(), replacing);
    return {};
}
