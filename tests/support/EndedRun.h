#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <unistd.h>

// A test of what an end of the program leaves behind (a signal, a kill, exit()) runs its own
// function (its current row) again in a process of its own. That process works up to the point
// where the end is to come, says so, and waits for it; the test then ends it and looks:
//     if (EndedRun::isThisOne()) {
//         ... up to the point ...
//         EndedRun::waitForTheEnd({programFolder, outputFolder});
//     }
//     EndedRun::Run run;
//     const QStringList folders = run.startAndWait();
//     QVERIFY(run.end(SIGTERM));
// The process runs without Qt Test's handler of fatal signals, which would take the signals
// from the program, and with the signals as a desktop starts the program. Its temporary
// folders, which no end of its own removes, go with the Run.
namespace EndedRun {

inline const char* const kMark = "ZAP_TEST_ENDED_RUN";

// True in that process.
inline bool isThisOne()
{
    return qEnvironmentVariableIsSet(kMark);
}

// The rows of a test of these ends: "signal", each end (0: exit()), and "leftUntilTheStart",
// whether the end leaves what the run was writing until the next start (a kill alone does).
inline void addEnds(std::initializer_list<int> ends)
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("leftUntilTheStart");
    for (const int end : ends) {
        const char* name = end == SIGTERM  ? "SIGTERM"
                           : end == SIGINT ? "SIGINT"
                           : end == SIGHUP ? "SIGHUP"
                           : end == 0      ? "exit()"
                                           : "SIGKILL";
        QTest::newRow(name) << end << (end == SIGKILL);
    }
}

// In that process: tells the test that the point has come, with the texts it needs (the folders
// to look at), and waits to be ended by a signal, or by the word to end with exit().
[[noreturn]] inline void waitForTheEnd(const QStringList& texts)
{
    std::printf("ready %s\n", qPrintable(texts.join(QLatin1Char('|'))));
    std::fflush(stdout);
    char word[16];
    while (::read(STDIN_FILENO, word, sizeof word) > 0) {
    }
    std::exit(0);
}

class Run
{
public:
    Run() = default;
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;
    ~Run()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    // Starts the process and waits until it has come to its point: the texts it gave, or none
    // when it ended before (output() then says why).
    QStringList startAndWait()
    {
        QString function = QString::fromLatin1(QTest::currentTestFunction());
        if (const char* row = QTest::currentDataTag())
            function += QLatin1Char(':') + QString::fromUtf8(row);
        const QStringList arguments{QStringLiteral("-nocrashhandler"), function};
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kMark), QStringLiteral("1"));
        environment.insert(QStringLiteral("TMPDIR"), m_temporary.path());
        m_process.setProcessEnvironment(environment);
        // A test started in the background ignores SIGINT, which its processes inherit; the
        // program runs with the signals as a desktop starts it.
        m_process.setChildProcessModifier([] {
            for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP})
                std::signal(signalNumber, SIG_DFL);
        });
        m_process.start(QCoreApplication::applicationFilePath(), arguments);
        const QByteArray mark("ready ");
        while (m_process.waitForReadyRead(60000) || m_process.canReadLine()) {
            while (m_process.canReadLine()) {
                const QByteArray line = m_process.readLine();
                m_output += line;
                if (line.startsWith(mark))
                    return QString::fromLocal8Bit(line.mid(mark.size()).trimmed())
                        .split(QLatin1Char('|'));
            }
        }
        m_output += m_process.readAll() + m_process.readAllStandardError();
        return {};
    }

    // Ends the process by `signal`, or with exit() when it is 0, and waits for its end; true
    // when it ended so.
    bool end(int signal)
    {
        if (signal == 0) {
            m_process.write("exit\n");
            m_process.closeWriteChannel();
        } else {
            ::kill(pid_t(m_process.processId()), signal);
        }
        if (!m_process.waitForFinished(60000))
            return false;
        m_output += m_process.readAll() + m_process.readAllStandardError();
        if (signal == 0)
            return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
        // QProcess tells that a signal ended it, not which.
        return m_process.exitStatus() == QProcess::CrashExit;
    }

    QString output() const { return QString::fromLocal8Bit(m_output); }

private:
    QTemporaryDir m_temporary;
    QProcess m_process;
    QByteArray m_output;
};

} // namespace EndedRun
