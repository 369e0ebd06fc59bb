/*
 * Runs a report job from start to end. prepareSource puts the records in place. The instance is
 * then loaded, on its own for export or inside a preview window otherwise. The job's prepare step
 * fills it, and the destination picks preview, print or export. Each failing step is shown once
 * through ShowReportFailure, after the busy pointer is released, and the viewer window is unloaded
 * on every early return.
 */
#include "ReportRun.h"

#include "AppGlobals.h"
#include "BusyPointer.h"
#include "DatabaseHelpers.h"
#include "ReportError.h"
#include "ReportInstance.h"
#include "ReportOutput.h"
#include "WindowRegistry.h"
#include "frmReportPreview.h"

#include <memory>
#include <utility>

namespace {

// The records the report reads are in place.
ReportStepResult prepareSource(const ReportJob& job)
{
    // The saved view's text is rewritten before the source callback runs. An empty savedQuery
    // skips this step.
    if (!job.savedQuery.isEmpty()) {
        if (const DbResult<void> stored =
                SetStoredViewSQL(MainConnection(), job.savedQuery, job.querySql);
            !stored)
            return ReportStepFailure{job.queryFailure, ReportError::ofDatabase(stored.failure())};
    }
    if (job.source) {
        if (const DbResult<void> read = job.source(); !read)
            return ReportStepFailure{job.sourceFailure, ReportError::ofDatabase(read.failure())};
    }
    return std::nullopt;
}

// The viewer window that previews or prints the job's report, unloaded when
// the scope ends unless handed on to show.
class ViewerWindow
{
public:
    ViewerWindow(const QString& reportName, const QString& subject, bool ownWindow, QWidget* parent)
    {
        AppGlobals::CurrentReportName = reportName;
        // A modeless preview gets a window of its own with no parent.
        m_window = new frmReportPreview(ownWindow ? nullptr : parent);
        m_window->setSubject(subject);
    }
    ~ViewerWindow()
    {
        // Unless handOver ran, the window is unloaded here. That covers the failure returns and
        // the print destinations.
        if (m_window)
            WindowRegistry::unload(m_window);
    }
    ViewerWindow(const ViewerWindow&) = delete;
    ViewerWindow& operator=(const ViewerWindow&) = delete;

    frmReportPreview* window() const { return m_window; }
    // The window closes itself from now on.
    frmReportPreview* handOver() { return std::exchange(m_window, nullptr); }

private:
    frmReportPreview* m_window = nullptr;
};

} // namespace

ReportDestination PreviewOrPrint(bool preview, bool printerDialog)
{
    if (preview)
        return ReportDestination::Preview;
    return printerDialog ? ReportDestination::PrintWithDialog : ReportDestination::Print;
}

bool RunReport(const ReportJob& job, ReportDestination destination, QWidget* parent)
{
    BusyPointer busy;
    // Releases the busy pointer before the message box and always returns false, so each caller
    // can return its result directly.
    const auto fail = [&busy](const ReportStepFailure& failure) {
        busy.release();
        ShowReportFailure(failure.what, failure.reason);
        return false;
    };
    // A result that holds a value is a failure.
    if (const ReportStepResult source = prepareSource(job); source)
        return fail(*source);

    std::unique_ptr<ViewerWindow> viewer;
    // exported owns an instance made only for export. For the other destinations the window owns
    // the instance, and report merely points into it.
    std::unique_ptr<ReportInstance> exported;
    ReportInstance* report = nullptr;
    ReportError loadError;
    if (destination == ReportDestination::Export) {
        exported = ReportInstance::create(job.reportName, &loadError);
        report = exported.get();
    } else {
        viewer = std::make_unique<ViewerWindow>(
            job.reportName, job.subject, destination == ReportDestination::ModelessPreview, parent);
        // A null instance leaves the reason with the window, which is asked for it next.
        report = viewer->window()->instance(job.reportName);
        if (!report)
            loadError = viewer->window()->instanceError(job.reportName);
    }
    if (!report)
        return fail(
            {QStringLiteral("The report %1 cannot be loaded.").arg(job.reportName), loadError});
    if (job.prepare) {
        if (const ReportStepResult prepared = job.prepare(*report); prepared)
            return fail(*prepared);
    }
    // The busy pointer ends before the preview or printer dialog waits on the user. PrintReport
    // and ExportReportToFile set their own.
    busy.release();

    switch (destination) {
    case ReportDestination::Preview:
        // The window is handed over before it is shown, so it is no longer unloaded at the end of
        // this function.
        return viewer->handOver()->showModal();
    case ReportDestination::ModelessPreview:
        return viewer->handOver()->showModeless();
    case ReportDestination::Print:
    case ReportDestination::PrintWithDialog:
        // For printing, the viewer window stays loaded until RunReport returns.
        return PrintReport(*report, destination == ReportDestination::PrintWithDialog, parent,
                           job.subject);
    case ReportDestination::Export:
        break;
    }
    // Only Export reaches this line; every other case returns inside the switch.
    return ExportReportToFile(*report, job.exportPath, job.subject);
}
