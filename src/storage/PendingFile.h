#pragma once

#include "DbResult.h"
#include "FileFailure.h"

#include <QSqlDatabase>
#include <QString>

// A file that the program writes under a name of its own beside the file it is to become
// ("<name>.XXXXXX.partial"), and that takes that file's place only once it is whole: every
// export, every print to a file and the archive.
//
// Nothing of it outlives the program. While it exists, the journal of the settings database
// (tblPendingFile) names it: the note is on disk before the file is made and goes once the
// file is in place or removed, so a start after a kill or a power cut removes what a run left
// (PendingFiles::removeLeftovers). The signals that end the program (SIGTERM, SIGINT, SIGHUP)
// and exit() remove it as the program ends. Without a settings database (before start-up has
// opened it) only the end removes it.
//
// A new file gets the mode that the user's umask leaves of 0666, as any new file of the
// user's; one that replaces a file keeps that file's mode, and its group where the system lets
// the user give it that group.
class PendingFile
{
public:
    // Makes the file beside `target`, which names the file itself, its links resolved
    // (ResolvedPath). A target that is a folder, or a file that the user may not write, is
    // refused.
    explicit PendingFile(const QString& target);
    // Removes the file, with the journals that SQLite kept beside it, unless it took its place.
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // False when the file could not be made; failure() says why.
    bool isValid() const { return m_made; }
    QString path() const { return m_path; }
    // The file, open for writing; -1 once closed.
    int handle() const { return m_descriptor; }
    // Closes the program's own descriptor before SQLite opens the file: closing any descriptor
    // of a file drops every lock that SQLite holds on it.
    void closeHandle();
    FileFailure failure() const { return m_failure; }

    // Waits until the disk holds the file, puts it in the target's place and waits until the
    // folder holds the new name (Durability::syncFolder). False, with the cause in `failure`,
    // when any of it fails: the target is then as it was, unless the disk failed only in the
    // folder's wait, after the file took its place (FileFailure::isInPlace).
    bool moveInto(FileFailure* failure);

private:
    void make();
    void forget();

    QString m_target;
    QString m_path;
    int m_descriptor = -1;
    bool m_made = false;
    // Where the end's clean-up holds the file's name; -1 when it holds none.
    int m_endSlot = -1;
    bool m_noted = false;
    FileFailure m_failure;
};

namespace PendingFiles {

// Removes what runs that ended without their clean-up (a kill, a power cut) left of the files
// they were writing, as the journal on `db` lists them, with their SQLite journals, and clears
// those notes. A file is removed only while it is still the program's: a file of the user's,
// no link or folder, under a name of the program's own form (an absolute path whose name ends
// ".XXXXXX.partial", which no file that a program folder keeps has); a note that names
// anything else is cleared and its file left alone. A note whose folder is out of reach (a
// disk not mounted) stays for a later start; so does a file this run is writing. A failure is
// the database's.
DbResult<void> removeLeftovers(const QSqlDatabase& db);

} // namespace PendingFiles
