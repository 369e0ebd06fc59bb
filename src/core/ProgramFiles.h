#pragma once

#include <QString>

class QSqlDatabase;

// The files that the program keeps for itself, which no file the user names (an export, an
// archive, a print) may replace, in this program folder or in any other: those it makes there,
// the lock file, the two databases with their journals, the import error log and the company
// logo (ProgramState::OwnFile), which it rewrites without asking or keeps the books in; and
// every file an install puts there (ShippedFiles): the program itself, the User's Guide, the
// pictures and the sample import lists, without which the next start fails or lacks them.
//
// A lock file is known by its name wherever it is. The other files are known by their place
// in a program folder: the folder the program runs from, or any folder that holds a lock file
// (every folder the program has started from keeps one) or the business database in Db. A
// path is judged by its own name and by the file that the system finds there (ResolvedPath:
// links followed, ".." after a linked folder where the system takes it), also one that does
// not exist yet and that a write through the links would make. Every database that the
// program has open counts under any name (DatabaseFileLock), and so does every file of the
// program folder it runs from (a hard link to it).
class ProgramFiles
{
public:
    // Which of those files `path` is, in a sentence that names it ("/shop/.zapinvoice.lock is
    // the lock file that keeps ..."); "" when it is none. `current` is the business database in
    // use (an archive while one is open).
    static QString ownFileDescription(const QSqlDatabase& current, const QString& path);

    // Why nothing the user asked for may be written at `path`: one of the program's own files,
    // or no file at all but a named pipe, a device or a socket (writing to it would wait for
    // another program, or put a file in its place), or a path through more links than the
    // system follows. Says what to do. "" when it may be written.
    static QString targetRefusal(const QSqlDatabase& current, const QString& path);

    // Why the program may not rewrite one of its own files (the import error log, the
    // company logo) at `path` now: a link there leads to another of them, which the write
    // would replace. "" when it may.
    static QString linkRefusal(const QSqlDatabase& current, const QString& path);

    // Whether `folder` is the program folder or lies within it (Db, image, manual), or holds
    // one of the files that a program folder keeps for itself: another program folder, or its
    // Db, image or manual folder. Judged where the system finds it, so a link to it counts as it.
    static bool holdsOwnFiles(const QString& folder);

    // Why `path` cannot be read as the file the user chose: a folder, a named pipe, a device
    // or a socket (whose opening would wait for another program). Says what to do. "" for a
    // file, and for nothing at all, which the reader tells as missing.
    static QString sourceRefusal(const QString& path);
};
