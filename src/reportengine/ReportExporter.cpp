#include "ReportExporter.h"

#include "DocxExporter.h"
#include "PdfExporter.h"
#include "ReportInstance.h"
#include "RtfExporter.h"
#include "SafeFileWrite.h"
#include "XlsExporter.h"
#include "XlsxExporter.h"

ExportFormat ReportExporter::formatForFileName(const QString& path, ExportFormat current)
{
    const QString lower = path.toLower();
    if (lower.endsWith(QLatin1String("docx")))
        return ExportFormat::WordDocx;
    if (lower.endsWith(QLatin1String("xlsx")))
        return ExportFormat::ExcelXlsx;
    const QString extension = lower.right(3);
    if (extension == QLatin1String("pdf"))
        return ExportFormat::Pdf;
    if (extension == QLatin1String("doc"))
        return ExportFormat::WordDoc;
    if (extension == QLatin1String("xls"))
        return ExportFormat::ExcelXls;
    if (extension == QLatin1String("rtf"))
        return ExportFormat::RichText;
    return current;
}

QString ReportExporter::formatName(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Pdf:
        return QStringLiteral("PDF");
    case ExportFormat::WordDoc:
        return QStringLiteral("Word document (rich text)");
    case ExportFormat::ExcelXls:
        return QStringLiteral("Excel 97 workbook");
    case ExportFormat::RichText:
        return QStringLiteral("rich text");
    case ExportFormat::WordDocx:
        return QStringLiteral("Word document (Office Open XML)");
    case ExportFormat::ExcelXlsx:
        return QStringLiteral("Excel workbook (Office Open XML)");
    }
    return QString();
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
    SafeFileWrite file(path);
    if (!file.open())
        return ReportError::fileNotWritable(path, file.errorString());
    if (ReportError error = write(document, file.device(), format))
        return error;
    if (!file.commit())
        return ReportError::incompleteWrite(path, file.errorString());
    return {};
}
