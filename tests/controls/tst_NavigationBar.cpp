/*
 * Builds a NavigationBar in a 121 by 400 window, makes one item current and marks another as under
 * the mouse, then grabs each of three item buttons and measures how well its caption stands out.
 * captionContrast collects the relative luminance (the WCAG formula with sRGB linearisation) of
 * every pixel in the caption band. It takes the most common shade as the panel and the extreme
 * farthest from it as the text, then returns their contrast ratio. A plain item must reach 3.0,
 * and the current and hovered items must reach 4.5.
 */
#include "NavigationBar.h"
#include "WindowRegistry.h"

#include <QAbstractButton>
#include <QtTest>

#include <algorithm>
#include <cmath>

namespace {

double luminance(QRgb rgb)
{
    const auto channel = [](int v) {
        const double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) +
           0.0722 * channel(qBlue(rgb));
}

// How far the caption's strokes stand out from the panel they are painted on: the
// panel is the caption band's most frequent shade, the text its farthest one.
double captionContrast(QAbstractButton* button)
{
    const QImage image = button->grab().toImage();
    // The band starts 4 pixels below the icon, and the 3-pixel margins on each side and at the
    // bottom leave the button's edge out of the sample.
    const int top = button->iconSize().height() + 4;
    QList<double> shades;
    for (int y = top; y < image.height() - 3; ++y) {
        for (int x = 3; x < image.width() - 3; ++x)
            shades.append(luminance(image.pixel(x, y)));
    }
    std::sort(shades.begin(), shades.end());
    double panel = shades.first();
    int best = 0;
    for (int i = 0, run = 0; i < shades.size(); ++i) {
        // Shades are sorted, so a run counts neighbours within 0.005 of each other: for 0.20,
        // 0.202, 0.203, 0.9 the run reaches 3 at 0.203, which becomes the panel.
        run = (i > 0 && std::abs(shades.at(i) - shades.at(i - 1)) < 0.005) ? run + 1 : 1;
        if (run > best) {
            best = run;
            panel = shades.at(i);
        }
    }
    const double text = std::abs(shades.first() - panel) > std::abs(shades.last() - panel)
                            ? shades.first()
                            : shades.last();
    // For a panel of 0.9 and text of 0.1 this gives 0.95 / 0.15, about 6.33.
    return (std::max(panel, text) + 0.05) / (std::min(panel, text) + 0.05);
}

} // namespace

class TestNavigationBar : public QObject
{
    Q_OBJECT

private slots:
    void everyItemReadsClearlyOnItsPanel()
    {
        QWidget window;
        auto* bar = new NavigationBar(&window);
        FillNavigationBar(bar);
        bar->resize(121, 400);
        window.resize(121, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        bar->setCurrentItem(QStringLiteral("Invoice"));

        QAbstractButton* plain = bar->itemButton(QStringLiteral("Product"));
        QAbstractButton* current = bar->itemButton(QStringLiteral("Invoice"));
        QAbstractButton* hovered = bar->itemButton(QStringLiteral("Quotation"));
        // The attribute makes the style paint the button as hovered without a real mouse over it.
        hovered->setAttribute(Qt::WA_UnderMouse);
        QVERIFY(captionContrast(plain) >= 3.0);
        QVERIFY2(captionContrast(current) >= 4.5,
                 qPrintable(QString::number(captionContrast(current))));
        QVERIFY2(captionContrast(hovered) >= 4.5,
                 qPrintable(QString::number(captionContrast(hovered))));
    }
};

QTEST_MAIN(TestNavigationBar)
#include "tst_NavigationBar.moc"
