#pragma once

#include "FileFailure.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <memory>

class PendingFile;

// Replaces a file whole or not at all. The bytes go to a file of the program's own beside the
// target (PendingFile), which takes the target's place only when every byte is known to be on
// disk, and the folder is known to hold its new name. Bytes still waiting in a buffer can be
// refused (a full disk) at the last flush: the file is checked after it, never moved into place
// short. Nothing of it is left beside the target after any end of the program (PendingFile),
// and a replaced file's mode and group stay.
//
// A target that is a named pipe, a device or a socket is refused before anything is
// opened: writing to a pipe waits until another program reads it, and moving a file
// over it would put a file in its place.
//
// Links are followed as the system follows them (ResolvedPath), once, before anything is
// opened: a link's target is replaced, never the link, and a path that leads nowhere (into a
// missing folder, also through a link) or through more links than the system follows is
// refused. A file of several names (a hard link) gets a new file under the name written; its
// other names keep the old file.
//
// A failure is told in the system's words ("No space left on device"), taken where
// it happens: Qt leaves a write that stops part-way without a reason.
class SafeFileWrite
{
public:
    explicit SafeFileWrite(const QString& path);
    // A write that was never committed leaves the target as it was.
    ~SafeFileWrite();

    SafeFileWrite(const SafeFileWrite&) = delete;
    SafeFileWrite& operator=(const SafeFileWrite&) = delete;

    // False when the temporary file cannot be created (a missing or read-only folder), the
    // target is no file (a pipe, a device) or another program holds it locked;
    // errorString() and failure() say why.
    bool open();
    // Where the content goes between open() and commit(). A write that fails returns -1,
    // with the reason in the device's errorString(), and so does every write after it.
    QIODevice& device() { return m_device; }
    // Flushes, checks that the file holds every byte written and that they reached the
    // disk, and only then moves it into place. False, with the reason in errorString(),
    // when any of it fails; the target then keeps its previous content, unless the disk
    // failed only after the file took its place (failure().isInPlace()).
    bool commit();
    // Drops what was written; the target keeps its previous content.
    void cancel();

    QString errorString() const { return m_error; }
    // A write to device() failed; commit() will fail with its reason. A writer that has more
    // to write stops here.
    bool writeFailed() const { return !m_writeFailure.isEmpty(); }
    // The failure of open() or commit() by its cause, with the file or folder in the way.
    FileFailure failure() const;

    // Opens, writes `bytes` and commits; the reason of a failure in `error`, or the failure's
    // description when the file is in place.
    static bool writeAll(const QString& path, const QByteArray& bytes, QString* error);

private:
    // Passes the writers' bytes on to the file and keeps the reason of a failed write.
    class Device : public QIODevice
    {
    public:
        explicit Device(SafeFileWrite& owner) : m_owner(owner) {}

    protected:
        qint64 readData(char*, qint64) override { return -1; }
        qint64 writeData(const char* data, qint64 length) override;

    private:
        SafeFileWrite& m_owner;
    };

    bool fail(const QString& reason, int systemError = 0);
    bool fail(const FileFailure& failure);

    // As the caller named it; m_pending is made beside the file it resolves to.
    QString m_path;
    std::unique_ptr<PendingFile> m_pending;
    // Buffers the writes to m_pending's file.
    QFile m_file;
    Device m_device;
    QString m_writeFailure;
    int m_writeError = 0;
    QString m_error;
    int m_systemError = 0;
    // Set when open() refused the target for what it is or who holds it, or when the file took
    // the target's place but the disk failed to keep its name there.
    FileFailure m_failure;
};
