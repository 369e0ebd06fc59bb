#pragma once

#include <QSqlDatabase>
#include <QtGlobal>

// Whoever shows the progress of a long run: the engine tells it when a statement starts
// and ends on a connection (so that it can watch the statement) and how far a run, a
// print or an export has come. Without a watcher the engine reports nothing.
class ReportProgress
{
public:
    virtual ~ReportProgress() = default;

    virtual void statementStarted(const QSqlDatabase& db) = 0;
    virtual void statementFinished(const QSqlDatabase& db) = 0;
    // done of total steps of the stage now running.
    virtual void advanced(qint64 done, qint64 total) = 0;

    // The watcher the engine reports to, or nullptr.
    static ReportProgress* watcher();
    // Installs a watcher (nullptr removes it); returns the one it replaces.
    static ReportProgress* setWatcher(ReportProgress* watcher);

    static void advance(qint64 done, qint64 total)
    {
        if (ReportProgress* w = watcher())
            w->advanced(done, total);
    }

    // Announces a statement on a connection for the length of a scope.
    class Statement
    {
    public:
        explicit Statement(const QSqlDatabase& db);
        ~Statement();
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;

    private:
        ReportProgress* m_watcher;
        QSqlDatabase m_db;
    };
};
