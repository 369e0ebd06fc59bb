#include "PendingFile.h"

#include "DatabaseHelpers.h"
#include "DatabaseJournals.h"
#include "Durability.h"
#include "ProgramState.h"
#include "SqliteHandle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QSqlRecord>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// The names that the end of the program removes, readable from a signal handler: a slot is
// filled while it is Filling, read by the end only once Ready, and never filled again once the
// end has claimed it (the program is ending then).
enum SlotState : int
{
    Free,
    Filling,
    Ready,
    Claimed
};

struct EndSlot
{
    std::atomic<int> state{Free};
    char path[PATH_MAX];
};

constexpr int kEndSlots = 8;
EndSlot g_endSlots[kEndSlots];
static_assert(std::atomic<int>::is_always_lock_free, "the end's slots are read by a handler");

// SQLite's journals beside a file, as journalSuffixes() names them, for the signal handler.
constexpr const char* kJournalEndings[] = {"-wal", "-shm", "-journal"};

// Removes the file that a Ready slot names, with its journals. Only what a signal handler may
// call: no allocation, no lock.
void removeHeldFiles() noexcept
{
    for (EndSlot& slot : g_endSlots) {
        int ready = Ready;
        if (!slot.state.compare_exchange_strong(ready, Claimed))
            continue;
        ::unlink(slot.path);
        char journal[PATH_MAX + 16];
        const size_t length = ::strlen(slot.path);
        for (const char* ending : kJournalEndings) {
            ::memcpy(journal, slot.path, length);
            ::strcpy(journal + length, ending);
            ::unlink(journal);
        }
    }
}

void removeHeldFilesAtExit()
{
    removeHeldFiles();
}

// The signal then ends the program as it would have without the handler.
void removeHeldFilesOnSignal(int signalNumber)
{
    const int savedErrno = errno;
    removeHeldFiles();
    ::raise(signalNumber);
    errno = savedErrno;
}

// Takes the signals that end the program where nothing else took them (a program started with
// nohup ignores SIGHUP and must keep writing), and exit().
void watchTheEnd()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
            struct sigaction current = {};
            if (::sigaction(signalNumber, nullptr, &current) != 0 ||
                (current.sa_flags & SA_SIGINFO) || current.sa_handler != SIG_DFL)
                continue;
            struct sigaction ours = {};
            ours.sa_handler = removeHeldFilesOnSignal;
            sigemptyset(&ours.sa_mask);
            // Back to the default at once, so that raise() ends the program as the signal would.
            ours.sa_flags = SA_RESETHAND;
            ::sigaction(signalNumber, &ours, nullptr);
        }
        std::atexit(removeHeldFilesAtExit);
    });
}

// -1 when every slot is taken or the name is too long: only the journal then covers the file.
int holdForTheEnd(const QByteArray& path)
{
    watchTheEnd();
    if (path.size() >= PATH_MAX)
        return -1;
    for (int i = 0; i < kEndSlots; ++i) {
        int free = Free;
        if (!g_endSlots[i].state.compare_exchange_strong(free, Filling))
            continue;
        std::memcpy(g_endSlots[i].path, path.constData(), size_t(path.size()) + 1);
        g_endSlots[i].state.store(Ready);
        return i;
    }
    return -1;
}

void letGo(int slot)
{
    if (slot < 0)
        return;
    // A slot that the end has claimed stays claimed.
    int ready = Ready;
    g_endSlots[slot].state.compare_exchange_strong(ready, Free);
}

// The files this run is writing, which a clean-up of leftovers passes over.
QSet<QString>& filesBeingWritten()
{
    static QSet<QString> files;
    return files;
}

// The settings database, where the journal is. A connection inside a transaction would keep
// a note off the disk until the transaction's end, and lose it with a rollback: none then.
QSqlDatabase journal()
{
    const QSqlDatabase db = OptionsConnection();
    sqlite3* handle = sqliteHandle(db);
    return handle && sqlite3_get_autocommit(handle) ? db : QSqlDatabase();
}

bool note(const QString& path)
{
    const QSqlDatabase db = journal();
    return db.isValid() &&
           executeStatement(db,
                            QStringLiteral("INSERT OR REPLACE INTO tblPendingFile (Path) "
                                           "VALUES (?)"),
                            {path});
}

DbResult<void> clearNote(const QSqlDatabase& db, const QString& path)
{
    return executeStatement(db, QStringLiteral("DELETE FROM tblPendingFile WHERE Path = ?"),
                            {path});
}

// Gives the file a group; false where the system refuses (the user is no member of the group),
// and the file keeps the user's.
bool takeGroup(int descriptor, gid_t group)
{
    return ::fchown(descriptor, uid_t(-1), group) == 0;
}

// The names the program gives the files it writes beside their targets, and nothing else:
// an absolute path whose name ends ".XXXXXX.partial".
const QRegularExpression& pendingNameForm()
{
    static const QRegularExpression form(
        QRegularExpression::anchoredPattern(QStringLiteral("/.*\\.[A-Za-z0-9]{6}\\.partial")),
        QRegularExpression::DotMatchesEverythingOption);
    return form;
}

// "<name>.XXXXXX.partial" beside the target; the target's name is cut, between two
// characters, where the name, or that of a journal SQLite keeps beside it, would be longer
// than a name may be.
QString pendingName(const QString& target)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString tail = QStringLiteral(".");
    for (int i = 0; i < 6; ++i)
        tail += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))]);
    tail += QStringLiteral(".partial");
    qsizetype longestJournal = 0;
    for (const QString& ending : journalSuffixes())
        longestJournal = std::max(longestJournal, ending.size());
    const QFileInfo info(target);
    QString name = info.fileName();
    while (!name.isEmpty() && QFile::encodeName(name + tail).size() > NAME_MAX - longestJournal)
        name.chop(name.back().isLowSurrogate() && name.size() > 1 ? 2 : 1);
    return info.absolutePath() + QLatin1Char('/') + name + tail;
}

// Removes a regular file of the user's and true, or true when nothing is there (nor can be,
// under a name longer than a name may be); false when it stays.
bool removeIfAFile(const QByteArray& path, bool* wasOther = nullptr)
{
    struct stat status = {};
    if (::lstat(path.constData(), &status) != 0)
        return errno == ENOENT || errno == ENAMETOOLONG;
    if (!S_ISREG(status.st_mode) || status.st_uid != ::geteuid()) {
        if (wasOther)
            *wasOther = true;
        return true;
    }
    return ::unlink(path.constData()) == 0 || errno == ENOENT;
}

// Removes a pending file with the journals that SQLite kept beside it, while it is still the
// program's: a file of the user's, no link or folder. False when something of it stays that
// should go.
bool removeWithJournals(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    bool someoneElses = false;
    if (!removeIfAFile(name, &someoneElses))
        return false;
    // A link, a folder or another user's file under that name is not the program's, nor are
    // the files beside it.
    if (someoneElses)
        return true;
    bool removed = true;
    for (const QString& ending : journalSuffixes())
        removed = removeIfAFile(name + QFile::encodeName(ending)) && removed;
    // The names are gone from the disk before their note goes.
    QString ignored;
    Durability::syncFolder(QFileInfo(path).absolutePath(), -1, &ignored);
    return removed;
}

} // namespace

PendingFile::PendingFile(const QString& target) : m_target(target)
{
    make();
}

PendingFile::~PendingFile()
{
    forget();
}

void PendingFile::make()
{
    const QByteArray targetName = QFile::encodeName(m_target);
    struct stat replaced = {};
    const bool replacing = ::stat(targetName.constData(), &replaced) == 0;
    if (replacing && S_ISDIR(replaced.st_mode)) {
        m_failure = FileFailure::of(m_target, EISDIR);
        return;
    }
    // The user's own refusal to have the file changed holds for its replacement.
    if (replacing && ::access(targetName.constData(), W_OK) != 0) {
        const int systemError = errno;
        m_failure = FileFailure::of(m_target, systemError);
        return;
    }
    // Another name is taken when one is there already, however unlikely.
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        m_path = pendingName(m_target);
        const QByteArray name = QFile::encodeName(m_path);
        m_noted = note(m_path);
        m_endSlot = holdForTheEnd(name);
        filesBeingWritten().insert(m_path);
        // A file to replace is made readable by its owner alone until it has its group and mode:
        // nobody whom the old file kept out may open it meanwhile.
        m_descriptor = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                              replacing ? 0600 : 0666);
        if (m_descriptor >= 0)
            break;
        const int systemError = errno;
        forget();
        if (systemError != EEXIST) {
            m_failure = FileFailure::of(m_target, systemError);
            return;
        }
    }
    if (m_descriptor < 0) {
        m_failure = FileFailure::of(m_target, EEXIST);
        return;
    }
    m_made = true;
    if (replacing) {
        // A new file has the user's group, or the folder's where the folder hands its group on
        // (setgid): either may differ from the old file's.
        struct stat made = {};
        if (::fstat(m_descriptor, &made) != 0 || made.st_gid != replaced.st_gid)
            takeGroup(m_descriptor, replaced.st_gid);
        ::fchmod(m_descriptor, replaced.st_mode & 07777);
    }
}

void PendingFile::closeHandle()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = -1;
}

bool PendingFile::moveInto(FileFailure* failure)
{
    const auto failed = [&](int systemError, const QString& reason) {
        *failure = FileFailure::of(m_target, systemError, reason);
        return false;
    };
    if (!m_made) {
        *failure = m_failure;
        return false;
    }
    QString reason;
    // A descriptor of the file stays open past the rename: through it the folder's file system
    // is synced where the folder itself cannot be opened.
    const QByteArray name = QFile::encodeName(m_path);
    const int kept = m_descriptor >= 0 ? ::fcntl(m_descriptor, F_DUPFD_CLOEXEC, 0)
                                       : ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    const auto release = qScopeGuard([kept] {
        if (kept >= 0)
            ::close(kept);
    });
    if (m_descriptor >= 0) {
        if (!Durability::syncFile(m_descriptor, &reason))
            return failed(errno, reason);
        const int closed = ::close(m_descriptor);
        m_descriptor = -1;
        // A file system that writes on close (a network share) says here what it refused.
        if (closed != 0)
            return failed(errno, FileFailure::systemWords(errno));
    } else if (kept < 0) {
        return failed(errno, FileFailure::systemWords(errno));
    } else if (!Durability::syncFile(kept, &reason)) {
        return failed(errno, reason);
    }
    if (::rename(name.constData(), QFile::encodeName(m_target).constData()) != 0)
        return failed(errno, FileFailure::systemWords(errno));
    m_made = false;
    // Without the folder's wait a power cut can take the new name back, and the file would
    // stay under its own name: its note goes only after the wait. From here on the file is in
    // place, and a failure says so.
    const bool synced = Durability::syncFolder(QFileInfo(m_target).absolutePath(), kept, &reason);
    const int systemError = errno;
    forget();
    if (!synced)
        *failure = FileFailure::folderNotSynced(m_target, systemError, reason);
    return synced;
}

void PendingFile::forget()
{
    closeHandle();
    if (std::exchange(m_made, false))
        removeWithJournals(m_path);
    letGo(std::exchange(m_endSlot, -1));
    filesBeingWritten().remove(m_path);
    if (const QSqlDatabase db = journal(); std::exchange(m_noted, false) && db.isValid())
        clearNote(db, m_path);
}

DbResult<void> PendingFiles::removeLeftovers(const QSqlDatabase& db)
{
    const DbResult<RecordSet> notes =
        readRecordSet(db, QStringLiteral("SELECT Path FROM tblPendingFile"), {});
    if (!notes)
        return notes.failure();
    for (const QSqlRecord& row : notes->rows()) {
        const QString path = row.value(0).toString();
        if (filesBeingWritten().contains(path))
            continue;
        // A name the program never gives is no file of its own: only its note goes.
        const bool ours = pendingNameForm().match(path).hasMatch() && QDir::cleanPath(path) == path;
        // A disk that is not mounted now may come back with the file.
        if (ours &&
            (!QFileInfo(QFileInfo(path).absolutePath()).isDir() || !removeWithJournals(path)))
            continue;
        if (const DbResult<void> cleared = clearNote(db, path); !cleared)
            return cleared;
    }
    return {};
}
