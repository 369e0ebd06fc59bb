/*
 * Keeps made icons in a hash stored as a property of the application's style, so each is made once
 * per style; a proxy style sends every standard icon through that hash, and the style's name is
 * read past any proxy.
 */
#include "KeptPictures.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QVariant>

namespace {

class StandardPicturesKeepingStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    // A standard picture depends on the writing direction alone.
    QIcon standardIcon(StandardPixmap picture, const QStyleOption* option,
                       const QWidget* widget) const override
    {
        const bool rightToLeft =
            option ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
        // The key holds the picture's number and the direction, so a left-to-right and a
        // right-to-left picture are kept apart.
        return keptPicture(QStringLiteral("standard %1 %2").arg(int(picture)).arg(rightToLeft),
                           [&] { return QProxyStyle::standardIcon(picture, option, widget); });
    }
};

} // namespace

QIcon keptPicture(const QString& name, const std::function<QIcon()>& make)
{
    QStyle* style = QApplication::style();
    const char* const kept = "zapKeptPictures";
    QVariantHash pictures = style->property(kept).toHash();
    if (const auto found = pictures.constFind(name); found != pictures.constEnd())
        return found.value().value<QIcon>();
    const QIcon icon = make();
    pictures.insert(name, icon);
    // The hash is read out and written back whole; a new style has no such property and so starts
    // with no pictures.
    style->setProperty(kept, pictures);
    return icon;
}

void keepStandardPictures()
{
    // A second call finds the proxy in force and does nothing; otherwise the proxy gets as its
    // base a fresh style of the name applicationStyleName reads.
    if (!dynamic_cast<StandardPicturesKeepingStyle*>(QApplication::style()))
        QApplication::setStyle(
            new StandardPicturesKeepingStyle(QStyleFactory::create(applicationStyleName())));
}

QString applicationStyleName()
{
    QStyle* style = QApplication::style();
    if (const auto* proxy = qobject_cast<QProxyStyle*>(style))
        style = proxy->baseStyle();
    return style->name();
}
