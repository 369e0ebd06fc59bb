#pragma once

#include "ReportInstance.h"

#include <memory>

// Runs an instance: reads the rows through the data source's shared connection
// (ReportConnection) with the parameters bound (kept as they come when in the runner's
// order, else sorted by SQLite or here), groups them, calls the Format handlers, lays the sections
// out in twips and paginates (page header on every page, no band split across pages, group headers
// kept with what follows, page footer at the bottom of every page, "page N of M" filled in when a
// page is read; detail bands that print only their row are laid out then too). Rows and pages
// beyond a few blocks wait in temporary files, so memory does not grow with the report. Subreports
// run inside their section.
class ReportRunner
{
public:
    explicit ReportRunner(ReportInstance& instance);
    ~ReportRunner();

    ReportInstance::RunResult run();

private:
    ReportInstance& m_instance;
};
