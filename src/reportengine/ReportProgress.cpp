/*
 * Keeps the installed watcher in one file-level pointer; a Statement captures the watcher current
 * when it is built and reports both start and finish to that same one, even if it is replaced in
 * between.
 */
#include "ReportProgress.h"

namespace {
ReportProgress* g_watcher = nullptr;
}

ReportProgress* ReportProgress::watcher()
{
    return g_watcher;
}

ReportProgress* ReportProgress::setWatcher(ReportProgress* watcher)
{
    ReportProgress* previous = g_watcher;
    g_watcher = watcher;
    return previous;
}

ReportProgress::Statement::Statement(const QSqlDatabase& db) : m_watcher(g_watcher), m_db(db)
{
    if (m_watcher)
        m_watcher->statementStarted(m_db);
}

ReportProgress::Statement::~Statement()
{
    if (m_watcher)
        m_watcher->statementFinished(m_db);
}
