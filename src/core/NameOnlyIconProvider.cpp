/*
 * Gives icons and type texts from a file's name alone. The icon depends only on whether the entry
 * is a folder, and the type comes from matching the extension in the MIME database, so no file is
 * opened. One instance is made on the first call and returned from then on.
 */
#include "NameOnlyIconProvider.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeDatabase>

namespace {

class NameOnlyIconProvider : public QFileIconProvider
{
public:
    QIcon icon(const QFileInfo& info) const override
    {
        return QFileIconProvider::icon(info.isDir() ? Folder : File);
    }
    QString type(const QFileInfo& info) const override
    {
        if (!info.isFile())
            return QFileIconProvider::type(info);
        const QMimeType mime =
            QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
        // Falls back to the MIME name when the type has no description; an extension with no match
        // gives the database's default type.
        return mime.comment().isEmpty() ? mime.name() : mime.comment();
    }
};

} // namespace

QAbstractFileIconProvider* nameOnlyIconProvider()
{
    static NameOnlyIconProvider* const provider = new NameOnlyIconProvider;
    return provider;
}
