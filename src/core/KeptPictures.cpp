/*
 * Caches icons by name in a hash kept as a dynamic property of the current application style, so
 * make runs only on the first request for each name while that style lives.
 */
#include "KeptPictures.h"

#include <QApplication>
#include <QStyle>
#include <QVariant>

QIcon keptPicture(const QString& name, const std::function<QIcon()>& make)
{
    QStyle* style = QApplication::style();
    const char* const kept = "zapKeptPictures";
    QVariantHash pictures = style->property(kept).toHash();
    if (const auto found = pictures.constFind(name); found != pictures.constEnd())
        return found.value().value<QIcon>();
    const QIcon icon = make();
    pictures.insert(name, icon);
    // The property holds a copy of the hash, so the grown hash must be set back.
    style->setProperty(kept, pictures);
    return icon;
}
