/*
 * Checks that after keepStandardPictures has run, even twice, the application style's standard
 * icons look the same as those drawn by a separate style made from the same name. Each icon is
 * checked with no option, left-to-right and right-to-left, and asking again must return the icon
 * with the same cache key.
 */
#include "KeptPictures.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QtTest>

#include <memory>

class tst_KeptPictures : public QObject
{
    Q_OBJECT
private slots:
    void standardPicturesAreTheStylesKeptOnce();
};

// Each standard picture, for each writing direction, is the one the style draws,
// and asking again gives the kept one.
void tst_KeptPictures::standardPicturesAreTheStylesKeptOnce()
{
    // The reference style is created before anything is kept, from the same name, so its drawings
    // are the expected ones.
    const std::unique_ptr<QStyle> plain(QStyleFactory::create(applicationStyleName()));
    keepStandardPictures();
    // A second call must leave every result below unchanged.
    keepStandardPictures();
    QStyle* style = QApplication::style();
    QStyleOption leftToRight;
    QStyleOption rightToLeft;
    rightToLeft.direction = Qt::RightToLeft;
    for (const QStyle::StandardPixmap picture :
         {QStyle::SP_FileIcon, QStyle::SP_TrashIcon, QStyle::SP_DialogSaveButton,
          QStyle::SP_ToolBarHorizontalExtensionButton}) {
        for (const QStyleOption* option :
             {static_cast<QStyleOption*>(nullptr), &leftToRight, &rightToLeft}) {
            const QIcon kept = style->standardIcon(picture, option);
            QCOMPARE(kept.pixmap(16).toImage(),
                     plain->standardIcon(picture, option).pixmap(16).toImage());
            // Equal cache keys mean the second request gave back the same icon data, not a fresh
            // drawing.
            QCOMPARE(style->standardIcon(picture, option).cacheKey(), kept.cacheKey());
        }
    }
    // The extension button is drawn differently for each direction, so kept icons must be told
    // apart by direction as well as by picture.
    QVERIFY(style->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &rightToLeft)
                .pixmap(16)
                .toImage() !=
            style->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &leftToRight)
                .pixmap(16)
                .toImage());
}

QTEST_MAIN(tst_KeptPictures)
#include "tst_KeptPictures.moc"
