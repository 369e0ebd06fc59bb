#pragma once

#include <QFile>
#include <QProcess>

#include <chrono>
#include <csignal>

// Another instance of the program in a process of its own (LockContender), as far as it
// takes the program folder's lock or opens a database. It answers each request with one
// line and holds what it got until the next request, end(), or its end.
class Contender
{
public:
    Contender() { m_process.start(QStringLiteral(LOCK_CONTENDER), {}); }
    ~Contender()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(kWait))
            kill();
    }
    Contender(const Contender&) = delete;
    Contender& operator=(const Contender&) = delete;

    // Started and waiting for a request.
    bool ready() { return line() == "ready"; }
    // Takes the lock on the program folder; outcome() tells what it got.
    void start(const QString& folder) { m_process.write(QFile::encodeName(folder) + '\n'); }
    // The same at a moment of the steady clock, a little before or after it.
    void startAt(std::chrono::steady_clock::time_point moment, const QString& folder)
    {
        m_process.write(
            "at " +
            QByteArray::number(qint64(
                std::chrono::duration_cast<std::chrono::nanoseconds>(moment.time_since_epoch())
                    .count())) +
            ' ' + QFile::encodeName(folder) + '\n');
    }
    // Opens the database file as the program does; outcome() tells what it got.
    void open(const QString& database)
    {
        m_process.write("open " + QFile::encodeName(database) + '\n');
    }
    // "locked", "running", "opened" or "refused: <why>".
    QByteArray outcome() { return line(); }
    // Lets go what it holds, as the program does when it ends in order; true once it has.
    bool end()
    {
        m_process.write("\n");
        return line() == "ended";
    }
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished(kWait);
    }
    // Holds the process where it is, as a debugger or a slow disk would, and lets it go on.
    void freeze() { ::kill(pid_t(m_process.processId()), SIGSTOP); }
    void thaw() { ::kill(pid_t(m_process.processId()), SIGCONT); }

private:
    // Waits for the process's answer, not for a time: the wait ends with the line.
    QByteArray line()
    {
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(kWait))
                return m_process.errorString().toUtf8();
        }
        return m_process.readLine().trimmed();
    }

    // Only a process that has stopped answering meets it.
    static constexpr int kWait = 60000;
    QProcess m_process;
};
