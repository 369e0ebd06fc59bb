#include "TypedFileName.h"

#include "FileFailure.h"
#include "FileNameEnding.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace {

TypedFileName named(TypedFileName::Kind kind, const QString& path)
{
    TypedFileName name;
    name.kind = kind;
    name.path = path;
    return name;
}

TypedFileName refused(const QString& why)
{
    TypedFileName name;
    name.kind = TypedFileName::Kind::Refused;
    name.refusal = why;
    return name;
}

// A file that cannot be made at path, told as an export tells it.
TypedFileName refused(const QString& path, int systemError)
{
    const FileFailure failure = FileFailure::of(path, systemError, QString());
    return refused(failure.description() + QStringLiteral("  ") + failure.remedy());
}

// The full path of a typed name, or "" when none was typed. Blanks before and after it are
// no part of it (the archive trims them as well), and "~" stands for the home folder, as in
// a shell.
QString fullPath(const QString& typed, const QString& folder)
{
    QString path = typed.trimmed();
    if (path.isEmpty())
        return {};
    if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/")))
        path = QDir::homePath() + path.mid(1);
    return QFileInfo(QDir(folder), path).absoluteFilePath();
}

} // namespace

TypedFileName TypedFileName::toSave(const QString& typed, const QString& folder,
                                    const QString& chosenFilter, const QStringList& filters)
{
    const QString path = fullPath(typed, folder);
    if (path.isEmpty())
        return {};
    if (QFileInfo(path).isDir())
        return named(Kind::Folder, path);
    // A folder on the way that is missing, or a file standing where one should be; a name
    // typed with a final "/" names a folder, which is missing too.
    const QFileInfo place(typed.trimmed().endsWith(QLatin1Char('/')) ? path + QLatin1Char('/')
                                                                     : path);
    if (!QFileInfo(place.absolutePath()).isDir())
        return refused(place.filePath(), ENOENT);
    const QString file = FileNameEnding::complete(path, chosenFilter, filters);
    const QString fileName = QFileInfo(file).fileName();
    if (FileNameEnding::isOnlyAnEnding(fileName, filters))
        return refused(QStringLiteral("\"%1\" is only an ending, not a file name.  Please type a "
                                      "name in front of it.")
                           .arg(fileName));
    if (QFileInfo(file).isDir())
        return refused(file, EISDIR);
    return named(Kind::File, file);
}

TypedFileName TypedFileName::toOpen(const QString& typed, const QString& folder)
{
    const QString path = fullPath(typed, folder);
    if (path.isEmpty())
        return {};
    return named(QFileInfo(path).isDir() ? Kind::Folder : Kind::File, path);
}
