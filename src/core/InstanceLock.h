#pragma once

#include <QString>

#include <memory>

class QLockFile;

// The lock file that keeps a second instance of the program from running on the same
// program folder. A running instance holds the file open and locked (flock); a file of
// that name that nobody holds was left behind by a run that did not end in order (a
// power cut before its content was written, a copy of the folder) and is removed.
class InstanceLock
{
public:
    enum class Outcome
    {
        Locked,                // this instance holds the lock
        HeldByAnotherInstance, // another instance runs on this folder
        Refused                // the lock cannot be made; refusal() says why and what to do
    };

    explicit InstanceLock(const QString& folder);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    Outcome acquire();
    // Why the lock could not be made, where, and what the user can do about it.
    QString refusal() const { return m_refusal; }

    static QString fileNameIn(const QString& folder);

private:
    enum class Holder
    {
        Held,
        Free,
        Unknown // the file system cannot tell (no flock)
    };
    Holder holder() const;
    Outcome refuseCreation();
    Outcome removeLeftOver();

    QString m_folder;
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    QString m_refusal;
};
