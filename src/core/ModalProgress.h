#pragma once

#include "ModalBoxes.h"
#include "ReportProgress.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSqlDatabase>
#include <QString>

#include <memory>

class QDialog;
class QWidget;

// The progress of a long command, for the length of a scope: a modal window that
// appears only when the work lasts longer than a short delay, with a text and either
// steps of a total or a busy bar. Between steps, and while a watched statement runs,
// the program's windows keep painting. Until the progress window is up nothing else
// runs (no input, no timer); then events run, and input reaches that window only,
// which has no command: no other command can start meanwhile, and there is no cancel.
//
// Scopes nest: an inner one shows its text and steps in the outer one's window and
// gives them back when it ends. While a scope lives, the report engine reports its
// statements and steps to it.
//
// A watched statement lets windows paint from inside SQLite; nothing that paints may
// then use the watched connection (the report engine's connections are its own).
class ModalProgress : public ReportProgress
{
public:
    explicit ModalProgress(const QString& text, QWidget* parent = nullptr);
    ~ModalProgress() override;
    ModalProgress(const ModalProgress&) = delete;
    ModalProgress& operator=(const ModalProgress&) = delete;

    void setText(const QString& text);
    // Steps to come; 0 shows a busy bar without an end.
    void setTotal(qint64 total);
    void setValue(qint64 done);
    // Lets the windows paint (at most every few milliseconds, so cheap to call often).
    void keepPainting();

    // Keeps the windows painting while statements run on a connection, until it ends.
    class WatchedStatements
    {
    public:
        WatchedStatements(ModalProgress& progress, const QSqlDatabase& db);
        ~WatchedStatements();
        WatchedStatements(const WatchedStatements&) = delete;
        WatchedStatements& operator=(const WatchedStatements&) = delete;

    private:
        QSqlDatabase m_db;
    };

    // The progress window once it is up, else nullptr.
    QDialog* window() const;
    // The innermost live scope, or nullptr.
    static ModalProgress* current();
    // How long work runs before the window appears (500 ms).
    static int showDelay();
    static void setShowDelay(int milliseconds);

    // ReportProgress
    void statementStarted(const QSqlDatabase& db) override;
    void statementFinished(const QSqlDatabase& db) override;
    void advanced(qint64 done, qint64 total) override;

private:
    struct Shared;
    void showState();

    // The command goes on once the events it lets run have been handled: nothing may end the
    // program under it meanwhile.
    const ProgramWait m_wait;
    ModalProgress* m_outer;
    ReportProgress* m_previousWatcher;
    std::shared_ptr<Shared> m_shared;
    QString m_text;
    qint64 m_total = 0;
    qint64 m_done = 0;
};
