#pragma once

#include "ReportInstance.h"

#include <memory>

// Runs an instance: opens its own read-only connection on the data source, reads the
// rows with the parameters bound (sorted by SQLite where its order is the runner's, else
// sorted here), groups them, calls the Format handlers, lays the sections out in twips and
// paginates (page header on every page, no band split across pages, group headers kept
// with what follows, page footer at the bottom of every page, "page N of M" filled in when
// a page is read). Rows and pages beyond a few blocks wait in temporary files, so memory
// does not grow with the report. Subreports run inside their section.
class ReportRunner
{
public:
    explicit ReportRunner(ReportInstance& instance);
    ~ReportRunner();

    ReportInstance::RunResult run();

private:
    ReportInstance& m_instance;
};
