#pragma once

#include <QString>

#include <functional>

class QPrinter;
class QWidget;
class ReportError;
class ReportInstance;

// Page set-up, printing and export of a report instance, shared by every
// producer of documents, listings and reports.

// Puts the report definitions that the program carries on the engine's search
// path (the Qt resources under ":/reports"), and has the engine read the pictures
// that definitions and layouts name as the program reads every picture file
// (ReadPictureFile: never one of its open databases). Call once at start-up.
void RegisterReportDefinitions();

// The four page margins in twips, each rounded to a whole number.
void SetReportMargins(ReportInstance& report, float left, float top, float right, float bottom);

// "letter" (any case) gives Letter, every other text A4; "portrait" (any
// case) gives portrait, every other text landscape.
void SetReportPaperSizeAndOrientation(ReportInstance& report, const QString& paperSize,
                                      const QString& orientation);

// What a failure to print or export a report calls it, unless it is a document.
inline const QString kTheReport = QStringLiteral("The report");

// Exports the report to path in the format its ending names (pdf, doc, xls,
// rtf; docx and xlsx as Office Open XML; any other keeps the instance's
// format). A target that another program holds shows message 905; any other
// failure names what was exported (subject, "Invoice INV0001"), the file and its
// cause (a missing folder, no permission, a full disk). A file the program keeps for
// itself, or a pipe, device or socket, is refused before the report runs
// (ProgramFiles::targetRefusal). A file that took its place, but whose disk failed to keep it
// there, is told as exported, with the failure. True when the file was written without a
// failure.
bool ExportReportToFile(ReportInstance& report, const QString& path,
                        const QString& subject = kTheReport);

// Prints the report, through the printer dialog (ProgramPrintDialog) first when askUser is
// true. A cancelled dialog prints nothing and says nothing; a failure names what was
// printed (subject), and the file when it printed to one, and shows the engine's reason. A
// file to print to is written as an export is, whole or not at all (a full disk keeps the
// file it was to replace); one that the program keeps for itself, or a pipe, device or
// socket, is refused before the print begins (ProgramFiles::targetRefusal). True when it
// printed.
bool PrintReport(ReportInstance& report, bool askUser, QWidget* parent = nullptr,
                 const QString& subject = kTheReport);

// Prepares the printer before a print: shows the printer dialog when askUser
// is true; false cancels the print. Tests replace it to print to a file.
using PrinterSetup = std::function<bool(QPrinter& printer, bool askUser, QWidget* parent)>;
// Installs a printer set-up; an empty one restores the printer dialog.
void setPrinterSetup(PrinterSetup setup);

// A plain message box with the engine's reason for a failure of `what`.
void ShowReportFailure(const QString& what, const ReportError& error);
