#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

// Replaces a file whole or not at all. The bytes go to a temporary file beside the
// target, which takes the target's place only when every byte is known to be on disk.
// QSaveFile alone is not enough: bytes still waiting in its buffer when commit() runs
// can be refused (a full disk) and the short file still be moved into place, which
// destroys the old file and reports success.
class SafeFileWrite
{
public:
    explicit SafeFileWrite(const QString& path);
    // A write that was never committed leaves the target as it was.
    ~SafeFileWrite();

    SafeFileWrite(const SafeFileWrite&) = delete;
    SafeFileWrite& operator=(const SafeFileWrite&) = delete;

    // False when the temporary file cannot be created (the folder is read-only, or the
    // target is in use); errorString() says why.
    bool open();
    // Where the content goes between open() and commit().
    QIODevice& device() { return m_file; }
    // Flushes, checks that the file holds every byte written and that they reached the
    // disk, and only then moves it into place. False, with the reason in errorString(),
    // when any of it fails; the target then keeps its previous content.
    bool commit();
    // Drops what was written; the target keeps its previous content.
    void cancel();

    QString errorString() const { return m_error; }

    // Opens, writes `bytes` and commits; the reason of a failure in `error`.
    static bool writeAll(const QString& path, const QByteArray& bytes, QString* error);

private:
    bool fail(const QString& reason);

    QSaveFile m_file;
    QString m_error;
};
