#include "ProgramFiles.h"

#include "FileFailure.h"
#include "ProgramDatabases.h"
#include "ProgramState.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace {

using OwnFile = ProgramState::OwnFile;

constexpr OwnFile kOwnFiles[] = {OwnFile::Lock, OwnFile::BusinessDatabase, OwnFile::OptionsDatabase,
                                 OwnFile::ImportErrorLog, OwnFile::CompanyLogo};

// As many links as the system follows before it gives up on a loop.
constexpr int kMostLinksFollowed = 40;

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// A path as named (absolute and clean), and the file its links lead to when that is another.
// The file need not exist: then a link that leads nowhere yet is followed to the file that a
// write would make (as QSaveFile follows it), and the links of that file's folder as well.
QStringList namesOf(const QString& path)
{
    const QFileInfo info(path);
    const QString named = QDir::cleanPath(info.absoluteFilePath());
    QString real;
    if (info.exists()) {
        real = info.canonicalFilePath();
    } else {
        QFileInfo made = info;
        for (int hops = 0; made.isSymLink() && hops < kMostLinksFollowed; ++hops)
            made.setFile(made.symLinkTarget());
        const QFileInfo folder(made.absolutePath());
        real = folder.exists() ? QDir(folder.canonicalFilePath()).filePath(made.fileName())
                               : QDir::cleanPath(made.absoluteFilePath());
    }
    QStringList names{named};
    if (!real.isEmpty() && real != named)
        names << real;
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

} // namespace

QString ProgramFiles::ownFileDescription(const QSqlDatabase& current, const QString& path)
{
    const QStringList names = namesOf(path);
    for (const QString& name : names) {
        QString folder;
        if (const std::optional<OwnFile> own = ownFileNamed(name, &folder)) {
            const QString subject =
                name == names.first()
                    ? shown(name)
                    : QStringLiteral("%1 (a link to %2)").arg(shown(names.first()), shown(name));
            return describe(*own, subject, folder);
        }
    }
    if (isProgramDatabaseFile(current, path))
        return QStringLiteral("%1 is a database that the program works with.")
            .arg(shown(names.first()));
    return QString();
}

QString ProgramFiles::targetRefusal(const QSqlDatabase& current, const QString& path)
{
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
    const QString target = info.exists() ? info.canonicalFilePath() : info.symLinkTarget();
    const QString leadsTo = ownFileDescription(current, target);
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
