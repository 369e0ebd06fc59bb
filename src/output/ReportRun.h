#pragma once

#include "DbResult.h"
#include "ReportError.h"
#include "ReportOutput.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;
class ReportInstance;

// Where a report goes once it is prepared.
enum class ReportDestination
{
    Preview,         // the viewer, modal above the parent; returns when it closes
    ModelessPreview, // the viewer beside the active window; returns at once
    Print,           // the printer, at once
    PrintWithDialog, // the printer, through the printer dialog
    Export           // the file at ReportJob::exportPath, without the viewer
};

// A step of a job that failed: what could not be done, and the engine's or the
// database's reason when there is one.
struct ReportStepFailure
{
    QString what;
    ReportError reason;
};
// Nothing when the step did its work.
using ReportStepResult = std::optional<ReportStepFailure>;

// What a producer runs: the definition, the records it reads and how its
// instance is filled. Every failure of a step is shown to the user; the report
// then goes nowhere.
struct ReportJob
{
    QString reportName;
    // The saved query the definition reads, rewritten to querySql before the
    // report loads; nothing is rewritten when savedQuery is empty.
    QString savedQuery;
    QString querySql;
    // Shown above the database's reason when the query cannot be rewritten,
    // so a report never shows the rows of an earlier query.
    QString queryFailure =
        QStringLiteral("The report cannot be made: its query could not be saved.");
    // Reads what the report needs besides its query (figures); sourceFailure is shown
    // above the database's reason when it fails.
    std::function<DbResult<void>()> source;
    QString sourceFailure =
        QStringLiteral("The report cannot be made: its figures could not be read.");
    // Fills the loaded instance (texts, parameters, order), with what it reads from the
    // database besides its rows (a document's header texts).
    std::function<ReportStepResult(ReportInstance&)> prepare;
    QString exportPath;
    // What a failure to print or export it calls the report ("Invoice INV0001").
    QString subject = kTheReport;
};

// Runs the job under the busy pointer and sends the report to destination.
// A preview or print names the report in AppGlobals::CurrentReportName and
// goes through a viewer window of its own; an export works on an instance of
// its own and leaves both alone. True when the report was shown, printed or
// written.
bool RunReport(const ReportJob& job, ReportDestination destination, QWidget* parent = nullptr);

// The destination of a producer's preview flag and printer-dialog choice.
ReportDestination PreviewOrPrint(bool preview, bool printerDialog);
