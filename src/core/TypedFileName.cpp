#include "TypedFileName.h"

#include "FileFailure.h"
#include "FileNameEnding.h"
#include "ProgramFiles.h"
#include "ProgramState.h"
#include "ResolvedPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <unistd.h>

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

// The name typed: blanks before and after it are no part of it (the archive trims them as
// well), nor is a pair of double quotes around the whole of it.
QString nameTyped(const QString& typed)
{
    const QString name = typed.trimmed();
    if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')) &&
        !name.mid(1, name.size() - 2).contains(QLatin1Char('"')))
        return name.mid(1, name.size() - 2).trimmed();
    return name;
}

// The full path of a typed name, or "" when none was typed; "~" stands for the home folder,
// as in a shell. A ".." in it is left to the system, which takes it after a linked folder
// where the text does not say.
QString fullPath(const QString& typed, const QString& folder)
{
    QString path = nameTyped(typed);
    if (path.isEmpty())
        return {};
    if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/")))
        path = QDir::homePath() + path.mid(1);
    return ResolvedPath::tidy(QDir(folder).filePath(path));
}

} // namespace

TypedFileName TypedFileName::toSave(const QString& typed, const QString& folder,
                                    const QString& chosenFilter, const QStringList& filters,
                                    bool endingNamesFormat)
{
    const QString path = fullPath(typed, folder);
    if (path.isEmpty())
        return {};
    if (QFileInfo(path).isDir())
        return named(Kind::Folder, path);
    // A folder on the way that is missing, or a file standing where one should be; a name
    // typed with a final "/" names a folder, which is missing too. A path through more links
    // than the system follows leads nowhere.
    const QString place =
        nameTyped(typed).endsWith(QLatin1Char('/')) ? path + QLatin1Char('/') : path;
    if (const int error = ResolvedPath::of(place).error();
        error == ENOENT || error == ENOTDIR || error == ELOOP)
        return refused(place, error == ELOOP ? ELOOP : ENOENT);
    if (const QString name = QFileInfo(path).fileName(); FileNameEnding::isOnlyAnEnding(name))
        return refused(QStringLiteral("\"%1\" is only an ending, not a file name.  Please type a "
                                      "name in front of it.")
                           .arg(name));
    const QString file = FileNameEnding::complete(path, chosenFilter, filters);
    const QString fileName = QFileInfo(file).fileName();
    if (endingNamesFormat && !FileNameEnding::hasOfferedEnding(fileName, filters)) {
        QStringList endings = FileNameEnding::offeredEndings(filters);
        const QString last = endings.isEmpty() ? QString() : endings.takeLast();
        return refused(
            QStringLiteral("\"%1\" has no ending that says in which format to write it.  Please "
                           "choose a type under \"Files of type\", or end the name in .%2 or .%3.")
                .arg(fileName, endings.join(QStringLiteral(", .")), last));
    }
    if (QFileInfo(file).isDir())
        return refused(file, EISDIR);
    if (const QString refusal = ProgramFiles::targetRefusal(MainConnection(), file);
        !refusal.isEmpty())
        return refused(refusal);
    // A folder the user may not write to, or a file there that may not be replaced, is told
    // while the dialog is up, without making a file to find out.
    if (const ResolvedPath target = ResolvedPath::of(file); target.ok()) {
        const QFileInfo written(target.path());
        const QByteArray folder = QFile::encodeName(written.absolutePath());
        errno = 0;
        if (::access(folder.constData(), W_OK | X_OK) != 0 && (errno == EACCES || errno == EROFS))
            return refused(file, errno);
        if (written.exists() && !written.isWritable())
            return refused(file, EACCES);
    }
    return named(Kind::File, file);
}

TypedFileName TypedFileName::toOpen(const QString& typed, const QString& folder)
{
    const QString path = fullPath(typed, folder);
    if (path.isEmpty())
        return {};
    if (QFileInfo(path).isDir())
        return named(Kind::Folder, path);
    if (const QString refusal = ProgramFiles::sourceRefusal(path); !refusal.isEmpty())
        return refused(refusal);
    return named(Kind::File, path);
}
