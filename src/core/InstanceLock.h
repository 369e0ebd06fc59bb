#pragma once

#include <QByteArray>
#include <QString>

// The lock that keeps a second instance of the program from running on the same program
// folder: a lock (flock) on the file .zapinvoice.lock, held open for as long as the
// instance runs. The kernel drops the lock when its holder ends, however it ends, so a
// file that nobody holds is no running instance whatever it holds, and the file itself is
// never removed: a removal by name could take the file that another instance has just
// opened and is about to lock, and two instances would each hold a lock on a file of
// their own. It is written only while it holds a lock's text: a file of another kind under
// its name (a copy, an export) is kept, and the start refused with its name.
class InstanceLock
{
public:
    enum class Outcome
    {
        Locked,                // this instance holds the lock
        HeldByAnotherInstance, // another instance runs on this folder
        Refused                // the lock cannot be taken; refusal() says why and what to do
    };

    explicit InstanceLock(const QString& folder);
    // Releases the lock, leaving the file empty when it still holds this instance's text: an
    // instance that ended in order names no computer.
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    Outcome acquire();
    // Why the lock could not be taken, where, and what the user can do about it.
    QString refusal() const { return m_refusal; }

    static QString fileNameIn(const QString& folder);

private:
    Outcome refuse(int systemError);
    // Something other than a plain file in the lock file's place: a link, a pipe, a device.
    Outcome refuseSpecialFile(bool link);

    QString m_folder;
    QString m_path;
    int m_fd = -1;
    bool m_writable = false;
    // What this instance wrote into the file.
    QByteArray m_text;
    QString m_refusal;
};
