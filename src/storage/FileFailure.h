#pragma once

#include <QString>

// Why a file could not be made or replaced, in words a user can act on: the file or
// folder that is in the way and what is wrong with it. The system's error number alone
// often misleads ("No such file or directory" for a missing folder), so the folders on
// the way to the file are looked at as well.
class FileFailure
{
public:
    enum class Cause
    {
        None,
        InUse,         // another program holds a lock on the file
        MissingFolder, // a folder on the way does not exist
        NotAFolder,    // a file stands where a folder on the way should be
        IsAFolder,     // the name is that of a folder
        NoPermission,  // the user may not write the file or in its folder
        ReadOnlyDisk,  // the disk can only be read
        DiskFull,      // no room left (or the file would grow past the allowed size)
        NotAFile,      // a named pipe, a device or a socket stands at the path
        TooManyLinks,  // the path leads through more links than the system follows, or a loop
        // The file took its place, but the disk failed while it kept the folder's new name: a
        // power cut may still take the file away. The file that was there before is gone.
        FolderNotSynced,
        Other
    };

    FileFailure() = default;

    // The failure to make or replace `path` after which the system left `systemError`
    // (errno, 0 when it left none); `systemReason` is the reason as it was told.
    static FileFailure of(const QString& path, int systemError, const QString& systemReason);
    // The same, told in the system's own words for `systemError`.
    static FileFailure of(const QString& path, int systemError);
    // The system's own words for an error number (errno): "No space left on device".
    static QString systemWords(int systemError);
    // The system's error says that a file could not grow: its disk (or the user's share of it)
    // is full, or the file would grow past the size allowed.
    static bool isNoRoom(int systemError);
    // The file is locked by another process, as an office program locks a document it
    // has open. Reads the system's list of locks and never opens the file itself.
    static bool heldByAnotherProgram(const QString& path);
    static FileFailure inUse(const QString& path);
    // The file `path` is in place, but the disk failed (`systemError`) to keep the new name in
    // its folder.
    static FileFailure folderNotSynced(const QString& path, int systemError,
                                       const QString& systemReason);
    // What stands at `path` (links followed) when it is a named pipe, a device or a socket:
    // no file to read or write, and one whose opening can wait until another program opens
    // its other end. Cause None for a file, a folder or nothing.
    static FileFailure notAFile(const QString& path);
    // The same for an entry whose type (st_mode) is known already, as from fstat().
    static FileFailure notAFile(const QString& path, unsigned mode);
    // What an entry of that type is, in words ("a named pipe", "a folder"); "" for a file.
    static QString kindOf(unsigned mode);

    Cause cause() const { return m_cause; }
    // The new file is in place, though the write failed (FolderNotSynced).
    bool isInPlace() const { return m_cause == Cause::FolderNotSynced; }
    QString path() const { return m_path; }
    QString systemReason() const { return m_systemReason; }
    // The system's error (errno) that `of` was given; 0 when there was none.
    int systemError() const { return m_systemError; }
    // One sentence naming the place and the cause: "The folder /home/x/out does not
    // exist." Other failures give the system's reason.
    QString description() const;
    // What the user can do about a file of their choosing (an export, an archive).
    QString remedy() const;
    // What the user can do when a file or folder that the program keeps in its program
    // folder (the lock file, Db) cannot be made there.
    QString programFolderRemedy(const QString& programFolder) const;

private:
    Cause m_cause = Cause::None;
    QString m_path;
    // The folder or file that the cause is about (a missing folder, the file itself), where
    // the system finds it.
    QString m_place;
    // NoPermission: the file itself may not be changed, in a folder that may be written.
    bool m_fileRefuses = false;
    QString m_systemReason;
    int m_systemError = 0;
};
