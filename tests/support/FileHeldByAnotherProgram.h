#pragma once

#include <QProcess>
#include <QString>

// While it lives, another process holds a lock on the file (made when missing), as an
// office program holds a document that it has open. held() is false when no such
// process could be started.
class FileHeldByAnotherProgram
{
public:
    explicit FileHeldByAnotherProgram(const QString& path)
    {
        // util-linux's flock takes the lock, then runs the command, which says so and
        // waits for its input to end.
        m_holder.start(QStringLiteral("flock"), {path, QStringLiteral("sh"), QStringLiteral("-c"),
                                                 QStringLiteral("echo held; exec cat")});
        m_held = m_holder.waitForReadyRead(30000) && m_holder.readAll().startsWith("held");
    }
    ~FileHeldByAnotherProgram()
    {
        m_holder.closeWriteChannel();
        if (!m_holder.waitForFinished(30000))
            m_holder.kill();
        m_holder.waitForFinished();
    }
    FileHeldByAnotherProgram(const FileHeldByAnotherProgram&) = delete;
    FileHeldByAnotherProgram& operator=(const FileHeldByAnotherProgram&) = delete;

    bool held() const { return m_held; }

private:
    QProcess m_holder;
    bool m_held = false;
};
