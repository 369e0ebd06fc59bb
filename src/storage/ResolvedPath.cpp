#include "ResolvedPath.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The names of a path in order; a final "/" makes the last of them a folder, as "." after it
// does.
QStringList namesIn(const QString& path)
{
    QStringList names = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (path.endsWith(QLatin1Char('/')) && !names.isEmpty())
        names << QStringLiteral(".");
    return names;
}

// What the link at `link` holds, as written; "" when it is no link or cannot be read.
QString readLink(const QString& link)
{
    const QByteArray name = QFile::encodeName(link);
    QByteArray target(256, '\0');
    for (;;) {
        const ssize_t length = ::readlink(name.constData(), target.data(), size_t(target.size()));
        if (length < 0)
            return QString();
        if (length < target.size())
            return QFile::decodeName(target.left(length));
        target.resize(target.size() * 2);
    }
}

} // namespace

ResolvedPath ResolvedPath::of(const QString& path)
{
    ResolvedPath resolved;
    const auto found = [&resolved](const QString& file) {
        resolved.m_path = file.isEmpty() ? QStringLiteral("/") : file;
        return resolved;
    };
    const auto failed = [&resolved](int error) {
        resolved.m_error = error;
        return resolved;
    };
    if (path.isEmpty())
        return failed(ENOENT);
    QStringList rest =
        namesIn(QDir::isAbsolutePath(path) ? path : QDir::currentPath() + QLatin1Char('/') + path);
    // The real folder reached so far, "" for the root.
    QString folder;
    int links = 0;
    while (!rest.isEmpty()) {
        const QString name = rest.takeFirst();
        const bool last = rest.isEmpty();
        if (name == QLatin1String(".") || name == QLatin1String("..")) {
            if (name == QLatin1String(".."))
                folder.truncate(std::max(qsizetype(0), folder.lastIndexOf(QLatin1Char('/'))));
            if (last)
                return found(folder);
            continue;
        }
        const QString entry = folder + QLatin1Char('/') + name;
        struct stat info
        {
        };
        if (::lstat(QFile::encodeName(entry).constData(), &info) != 0) {
            // Nothing there yet: the file a write would make, when it is the last name.
            if (errno == ENOENT && last)
                return found(entry);
            return failed(errno);
        }
        if (S_ISLNK(info.st_mode)) {
            if (++links > kMostLinks)
                return failed(ELOOP);
            const QString target = readLink(entry);
            if (target.isEmpty())
                return failed(ENOENT);
            // Its names stand in its place, looked up from the folder it stands in.
            if (target.startsWith(QLatin1Char('/')))
                folder.clear();
            rest = namesIn(target) + rest;
            continue;
        }
        if (S_ISDIR(info.st_mode)) {
            folder = entry;
            if (last)
                return found(folder);
            continue;
        }
        if (!last)
            return failed(ENOTDIR);
        return found(entry);
    }
    return found(folder);
}

QString ResolvedPath::linkTarget(const QString& link)
{
    const QString target = readLink(link);
    if (target.isEmpty())
        return QString();
    if (target.startsWith(QLatin1Char('/')))
        return tidy(target);
    const QString named = tidy(link);
    const qsizetype slash = named.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0    ? QStringLiteral(".")
                           : slash == 0 ? QStringLiteral("/")
                                        : named.left(slash);
    const ResolvedPath real = of(folder);
    return tidy((real.ok() ? real.path() : folder) + QLatin1Char('/') + target);
}

QString ResolvedPath::tidy(const QString& path)
{
    const bool absolute = path.startsWith(QLatin1Char('/'));
    const auto joined = [absolute](const QStringList& names) {
        const QString text = names.join(QLatin1Char('/'));
        return absolute ? QLatin1Char('/') + text : text;
    };
    QStringList kept;
    for (const QString& name : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (name == QLatin1String("."))
            continue;
        if (name == QLatin1String("..")) {
            // The parent of a folder that is no link is the folder it was named in; after a link
            // only the system knows.
            struct stat info
            {
            };
            if (kept.isEmpty() && absolute)
                continue;
            if (!kept.isEmpty() && kept.last() != QLatin1String("..") &&
                ::lstat(QFile::encodeName(joined(kept)).constData(), &info) == 0 &&
                S_ISDIR(info.st_mode)) {
                kept.removeLast();
                continue;
            }
        }
        kept << name;
    }
    if (kept.isEmpty())
        return absolute ? QStringLiteral("/") : QStringLiteral(".");
    return joined(kept);
}
