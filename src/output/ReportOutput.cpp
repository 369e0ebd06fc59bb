/*
 * Sets up the page, prints and exports report instances. PrintReport and ExportReportToFile follow
 * one order: they refuse a bad target file through ProgramFiles::targetRefusal before any work,
 * run the engine under a busy pointer and a modal progress box, then turn a ReportError into a
 * message through ShowReportFailure. The printer is prepared by a replaceable PrinterSetup kept in
 * a function-local static, which setPrinterSetup swaps.
 */
#include "ReportOutput.h"

#include "AppGlobals.h"
#include "BusyPointer.h"
#include "DatabaseTrouble.h"
#include "MessageService.h"
#include "Messages.h"
#include "ModalBoxes.h"
#include "ModalProgress.h"
#include "PictureFile.h"
#include "ProgramFiles.h"
#include "ProgramPrintDialog.h"
#include "ProgramState.h"
#include "ReportDefinition.h"
#include "ReportError.h"
#include "ReportExporter.h"
#include "ReportInstance.h"
#include "ReportPictures.h"

#include <QDir>
#include <QPrinter>

#include <cmath>

namespace {

// The default set-up. Without askUser the printer keeps its constructed settings; with it, the
// result depends on whether the print dialog is accepted.
bool askPrinter(QPrinter& printer, bool askUser, QWidget* parent)
{
    if (!askUser)
        return true;
    ProgramPrintDialog dialog(&printer);
    return execOver(dialog, parent) == QDialog::Accepted;
}

PrinterSetup& printerSetup()
{
    // Made on first use, it holds askPrinter until setPrinterSetup replaces it.
    static PrinterSetup setup = askPrinter;
    return setup;
}

} // namespace

void RegisterReportDefinitions()
{
    const QString resources = QStringLiteral(":/reports");
    // Checking first keeps a repeated call from adding the path a second time.
    if (!ReportDefinition::searchPaths().contains(resources))
        ReportDefinition::addSearchPath(resources);
    ReportPictures::setReader([](const QString& path) { return ReadPictureFile(path); });
}

void SetReportMargins(ReportInstance& report, float left, float top, float right, float bottom)
{
    // lround sends halves away from zero: a margin of 1440.5 twips becomes 1441.
    report.setMargins(int(std::lround(left)), int(std::lround(top)), int(std::lround(right)),
                      int(std::lround(bottom)));
}

void SetReportPaperSizeAndOrientation(ReportInstance& report, const QString& paperSize,
                                      const QString& orientation)
{
    report.setPaperSize(paperSize.toLower() == QLatin1String("letter") ? ReportPageSetup::Letter
                                                                       : ReportPageSetup::A4);
    report.setOrientation(orientation.toLower() == QLatin1String("portrait")
                              ? ReportPageSetup::Portrait
                              : ReportPageSetup::Landscape);
}

void ShowReportFailure(const QString& what, const ReportError& error)
{
    // A database failure goes to TellDatabaseTrouble first. The plain box below is shown only when
    // there is no database failure or that handler does not tell it.
    if (error.databaseFailure() && TellDatabaseTrouble(*error.databaseFailure(), what))
        return;
    QString text = what;
    if (QString reason = error.message(); !reason.isEmpty()) {
        // The engine words its reasons as phrases; a paragraph of their own is a sentence.
        reason[0] = reason.at(0).toUpper();
        if (!reason.endsWith(QLatin1Char('.')))
            reason += QLatin1Char('.');
        text += QStringLiteral("\n\n") + reason;
    }
    if (!error.detail().isEmpty())
        text += QStringLiteral("\n") + error.detail();
    MessageService::instance().showMessageBox(AppGlobals::applicationTitle(), text,
                                              MessageService::Icon::Exclamation);
}

bool ExportReportToFile(ReportInstance& report, const QString& path, const QString& subject)
{
    const QString failed = QStringLiteral("%1 could not be exported to %2.")
                               .arg(subject, QDir::toNativeSeparators(path));
    // Not over the books, nor a file the program rewrites without asking; nothing that waits
    // for another program to read it.
    if (const QString refusal = ProgramFiles::targetRefusal(MainConnection(), path);
        !refusal.isEmpty()) {
        ShowReportFailure(failed, ReportError(ReportError::FileNotWritable, refusal));
        return false;
    }
    BusyPointer busy;
    ReportError error;
    {
        // The progress box lives in its own scope and the busy pointer is released next. Both are
        // gone before any message box appears.
        ModalProgress progress(QStringLiteral("Exporting the report…"));
        error = ReportExporter::exportToFile(report, path);
    }
    busy.release();
    if (!error)
        return true;
    // Message 905 replaces the failure text when another program holds the file. FolderNotSynced
    // is worded as exported, because the file is already in place.
    if (error.isFileInUse())
        ShowMessage(QStringLiteral("905"), true);
    else if (error.kind() == ReportError::FolderNotSynced)
        ShowReportFailure(QStringLiteral("%1 was exported to %2, but its disk reported a failure.")
                              .arg(subject, QDir::toNativeSeparators(path)),
                          error);
    else
        ShowReportFailure(failed, error);
    return false;
}

bool PrintReport(ReportInstance& report, bool askUser, QWidget* parent, const QString& subject)
{
    QPrinter printer(QPrinter::HighResolution);
    // A cancelled set-up returns false with no message.
    if (!printerSetup()(printer, askUser, parent))
        return false;
    QString failed = QStringLiteral("%1 could not be printed.").arg(subject);
    // A file to print to: never one of the books, nor a file the program rewrites without
    // asking, nor one that waits for another program to read it, whatever set the printer up.
    const bool toFile = ReportExporter::printsToFile(printer);
    if (toFile) {
        const QString file = printer.outputFileName();
        failed = QStringLiteral("%1 could not be printed to %2.")
                     .arg(subject, QDir::toNativeSeparators(file));
        if (const QString refusal = ProgramFiles::targetRefusal(MainConnection(), file);
            !refusal.isEmpty()) {
            ShowReportFailure(failed, ReportError(ReportError::FileNotWritable, refusal));
            return false;
        }
    }
    BusyPointer busy;
    ReportError error;
    {
        ModalProgress progress(QStringLiteral("Printing the report…"), parent);
        // The file is written as an export is: whole or not at all.
        error = toFile ? ReportExporter::printToFile(report, printer) : report.print(&printer);
    }
    busy.release();
    if (!error)
        return true;
    // The file name is read again from the printer for the FolderNotSynced wording.
    if (error.kind() == ReportError::FolderNotSynced)
        failed = QStringLiteral("%1 was printed to %2, but its disk reported a failure.")
                     .arg(subject, QDir::toNativeSeparators(printer.outputFileName()));
    ShowReportFailure(failed, error);
    return false;
}

void setPrinterSetup(PrinterSetup setup)
{
    // An empty function restores askPrinter. printerSetup therefore always holds something it can
    // call.
    printerSetup() = setup ? std::move(setup) : PrinterSetup(askPrinter);
}
