/*
 * Turns a database failure into words for the user and passes failures of the file itself to one
 * listener. troubleOf sorts a failure by its lock code, system error, SQLite code and the state of
 * the path on disk. ofFailure picks problem and remedy words for that kind, and text builds the
 * message from them. isFileTrouble decides which failures noticeTrouble hands to the listener that
 * setTroubleListener stores; each call to setTroubleListener replaces the one before.
 */
#include "DatabaseRefusal.h"

#include "DatabaseFileLock.h"
#include "FileFailure.h"
#include "ProgramState.h"

#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

namespace DatabaseRefusal {

namespace {

// The kinds of refusal that ofFailure words differently; None leaves the caller's own problem
// words in place.
enum class Trouble
{
    None,
    Missing,
    Folder,
    ReadOnlyFile,
    ReadOnlyFolder,
    Damaged,
    Full,
    Busy,
    OpenElsewhere,
    Disk
};

// The checks run in order: the lock code and the no-room system error come before the SQLite code,
// so a full disk that SQLite reports as SQLITE_IOERR still counts as Full.
Trouble troubleOf(const QString& path, const DbFailure& failure)
{
    if (failure.extendedCode() == DatabaseFileLock::kOpenElsewhere)
        return Trouble::OpenElsewhere;
    // SQLite names a full disk only where a write of the file itself finds no room; its
    // other files (the log's index, grown on the first read) fail as a "disk I/O error".
    if (FileFailure::isNoRoom(failure.systemError()))
        return Trouble::Full;
    switch (failure.sqliteCode()) {
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN: {
        const QFileInfo file(path);
        if (failure.sqliteCode() == SQLITE_CANTOPEN && file.isDir())
            return Trouble::Folder;
        if (failure.sqliteCode() == SQLITE_CANTOPEN && !file.exists())
            return Trouble::Missing;
        // Beside a database in write-ahead mode SQLite keeps a log and an index, which it
        // cannot make in a folder that may not be written (a read-only folder or mount):
        // the file then cannot even be read.
        if (failure.extendedCode() == SQLITE_READONLY_DIRECTORY ||
            !QFileInfo(file.absolutePath()).isWritable())
            return Trouble::ReadOnlyFolder;
        if (failure.sqliteCode() == SQLITE_READONLY || (file.exists() && !file.isWritable()))
            return Trouble::ReadOnlyFile;
        // Reached by a CANTOPEN on a file that exists and may be written, in a folder that may be
        // written.
        return Trouble::Disk;
    }
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return Trouble::Damaged;
    case SQLITE_FULL:
        return Trouble::Full;
    case SQLITE_IOERR:
        return Trouble::Disk;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Trouble::Busy;
    default:
        return Trouble::None;
    }
}

std::function<void(const DbFailure&)>& troubleListener()
{
    // Empty until setTroubleListener is called; until then noticeTrouble does nothing.
    static std::function<void(const DbFailure&)> listener;
    return listener;
}

} // namespace

QString text(const QString& path, const QString& problem, const QString& remedy,
             const QString& detail)
{
    // For example, a damaged file gives "The database file <path> cannot be used: it is damaged.",
    // then a blank line and the remedy. When there is a detail, it follows in parentheses after
    // another blank line.
    QString said = QStringLiteral("The database file %1 %2.\n\n%3")
                       .arg(QDir::toNativeSeparators(path), problem, remedy);
    if (!detail.isEmpty())
        said += QStringLiteral("\n\n(%1)").arg(detail);
    return said;
}

QString ofFailure(const QString& path, const DbFailure& failure, const QString& problem)
{
    struct Said
    {
        QString problem;
        QString remedy;
    };
    // A file named by the failure wins over path, and that same file is used both to sort the
    // failure and in the text.
    const QString file = failure.file().isEmpty() ? path : failure.file();
    const QString readOnlyRemedy =
        QStringLiteral("Allow writing to the file and to its folder, or copy it to a folder "
                       "where you may write, then try again.");
    const QString diskRemedy = QStringLiteral(
        "Check that the disk is ready and that you may read and write the file, then try again.");
    const Said said = [&]() -> Said {
        switch (troubleOf(file, failure)) {
        case Trouble::Missing:
            return {QStringLiteral("cannot be opened: it is not there"),
                    QStringLiteral("Put back the file from your latest backup, then try again.")};
        case Trouble::Folder:
            return {QStringLiteral("cannot be opened: it is a folder, not a file"),
                    QStringLiteral("Move that folder out of the way or rename it, then put back "
                                   "the file from your latest backup and try again.")};
        case Trouble::ReadOnlyFile:
            return {QStringLiteral("cannot be used: it is read-only"), readOnlyRemedy};
        case Trouble::ReadOnlyFolder:
            return {QStringLiteral("cannot be used: its folder is read-only"), readOnlyRemedy};
        case Trouble::Damaged:
            return {QStringLiteral("cannot be used: it is damaged"),
                    QStringLiteral("Put back the file from your latest backup, then try again. "
                                   "Keep the damaged file: a repair may still save its records.")};
        case Trouble::Full:
            return {QStringLiteral("cannot be written: its disk is full"),
                    QStringLiteral("Make room on the disk, then try again.")};
        case Trouble::Busy:
            return {QStringLiteral("cannot be used: another program is using it"),
                    QStringLiteral("Close the other program, then try again.")};
        case Trouble::OpenElsewhere:
            return {QStringLiteral("is already open in %1, perhaps through another program "
                                   "folder or a link")
                        .arg(ProgramState::applicationTitle()),
                    QStringLiteral("Work on it where it is open, or close it there (end that %1 "
                                   "or leave the archive), then try again. To run %1 twice, give "
                                   "each program folder a database of its own instead of a link "
                                   "to another's.")
                        .arg(ProgramState::applicationTitle())};
        case Trouble::Disk:
            // Only SQLITE_IOERR gets the disk-error words. A CANTOPEN that fell through to Disk
            // keeps the caller's problem words, with the disk remedy.
            if (failure.sqliteCode() == SQLITE_IOERR)
                return {QStringLiteral("cannot be read or written: its disk reports an error"),
                        diskRemedy};
            return {problem, diskRemedy};
        case Trouble::None:
            break;
        }
        // Reached for Trouble::None, which also falls back on the caller's problem and the disk
        // remedy.
        return {problem, diskRemedy};
    }();
    return text(file, said.problem, said.remedy, failure.reason());
}

// Busy and locked failures do not count, so the listener never hears of them. A no-room system
// error counts only when its SQLite code is one of those listed, unlike in troubleOf.
bool isFileTrouble(const DbFailure& failure)
{
    if (failure.extendedCode() == DatabaseFileLock::kOpenElsewhere)
        return true;
    switch (failure.sqliteCode()) {
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FULL:
    case SQLITE_IOERR:
        return true;
    default:
        return false;
    }
}

bool isDamage(const DbFailure& failure)
{
    return failure.sqliteCode() == SQLITE_CORRUPT || failure.sqliteCode() == SQLITE_NOTADB;
}

void setTroubleListener(std::function<void(const DbFailure&)> listener)
{
    troubleListener() = std::move(listener);
}

void noticeTrouble(const DbFailure& failure)
{
    // Testing the listener first keeps an empty std::function from being called, which would throw
    // std::bad_function_call.
    if (troubleListener() && isFileTrouble(failure))
        troubleListener()(failure);
}

} // namespace DatabaseRefusal
