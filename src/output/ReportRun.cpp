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

// The records the report reads; "" when they are in place, otherwise what failed, with the
// database's failure in error.
QString prepareSource(const ReportJob& job, ReportError* error)
{
    const auto failed = [error](const QString& what, const DbFailure& failure) {
        *error = ReportError(ReportError::Query, failure.reason());
        error->setDatabaseFailure(failure);
        return what;
    };
    if (!job.savedQuery.isEmpty()) {
        if (const DbResult<void> stored =
                SetStoredViewSQL(MainConnection(), job.savedQuery, job.querySql);
            !stored)
            return failed(job.queryFailure, stored.failure());
    }
    if (job.source) {
        if (const DbResult<void> read = job.source(); !read)
            return failed(job.sourceFailure, read.failure());
    }
    return QString();
}

// The viewer window that previews or prints the job's report, unloaded when
// the scope ends unless handed on to show.
class ViewerWindow
{
public:
    ViewerWindow(const QString& reportName, const QString& subject, bool ownWindow, QWidget* parent)
    {
        AppGlobals::CurrentReportName = reportName;
        m_window = new frmReportPreview(ownWindow ? nullptr : parent);
        m_window->setSubject(subject);
    }
    ~ViewerWindow()
    {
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
    const auto fail = [&busy](const QString& text, const ReportError& error = ReportError()) {
        busy.release();
        ShowReportFailure(text, error);
        return false;
    };
    ReportError sourceError;
    const QString sourceFailure = prepareSource(job, &sourceError);
    if (!sourceFailure.isEmpty())
        return fail(sourceFailure, sourceError);

    std::unique_ptr<ViewerWindow> viewer;
    std::unique_ptr<ReportInstance> exported;
    ReportInstance* report = nullptr;
    ReportError loadError;
    if (destination == ReportDestination::Export) {
        exported = ReportInstance::create(job.reportName, &loadError);
        report = exported.get();
    } else {
        viewer = std::make_unique<ViewerWindow>(
            job.reportName, job.subject, destination == ReportDestination::ModelessPreview, parent);
        report = viewer->window()->instance(job.reportName);
        if (!report)
            loadError = viewer->window()->instanceError(job.reportName);
    }
    if (!report)
        return fail(QStringLiteral("The report %1 cannot be loaded.").arg(job.reportName),
                    loadError);
    if (job.prepare) {
        const QString prepareFailure = job.prepare(*report);
        if (!prepareFailure.isEmpty())
            return fail(prepareFailure);
    }
    busy.release();

    switch (destination) {
    case ReportDestination::Preview:
        return viewer->handOver()->showModal();
    case ReportDestination::ModelessPreview:
        return viewer->handOver()->showModeless();
    case ReportDestination::Print:
    case ReportDestination::PrintWithDialog:
        return PrintReport(*report, destination == ReportDestination::PrintWithDialog, parent,
                           job.subject);
    case ReportDestination::Export:
        break;
    }
    return ExportReportToFile(*report, job.exportPath, job.subject);
}
