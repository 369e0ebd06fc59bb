#pragma once

#include "ReportError.h"
#include "ReportPage.h"
#include "ReportTypes.h"

#include <functional>

class QIODevice;
class QPrinter;
class ReportInstance;

// Export of a report to a file, with the format chosen by the name the user typed:
// the last three characters in lower case, "pdf" PDF, "doc" Word (rich text a word
// processor opens), "xls" an Excel 97 workbook, "rtf" rich text;
// any other ending keeps the instance's format. Names ending in "docx" or "xlsx" get
// Office Open XML instead, so that no file's content contradicts its name.
//
// Every file is written through SafeFileWrite, and so is a print to a PDF file: a failed
// export leaves no file (and an old file of that name as it was), and a PDF stops being
// painted at the first write that the disk refuses. Failures come back to the
// caller; a target that another program holds is ReportError::FileInUse, one that cannot be
// made FileNotWritable with its cause (a missing folder, no permission, a full disk), a file
// whose bytes did not all reach the disk an Export error that says so.
class ReportExporter
{
public:
    static ExportFormat formatForFileName(const QString& path, ExportFormat current);

    // Sets the instance's export options (disk file name, destination 1, the format by
    // the name), runs it afresh and writes the file.
    static ReportError exportToFile(ReportInstance& instance, const QString& path);

    // Writes a laid-out document in a format to a file (atomically).
    static ReportError writeFile(const ReportDocument& document, const QString& path,
                                 ExportFormat format);

    // Writes a laid-out document in a format to an open device; an Export error when a
    // page could not be read back from the document's temporary file.
    static ReportError write(const ReportDocument& document, QIODevice& device,
                             ExportFormat format);

    // A printer that writes a PDF file (Qt's "Print to File") rather than a printer of the
    // system's print service.
    static bool printsToFile(const QPrinter& printer);
    // Print to the printer's PDF file: the pages its settings ask for
    // (ReportPainter::printedPages), in grey when its colour mode is grey, written to the file
    // as an export is.
    static ReportError printToFile(const ReportDocument& document, const QPrinter& printer);
    // Runs the instance afresh and prints it to the printer's PDF file.
    static ReportError printToFile(ReportInstance& instance, const QPrinter& printer);

private:
    // What `write` puts on the device; the function it is given tells whether the device has
    // refused a write, after which nothing more need be written.
    using DeviceWriter =
        std::function<ReportError(QIODevice& device, const std::function<bool()>& failed)>;
    // Writes a file whole or not at all (SafeFileWrite) with what `write` puts on its device.
    static ReportError writeWhole(const QString& path, const DeviceWriter& write);
    static ReportError writeFormat(const ReportDocument& document, QIODevice& device,
                                   ExportFormat format, const std::function<bool()>& failed);
};
