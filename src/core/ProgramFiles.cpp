#include "ProgramFiles.h"

#include "FileFailure.h"
#include "ProgramDatabases.h"
#include "ProgramState.h"
#include "ResolvedPath.h"
#include "ShippedFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <optional>
#include <sys/stat.h>

namespace {

using OwnFile = ProgramState::OwnFile;

// What a file of a program folder is to the program, for the sentence that names it.
enum class Role
{
    Lock,
    Database,
    ImportErrorLog,
    CompanyLogo,
    Program,
    UserGuide,
    Picture,
    SampleList,
    Installed
};

// A file that a program folder keeps for the program: one the program makes there, or one an
// install puts there.
struct KeptFile
{
    // Its place in a program folder ("Db/dbOptions.pre").
    QString name;
    Role role;
};

// What a file an install puts at `name` is: beside the databases, a sample import list; beside
// the company logo, a picture.
Role shippedRole(const QString& name)
{
    if (name == ShippedFiles::executable())
        return Role::Program;
    if (name == ShippedFiles::userGuide())
        return Role::UserGuide;
    const QString folder = QFileInfo(name).path();
    if (folder == QFileInfo(ProgramState::ownFileName(OwnFile::CompanyLogo)).path())
        return Role::Picture;
    if (folder == QFileInfo(ProgramState::ownFileName(OwnFile::BusinessDatabase)).path())
        return Role::SampleList;
    return Role::Installed;
}

const QList<KeptFile>& keptFiles()
{
    static const QList<KeptFile> files = [] {
        QList<KeptFile> kept{
            {ProgramState::ownFileName(OwnFile::Lock), Role::Lock},
            {ProgramState::ownFileName(OwnFile::BusinessDatabase), Role::Database},
            {ProgramState::ownFileName(OwnFile::OptionsDatabase), Role::Database},
            {ProgramState::ownFileName(OwnFile::ImportErrorLog), Role::ImportErrorLog},
            {ProgramState::ownFileName(OwnFile::CompanyLogo), Role::CompanyLogo}};
        for (const QString& shipped : ShippedFiles::all())
            kept.append({shipped, shippedRole(shipped)});
        return kept;
    }();
    return files;
}

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// A path as named and as the system finds it.
struct Names
{
    // Absolute, as named; "." parts dropped.
    QString named;
    // Named without "..", so that its text says where it is: what it names can be judged by
    // the name (a file of a program folder reached through a linked folder is still that).
    bool namedSaysWhere = false;
    // Links followed and folders made real as the system does (ResolvedPath); "" when the
    // path leads nowhere.
    QString real;
    // The name itself is a link.
    bool isLink = false;
};

Names namesOf(const QString& path)
{
    Names names;
    names.named = ResolvedPath::tidy(
        QDir::isAbsolutePath(path) ? path : QDir::currentPath() + QLatin1Char('/') + path);
    names.namedSaysWhere = !names.named.split(QLatin1Char('/')).contains(QStringLiteral(".."));
    if (const ResolvedPath resolved = ResolvedPath::of(path); resolved.ok())
        names.real = resolved.path();
    names.isLink = QFileInfo(path).isSymLink();
    return names;
}

// The folder the program runs from, or one that the program has started from or keeps its
// books in.
bool isProgramFolder(const QString& folder)
{
    if (const QString ours = ProgramState::ApplicationFolder; !ours.isEmpty()) {
        const QFileInfo info(ours);
        if (QDir::cleanPath(info.absoluteFilePath()) == folder ||
            (info.exists() && info.canonicalFilePath() == folder))
            return true;
    }
    const QDir dir(folder);
    const QFileInfo lock(dir.filePath(ProgramState::ownFileName(OwnFile::Lock)));
    return lock.exists() || lock.isSymLink() ||
           QFileInfo::exists(dir.filePath(ProgramState::ownFileName(OwnFile::BusinessDatabase)));
}

// Which kept file `name` (absolute and clean) is, and in which program folder.
std::optional<KeptFile> ownFileNamed(const QString& name, QString* folder)
{
    QString file = name;
    bool journal = false;
    for (const QString& suffix : journalSuffixes()) {
        if (file.endsWith(suffix)) {
            file.chop(suffix.size());
            journal = true;
            break;
        }
    }
    for (const KeptFile& own : keptFiles()) {
        const QString place = QLatin1Char('/') + own.name;
        if (!file.endsWith(place) || (journal && own.role != Role::Database))
            continue;
        *folder = file.left(file.size() - place.size());
        if (folder->isEmpty())
            *folder = QStringLiteral("/");
        if (own.role == Role::Lock || isProgramFolder(*folder))
            return own;
    }
    return std::nullopt;
}

// The sentence that names a kept file by its role: %1 the file, %2 its program folder.
QString sentenceOf(Role role)
{
    switch (role) {
    case Role::Lock:
        return QStringLiteral(
            "%1 is the lock file that keeps the program from running twice on the program folder "
            "%2.");
    case Role::Database:
        return QStringLiteral("%1 is a database of the program, kept in the program folder %2.");
    case Role::ImportErrorLog:
        return QStringLiteral("%1 is the import error log of the program folder %2, which the "
                              "program writes anew after an import.");
    case Role::CompanyLogo:
        return QStringLiteral("%1 is the company logo of the program folder %2, which the "
                              "program writes anew from the settings.");
    case Role::Program:
        return QStringLiteral("%1 is the program itself, installed in the program folder %2.");
    case Role::UserGuide:
        return QStringLiteral("%1 is the User's Guide, installed in the program folder %2.");
    case Role::Picture:
        return QStringLiteral(
            "%1 is a picture that the program shows, installed in the program folder %2.");
    case Role::SampleList:
        return QStringLiteral("%1 is a sample import list, installed in the program folder %2.");
    case Role::Installed:
        return QStringLiteral("%1 is installed with the program in the program folder %2.");
    }
    return QString();
}

QString describe(Role role, const QString& subject, const QString& folder)
{
    return sentenceOf(role).arg(subject, shown(folder));
}

// Which file of the program folder it runs from `file`, an existing file, is under another
// name (a hard link): its name stands for the program's file as much as the file's own name.
std::optional<KeptFile> ownFileLinked(const QString& file, QString* ownName)
{
    const QString ours = ProgramState::ApplicationFolder;
    struct stat target
    {
    };
    // A file of one name is no other's.
    if (ours.isEmpty() || ::stat(QFile::encodeName(file).constData(), &target) != 0 ||
        !S_ISREG(target.st_mode) || target.st_nlink < 2)
        return std::nullopt;
    for (const KeptFile& own : keptFiles()) {
        const QString name = QDir(ours).filePath(own.name);
        QStringList names{name};
        if (own.role == Role::Database) {
            for (const QString& suffix : journalSuffixes())
                names << name + suffix;
        }
        for (const QString& candidate : names) {
            struct stat info
            {
            };
            if (::stat(QFile::encodeName(candidate).constData(), &info) == 0 &&
                info.st_dev == target.st_dev && info.st_ino == target.st_ino) {
                *ownName = candidate;
                return own;
            }
        }
    }
    return std::nullopt;
}

} // namespace

QString ProgramFiles::ownFileDescription(const QSqlDatabase& current, const QString& path)
{
    const Names names = namesOf(path);
    QStringList judged;
    if (names.namedSaysWhere)
        judged << names.named;
    if (!names.real.isEmpty() && names.real != names.named)
        judged << names.real;
    for (const QString& name : judged) {
        QString folder;
        if (const std::optional<KeptFile> own = ownFileNamed(name, &folder)) {
            const QString subject = name == names.named
                                        ? shown(name)
                                        : (names.isLink ? QStringLiteral("%1 (a link to %2)")
                                                        : QStringLiteral("%1 (which leads to %2)"))
                                              .arg(shown(names.named), shown(name));
            return describe(own->role, subject, folder);
        }
    }
    QString ownName;
    if (const std::optional<KeptFile> own = ownFileLinked(names.real, &ownName)) {
        return describe(
            own->role,
            QStringLiteral("%1 (a hard link to %2)").arg(shown(names.named), shown(ownName)),
            ProgramState::ApplicationFolder);
    }
    if (isProgramDatabaseFile(current, names.real.isEmpty() ? path : names.real))
        return QStringLiteral("%1 is a database that the program works with.")
            .arg(shown(names.named));
    return QString();
}

bool ProgramFiles::holdsOwnFiles(const QString& folder)
{
    const ResolvedPath place = ResolvedPath::of(folder);
    if (!place.ok())
        return false;
    if (const QString ours = ProgramState::ApplicationFolder; !ours.isEmpty()) {
        const ResolvedPath program = ResolvedPath::of(ours);
        if (program.ok() && (place.path() == program.path() ||
                             place.path().startsWith(program.path() + QLatin1Char('/'))))
            return true;
    }
    const QDir dir(place.path());
    for (const KeptFile& own : keptFiles()) {
        const QString file = dir.filePath(QFileInfo(own.name).fileName());
        QString programFolder;
        if (QFileInfo::exists(file) && ownFileNamed(file, &programFolder))
            return true;
    }
    return false;
}

QString ProgramFiles::targetRefusal(const QSqlDatabase& current, const QString& path)
{
    // The system would not write there; neither is it judged by a chain it would not follow.
    if (ResolvedPath::of(path).error() == ELOOP) {
        const FileFailure loop = FileFailure::of(path, ELOOP, QString());
        return loop.description() + QStringLiteral("  ") + loop.remedy();
    }
    if (const QString own = ownFileDescription(current, path); !own.isEmpty())
        return own + QStringLiteral("  Please choose another file name.");
    if (const FileFailure special = FileFailure::notAFile(path);
        special.cause() != FileFailure::Cause::None)
        return special.description() + QStringLiteral("  ") + special.remedy();
    return QString();
}

QString ProgramFiles::linkRefusal(const QSqlDatabase& current, const QString& path)
{
    // Only the file's own name matters: a program folder reached through a link is no other.
    const QFileInfo info(path);
    if (!info.isSymLink())
        return QString();
    const QString leadsTo = ownFileDescription(current, ResolvedPath::linkTarget(path));
    if (leadsTo.isEmpty())
        return QString();
    return QStringLiteral("%1 is a link.  %2  Please remove the link %1.")
        .arg(shown(QDir::cleanPath(info.absoluteFilePath())), leadsTo);
}

QString ProgramFiles::sourceRefusal(const QString& path)
{
    if (QFileInfo(path).isDir())
        return QStringLiteral("%1 is a folder, not a file.  Please choose a file.")
            .arg(shown(QDir::cleanPath(QFileInfo(path).absoluteFilePath())));
    if (const FileFailure special = FileFailure::notAFile(path);
        special.cause() != FileFailure::Cause::None)
        return special.description() + QStringLiteral("  Please choose a file.");
    return QString();
}
