#include "ProgramFiles.h"

#include "FileFailure.h"
#include "ProgramDatabases.h"
#include "ProgramState.h"
#include "ResolvedPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <optional>
#include <sys/stat.h>

namespace {

using OwnFile = ProgramState::OwnFile;

constexpr OwnFile kOwnFiles[] = {OwnFile::Lock, OwnFile::BusinessDatabase, OwnFile::OptionsDatabase,
                                 OwnFile::ImportErrorLog, OwnFile::CompanyLogo};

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

bool isDatabase(OwnFile file)
{
    return file == OwnFile::BusinessDatabase || file == OwnFile::OptionsDatabase;
}

// Which own file `name` (absolute and clean) is, and in which program folder.
std::optional<OwnFile> ownFileNamed(const QString& name, QString* folder)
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
    for (const OwnFile own : kOwnFiles) {
        const QString place = QLatin1Char('/') + ProgramState::ownFileName(own);
        if (!file.endsWith(place) || (journal && !isDatabase(own)))
            continue;
        *folder = file.left(file.size() - place.size());
        if (folder->isEmpty())
            *folder = QStringLiteral("/");
        if (own == OwnFile::Lock || isProgramFolder(*folder))
            return own;
    }
    return std::nullopt;
}

QString describe(OwnFile file, const QString& subject, const QString& folder)
{
    switch (file) {
    case OwnFile::Lock:
        return QStringLiteral("%1 is the lock file that keeps the program from running twice on "
                              "the program folder %2.")
            .arg(subject, shown(folder));
    case OwnFile::BusinessDatabase:
    case OwnFile::OptionsDatabase:
        return QStringLiteral("%1 is a database of the program, kept in the program folder %2.")
            .arg(subject, shown(folder));
    case OwnFile::ImportErrorLog:
        return QStringLiteral("%1 is the import error log of the program folder %2, which the "
                              "program writes anew after an import.")
            .arg(subject, shown(folder));
    case OwnFile::CompanyLogo:
        return QStringLiteral("%1 is the company logo of the program folder %2, which the "
                              "program writes anew from the settings.")
            .arg(subject, shown(folder));
    }
    return QString();
}

// Which file of the program folder it runs from `file`, an existing file, is under another
// name (a hard link): its name stands for the program's file as much as the file's own name.
std::optional<OwnFile> ownFileLinked(const QString& file, QString* ownName)
{
    const QString ours = ProgramState::ApplicationFolder;
    struct stat target
    {
    };
    // A file of one name is no other's.
    if (ours.isEmpty() || ::stat(QFile::encodeName(file).constData(), &target) != 0 ||
        !S_ISREG(target.st_mode) || target.st_nlink < 2)
        return std::nullopt;
    for (const OwnFile own : kOwnFiles) {
        const QString name = QDir(ours).filePath(ProgramState::ownFileName(own));
        QStringList names{name};
        if (isDatabase(own)) {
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
        if (const std::optional<OwnFile> own = ownFileNamed(name, &folder)) {
            const QString subject = name == names.named
                                        ? shown(name)
                                        : (names.isLink ? QStringLiteral("%1 (a link to %2)")
                                                        : QStringLiteral("%1 (which leads to %2)"))
                                              .arg(shown(names.named), shown(name));
            return describe(*own, subject, folder);
        }
    }
    QString ownName;
    if (const std::optional<OwnFile> own = ownFileLinked(names.real, &ownName)) {
        return describe(
            *own, QStringLiteral("%1 (a hard link to %2)").arg(shown(names.named), shown(ownName)),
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
    for (const OwnFile own : kOwnFiles) {
        const QString file = dir.filePath(QFileInfo(ProgramState::ownFileName(own)).fileName());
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
