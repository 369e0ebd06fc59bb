/*
 * Unit tests for LayoutCanvas, run without any window on a small hand-built layout. Before each
 * test and each data row, init builds a fresh PrintLayout with smallLayout and loads it into a new
 * canvas. Each test then drives the canvas the way the editor's controls would: selecting, typing
 * coordinate text, arrow keys, drops, resize and formatting commands, and band buttons. It checks
 * the resulting element geometry or the Outcome each call returns. The last test writes the canvas
 * back into the layout with collectInto and reads the stored strings. Most moves pass a 60-twip
 * grid step.
 */
#include "AppGlobals.h"
#include "LayoutCanvas.h"
#include "LayoutControl.h"
#include "PictureLayoutControl.h"
#include "PrintLayout.h"

#include <QtTest>

#include <memory>

namespace {

// An A4 layout with bands 5820, 420, 2102 and 836 high:
//   header  lblTitle at (1000, 600) 1000 x 240, justified; picCompanyLogo at (300, 300);
//           lne1 under them; txtHidden hidden
//   details txtItem at (1000, 0) 1000 x 200; shpGrid at (240, 0)
//   footer  lblNote at (1000, 500) 1000 x 240
std::shared_ptr<PrintLayout> smallLayout()
{
    // Band heights, in twips, are given in header, details, footer order; the canvas later reads
    // them back as band(0) to band(3).
    auto layout = std::make_shared<PrintLayout>();
    layout->LayoutName = QStringLiteral("Small");
    layout->PaperSize = QStringLiteral("A4");
    layout->setReportHeightProperty(QStringLiteral("5820,420,2102,836"));
    // The first three letters of each name are passed as the object's kind prefix, so "lbl",
    // "pic", "lne", "txt" and "shp" decide what sort of canvas element each becomes.
    const auto add = [&](const QString& name, const QString& band, const QString& co,
                         const QString& hw) {
        // AddLayoutControl has to come first: the item and control lookups below find the object
        // only after it has been added.
        layout->AddLayoutControl(name, name.left(3));
        const auto o = layout->colLayoutControls.item(name);
        o->LayoutContainerName = band;
        // Co is "x,y" but HeightWidth is "height,width", so "240,1000" makes an object 1000 wide
        // and 240 high.
        o->setCo(co);
        o->setHeightWidth(hw);
        o->Visible = true;
        // Only objects that have a control entry get a text and a font; the picture, line and
        // shape may come back null here and keep their defaults.
        if (const auto c = layout->colLayoutControls.control(name)) {
            // The text is the name without its prefix, such as "Title" for lblTitle; that is why
            // the hidden field is listed as "Data Field - Hidden".
            c->PrintOutName = name.mid(3);
            c->setFontProperty(QStringLiteral("Arial,8.25,False,False,False,False,0,1"));
        }
    };
    add(QStringLiteral("lblTitle"), QStringLiteral("picReportHeader"), QStringLiteral("1000,600"),
        QStringLiteral("240,1000"));
    add(QStringLiteral("picCompanyLogo"), QStringLiteral("picReportHeader"),
        QStringLiteral("300,300"), QStringLiteral("1000,1000"));
    add(QStringLiteral("lne1"), QStringLiteral("picReportHeader"), QStringLiteral("240,2000"),
        QStringLiteral("0,6000"));
    add(QStringLiteral("txtHidden"), QStringLiteral("picReportHeader"), QStringLiteral("240,3000"),
        QStringLiteral("240,1000"));
    add(QStringLiteral("txtItem"), QStringLiteral("picReportDetails"), QStringLiteral("1000,0"),
        QStringLiteral("200,1000"));
    add(QStringLiteral("shpGrid"), QStringLiteral("picReportDetails"), QStringLiteral("240,0"),
        QStringLiteral("400,11000"));
    add(QStringLiteral("lblNote"), QStringLiteral("picReportFooter"), QStringLiteral("1000,500"),
        QStringLiteral("240,1000"));
    // Alignment code 4 is read back by the canvas as Justify; every other text object keeps the
    // code 1 from the font string.
    layout->colLayoutControls.control(QStringLiteral("lblTitle"))->FontAlignment = 4;
    layout->colLayoutControls.item(QStringLiteral("txtHidden"))->Visible = false;
    return layout;
}

using Outcome = LayoutCanvas::Outcome;

} // namespace

class tst_LayoutCanvas : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void loadsBandsAndObjects();
    void snapsToTheGrid_data();
    void snapsToTheGrid();
    void arrowKeysMoveByOneStepInsideTheBand_data();
    void arrowKeysMoveByOneStepInsideTheBand();
    void dropsSnapAndClamp_data();
    void dropsSnapAndClamp();
    void coordinateBoxes_data();
    void coordinateBoxes();
    void widenShortenEnlargeCompress();
    void formattingActsOnTextObjectsOnly();
    void alignmentStepsOnWhenChosenAgain();
    void bandButtons();
    void paperChangeNarrowsObjectsBeyondTheMargin();
    void collectWritesTheCanvasAndKeepsLines();

private:
    // Rebuilt by init for every test, so changes made by collectInto in one test never reach the
    // next.
    std::shared_ptr<PrintLayout> m_layout;
    LayoutCanvas m_canvas;
};

// QtTest calls init before every test function and every data row, so each case starts from
// unchanged geometry and has nothing selected.
void tst_LayoutCanvas::init()
{
    m_layout = smallLayout();
    // The canvas is reassigned before load so that no selection or band state is left over from
    // the previous case.
    m_canvas = LayoutCanvas();
    m_canvas.load(*m_layout);
}

void tst_LayoutCanvas::loadsBandsAndObjects()
{
    // The band width is the A4 paper width; it changes only through setPaperSize.
    QCOMPARE(m_canvas.band(0).width, 11905);
    // The tag joins a state letter with the open height: "O5820" here, and "C5820" once toggleBand
    // closes the band.
    QCOMPARE(m_canvas.bandTag(0), QStringLiteral("O5820"));
    // Bands stack with a 16-twip gap: 0, 5836, 6272, 8390.
    QCOMPARE(m_canvas.bandTop(3), 8390);
    // All seven objects are counted, including txtHidden, because hidden objects stay on the
    // canvas.
    QCOMPARE(m_canvas.elements().size(), size_t(7));
    // The tag is looked up in lower case, so element lookup ignores letter case.
    QCOMPARE(m_canvas.element("lbltitle")->align, CanvasElement::Align::Justify);
    QCOMPARE(m_canvas.element("lne1")->kind, CanvasElement::Kind::Line);
    QCOMPARE(m_canvas.element("shpGrid")->band, 1);
    // Hidden objects are on the canvas but not in the object list.
    QVERIFY(!m_canvas.element("txtHidden")->visible);
    QCOMPARE(m_canvas.displayNames(false), QStringList{"Data Field - Hidden"});
    // Six of the seven objects are visible; the list passed false holds only the hidden one.
    QCOMPARE(m_canvas.displayNames(true).size(), 6);
    QVERIFY(m_canvas.selected().isEmpty());
}

void tst_LayoutCanvas::snapsToTheGrid_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("snapped");
    QTest::newRow("half rounds to even then down") << 1234.5 << 1200;
    QTest::newRow("just under a step") << 59.0 << 0;
    // Snapping goes toward zero on both sides: -59 gives 0, not -60.
    QTest::newRow("negative just under a step") << -59.0 << 0;
    QTest::newRow("negative step") << -60.0 << -60;
    // -119 lies between -120 and -60 and goes toward zero, to -60.
    QTest::newRow("negative toward zero") << -119.0 << -60;
    QTest::newRow("on the grid") << 1260.0 << 1260;
}

void tst_LayoutCanvas::snapsToTheGrid()
{
    QFETCH(double, value);
    QFETCH(int, snapped);
    QCOMPARE(LayoutCanvas::snap(value, 60), snapped);
}

// In each row, X and Y are typed in first to put the object at a known place; one key is then
// pressed with a step of 60.
void tst_LayoutCanvas::arrowKeysMoveByOneStepInsideTheBand_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("position"); // X box, Y box set first
    QTest::addColumn<int>("key");
    QTest::addColumn<QPoint>("expected");
    // 250 - 60 = 190 snaps to 180, which lies left of the 240-twip margin, so the object ends on
    // 240.
    QTest::newRow("left off the grid snaps") << "lblTitle"
                                             << "250,600" << int(Qt::Key_Left) << QPoint(240, 600);
    QTest::newRow("left margin holds") << "lblTitle"
                                       << "240,600" << int(Qt::Key_Left) << QPoint(240, 600);
    // 1000 + 60 = 1060 snaps toward zero to 1020, so one key step does not always move a full 60
    // twips.
    QTest::newRow("right") << "lblTitle"
                           << "1000,600" << int(Qt::Key_Right) << QPoint(1020, 600);
    // 10665 + 1000 wide puts the right edge on 11665, which is 11905 - 240; one more step would
    // pass the right margin.
    QTest::newRow("right margin holds") << "lblTitle"
                                        << "10665,600" << int(Qt::Key_Right) << QPoint(10665, 600);
    QTest::newRow("header top margin") << "lblTitle"
                                       << "1000,240" << int(Qt::Key_Up) << QPoint(1000, 240);
    // 5580 + 60 = 5640 is allowed even though the bottom edge, 5880, passes the 5820-high header:
    // the header has no bottom limit.
    QTest::newRow("header bottom is open")
        << "lblTitle"
        << "1000,5580" << int(Qt::Key_Down) << QPoint(1000, 5640);
    // The details band has no top margin, only its own top edge at 0.
    QTest::newRow("details top stays in the band")
        << "txtItem"
        << "1000,0" << int(Qt::Key_Up) << QPoint(1000, 0);
    // 596 + 240 = 836 is exactly the footer's height, so a step down would leave the band.
    QTest::newRow("footer bottom holds") << "lblNote"
                                         << "1000,596" << int(Qt::Key_Down) << QPoint(1000, 596);
    QTest::newRow("other keys move nothing") << "lblTitle"
                                             << "1000,600" << int(Qt::Key_A) << QPoint(1000, 600);
}

void tst_LayoutCanvas::arrowKeysMoveByOneStepInsideTheBand()
{
    QFETCH(QString, object);
    QFETCH(QString, position);
    QFETCH(int, key);
    QFETCH(QPoint, expected);
    m_canvas.select(object);
    const QStringList xy = position.split(u',');
    m_canvas.applyCoordinateText(LayoutCanvas::Coordinate::X, xy[0], 60);
    m_canvas.applyCoordinateText(LayoutCanvas::Coordinate::Y, xy[1], 60);
    m_canvas.moveByKey(key, 60);
    const CanvasElement* e = m_canvas.element(object);
    QCOMPARE(QPoint(e->x, e->y), expected);
}

void tst_LayoutCanvas::dropsSnapAndClamp_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QPointF>("drop");
    QTest::addColumn<QPoint>("expected");
    // The drop is snapped first and then clamped: 1234.5 becomes 1200, and 300 is already on the
    // grid.
    QTest::newRow("snapped") << "lblTitle" << QPointF(1234.5, 300) << QPoint(1200, 300);
    QTest::newRow("only across") << "lblTitle" << QPointF(2000, 600) << QPoint(1980, 600);
    // -30 snaps toward zero to 0, which is then pushed out to the 240 left margin.
    QTest::newRow("small negative snaps to 0, then margin")
        << "txtItem" << QPointF(-30, 0) << QPoint(240, 0);
    // At -60 the snapped point is still left of the band, so the drop is refused and the object
    // stays at (1000, 0) rather than being clamped.
    QTest::newRow("left of the band is refused") << "txtItem" << QPointF(-60, 0) << QPoint(1000, 0);
    QTest::newRow("above the band is refused")
        << "txtItem" << QPointF(1000, -100) << QPoint(1000, 0);
    // 50 snaps to 0 and then goes down to the header's 240 top margin.
    QTest::newRow("header top margin") << "lblTitle" << QPointF(1020, 50) << QPoint(1020, 240);
}

void tst_LayoutCanvas::dropsSnapAndClamp()
{
    QFETCH(QString, object);
    QFETCH(QPointF, drop);
    QFETCH(QPoint, expected);
    m_canvas.select(object);
    m_canvas.dropAt(drop.x(), drop.y(), 60);
    const CanvasElement* e = m_canvas.element(object);
    QCOMPARE(QPoint(e->x, e->y), expected);
}

void tst_LayoutCanvas::coordinateBoxes_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QRect>("expected");
    // The starting rectangle of lblTitle; rows that change nothing expect it back unchanged.
    const QRect title(1000, 600, 1000, 240);
    const auto X = int(LayoutCanvas::Coordinate::X);
    const auto Y = int(LayoutCanvas::Coordinate::Y);
    const auto W = int(LayoutCanvas::Coordinate::Width);
    const auto H = int(LayoutCanvas::Coordinate::Height);
    // Width snaps to the grid, 130 down to 120, but height is taken exactly, as the next row
    // shows.
    QTest::newRow("width snaps") << "lblTitle" << W << "130" << int(Outcome::Changed)
                                 << QRect(1000, 600, 120, 240);
    QTest::newRow("height exact") << "lblTitle" << H << "130" << int(Outcome::Changed)
                                  << QRect(1000, 600, 1000, 130);
    QTest::newRow("x moves") << "lblTitle" << X << "3000" << int(Outcome::Changed)
                             << QRect(3000, 600, 1000, 240);
    QTest::newRow("x clamped to the margin")
        << "lblTitle" << X << "100" << int(Outcome::Changed) << QRect(240, 600, 1000, 240);
    QTest::newRow("letters") << "lblTitle" << X << "abc" << int(Outcome::InvalidValue) << title;
    // Text that does not fit 32 bits is refused as InvalidValue, while the limits themselves are
    // accepted and clamped, as the later rows show.
    QTest::newRow("beyond 32 bits")
        << "lblTitle" << X << "3000000000" << int(Outcome::InvalidValue) << title;
    QTest::newRow("beyond 32 bits below")
        << "lblTitle" << X << "-3000000000" << int(Outcome::InvalidValue) << title;
    QTest::newRow("negative x to the left margin")
        << "lblTitle" << X << "-50" << int(Outcome::Changed) << QRect(240, 600, 1000, 240);
    QTest::newRow("the least 32-bit x to the left margin")
        << "lblTitle" << X << "-2147483648" << int(Outcome::Changed) << QRect(240, 600, 1000, 240);
    // The largest x is clamped so that the right edge lands on the margin: 11905 - 240 - 1000 =
    // 10665.
    QTest::newRow("the largest 32-bit x to the right margin")
        << "lblTitle" << X << "2147483647" << int(Outcome::Changed)
        << QRect(11905 - 240 - 1000, 600, 1000, 240);
    QTest::newRow("negative y to the header's top margin")
        << "lblTitle" << Y << "-50" << int(Outcome::Changed) << QRect(1000, 240, 1000, 240);
    // txtItem already sits at y 0 and the details band has no margin, so the clamped value equals
    // the old one and the call reports Unchanged.
    QTest::newRow("negative y stays in the details band")
        << "txtItem" << Y << "-50" << int(Outcome::Unchanged) << QRect(1000, 0, 1000, 200);
    // The footer has no top margin either, so lblNote moves from 500 up to 0.
    QTest::newRow("negative y stays in the footer")
        << "lblNote" << Y << "-50" << int(Outcome::Changed) << QRect(1000, 0, 1000, 240);
    QTest::newRow("the largest 32-bit y above the footer's bottom")
        << "lblNote" << Y << "2147483647" << int(Outcome::Changed)
        << QRect(1000, 836 - 240, 1000, 240);
    // -30 snaps toward zero to 0, which is a valid width; -60 stays negative after snapping and is
    // ignored.
    QTest::newRow("negative width snapping to nothing")
        << "lblTitle" << W << "-30" << int(Outcome::Changed) << QRect(1000, 600, 0, 240);
    QTest::newRow("negative width") << "lblTitle" << W << "-60" << int(Outcome::Unchanged) << title;
    QTest::newRow("negative height")
        << "lblTitle" << H << "-30" << int(Outcome::Unchanged) << title;
    // 40000 does not fit 16 bits, so a size box refuses it even though the X and Y boxes take any
    // 32-bit value.
    QTest::newRow("change beyond 16 bits")
        << "lblTitle" << W << "40000" << int(Outcome::InvalidValue) << title;
    // With nothing selected, a size box reports NothingSelected while a position box only reports
    // Unchanged.
    QTest::newRow("nothing selected, W")
        << "" << W << "100" << int(Outcome::NothingSelected) << title;
    QTest::newRow("nothing selected, X") << "" << X << "100" << int(Outcome::Unchanged) << title;
    QTest::newRow("the logo moves")
        << "picCompanyLogo" << X << "600" << int(Outcome::Changed) << QRect(600, 300, 1000, 1000);
}

void tst_LayoutCanvas::coordinateBoxes()
{
    QFETCH(QString, object);
    QFETCH(int, box);
    QFETCH(QString, text);
    QFETCH(int, outcome);
    QFETCH(QRect, expected);
    m_canvas.select(object);
    QCOMPARE(int(m_canvas.applyCoordinateText(LayoutCanvas::Coordinate(box), text, 60)), outcome);
    // When nothing is selected the check reads lblTitle, to show that it was left alone.
    const CanvasElement* e =
        m_canvas.element(object.isEmpty() ? QStringLiteral("lblTitle") : object);
    QCOMPARE(QRect(e->x, e->y, e->width, e->height), expected);
}

void tst_LayoutCanvas::widenShortenEnlargeCompress()
{
    QCOMPARE(m_canvas.resizeWidth(-60, 60), Outcome::NothingSelected);
    m_canvas.select(QStringLiteral("lblTitle"));
    // 1000 + 60 = 1060 snaps to 1020.
    m_canvas.resizeWidth(60, 60);
    QCOMPARE(m_canvas.selectedElement()->width, 1020);
    m_canvas.applyCoordinateText(LayoutCanvas::Coordinate::Width, QStringLiteral("1000"), 60);
    // 1000 - 60 = 940 snaps down to 900.
    m_canvas.resizeWidth(-60, 60);
    QCOMPARE(m_canvas.selectedElement()->width, 900);
    // Widening stops at the right margin (11905 - 240).
    m_canvas.applyCoordinateText(LayoutCanvas::Coordinate::X, QStringLiteral("10740"), 60);
    // 900 + 60 would reach 11700, past the 11665 margin, so the width is cut to 11665 - 10740 =
    // 925 instead of being refused.
    m_canvas.resizeWidth(60, 60);
    QCOMPARE(m_canvas.selectedElement()->width, 11665 - 10740);
    // Shortening never goes below nothing.
    m_canvas.applyCoordinateText(LayoutCanvas::Coordinate::Width, QStringLiteral("0"), 60);
    QCOMPARE(m_canvas.resizeWidth(-60, 60), Outcome::Unchanged);
    QCOMPARE(m_canvas.selectedElement()->width, 0);

    // The footer's object may not pass the band's bottom (836).
    m_canvas.select(QStringLiteral("lblNote"));
    m_canvas.applyCoordinateText(LayoutCanvas::Coordinate::Y, QStringLiteral("560"), 60);
    // Unlike widening, growing in height is refused and not clamped: 560 + 300 = 860 would pass
    // the footer's 836 bottom.
    QCOMPARE(m_canvas.resizeHeight(60), Outcome::Unchanged);
    // resizeHeight takes no grid step; the 60 is added to or taken from the height exactly.
    QCOMPARE(m_canvas.resizeHeight(-60), Outcome::Changed);
    QCOMPARE(m_canvas.selectedElement()->height, 180);
    m_canvas.applyCoordinateText(LayoutCanvas::Coordinate::Height, QStringLiteral("30"), 60);
    // 30 - 60 would be negative, so the height stays at 30.
    QCOMPARE(m_canvas.resizeHeight(-60), Outcome::Unchanged);
    QCOMPARE(m_canvas.selectedElement()->height, 30);

    // A line is selected but never sized.
    m_canvas.select(QStringLiteral("lne1"));
    QCOMPARE(m_canvas.resizeWidth(60, 60), Outcome::Unchanged);
    QCOMPARE(m_canvas.element("lne1")->width, 6000);
}

void tst_LayoutCanvas::formattingActsOnTextObjectsOnly()
{
    // With nothing selected, formatting reports Unchanged, not NothingSelected as resizing does.
    QCOMPARE(m_canvas.setBold(true), Outcome::Unchanged);
    m_canvas.select(QStringLiteral("picCompanyLogo"));
    QCOMPARE(m_canvas.setBold(true), Outcome::Unchanged);
    QCOMPARE(m_canvas.setFontName(QStringLiteral("Courier")), Outcome::Unchanged);
    m_canvas.select(QStringLiteral("shpGrid"));
    // A shape's border cannot be switched off; the call reports that with its own outcome.
    QCOMPARE(m_canvas.setBorder(false), Outcome::ShapeKeepsBorder);
    m_canvas.select(QStringLiteral("txtItem"));
    QCOMPARE(m_canvas.setBold(true), Outcome::Changed);
    QCOMPARE(m_canvas.setBorder(true), Outcome::Changed);
    QCOMPARE(m_canvas.setFontSize(12), Outcome::Changed);
    QCOMPARE(m_canvas.setText(QStringLiteral("Item no.")), Outcome::Changed);
    const CanvasElement* e = m_canvas.element("txtItem");
    QVERIFY(e->bold && e->border);
    QCOMPARE(e->fontSize, 12.0);
    // Bold is checked on every other element to show that it went only to the selected object.
    for (const CanvasElement& other : m_canvas.elements())
        if (other.tag != e->tag)
            QVERIFY2(!other.bold, qPrintable(other.tag));
}

void tst_LayoutCanvas::alignmentStepsOnWhenChosenAgain()
{
    using A = CanvasElement::Align;
    m_canvas.select(QStringLiteral("txtItem"));
    // The element is looked up again on each call rather than holding an earlier read.
    const auto align = [this] { return m_canvas.element("txtItem")->align; };
    m_canvas.applyAlignment(A::Center);
    QCOMPARE(align(), A::Center);
    // Choosing the alignment the object already has steps it on: Center goes to Left, Left goes to
    // Justify, and Justify goes back to Left.
    m_canvas.applyAlignment(A::Center);
    QCOMPARE(align(), A::Left);
    m_canvas.applyAlignment(A::Left);
    QCOMPARE(align(), A::Justify);
    m_canvas.applyAlignment(A::Justify);
    QCOMPARE(align(), A::Left);
    m_canvas.applyAlignment(A::Right);
    QCOMPARE(align(), A::Right);
}

void tst_LayoutCanvas::bandButtons()
{
    m_canvas.toggleBand(0);
    QCOMPARE(m_canvas.bandTag(0), QStringLiteral("C5820"));
    // A closed band is drawn 290 high whatever its open height, and the bands below move up to
    // follow it.
    QCOMPARE(m_canvas.band(0).height(), 290);
    QCOMPARE(m_canvas.bandTop(1), 290 + 16);
    // Extending a closed band changes only the stored open height, as the tag shows; its drawn
    // height stays 290.
    m_canvas.extendBand(0, 60);
    QCOMPARE(m_canvas.bandTag(0), QStringLiteral("C5880"));
    QCOMPARE(m_canvas.band(0).height(), 290);
    m_canvas.toggleBand(0);
    QCOMPARE(m_canvas.band(0).height(), 5880);

    m_canvas.extendBand(3, 60);
    // 836 + 60 = 896 snaps down to 840.
    QCOMPARE(m_canvas.band(3).openHeight, 840);
    m_canvas.retractBand(3, 60);
    m_canvas.retractBand(3, 60);
    QCOMPARE(m_canvas.band(3).openHeight, 720);
    for (int i = 0; i < 20; ++i)
        m_canvas.retractBand(3, 60);
    // Retracting stops at 0 and never goes negative.
    QCOMPARE(m_canvas.band(3).openHeight, 0);
    for (int i = 0; i < 600; ++i)
        m_canvas.extendBand(3, 60);
    // Extending stops at 32760, the largest multiple of 60 that fits 16 bits.
    QCOMPARE(m_canvas.band(3).openHeight, 32760);
}

void tst_LayoutCanvas::paperChangeNarrowsObjectsBeyondTheMargin()
{
    // Letter paper is wider than A4, so x 11000 is accepted below.
    m_canvas.setPaperSize(QStringLiteral("letter"));
    m_canvas.select(QStringLiteral("lblTitle"));
    m_canvas.applyCoordinateText(LayoutCanvas::Coordinate::X, QStringLiteral("11000"), 60);
    QCOMPARE(m_canvas.element("lblTitle")->x, 11000);
    m_canvas.setPaperSize(QStringLiteral("A4"));
    // Band 2 is checked to show that every band takes the new paper width.
    QCOMPARE(m_canvas.band(2).width, 11905);
    // Back on A4 the object is narrowed so that its right edge ends on 11665; its x stays 11000.
    QCOMPARE(m_canvas.element("lblTitle")->width, 11665 - 11000);
    // Objects inside the margins keep their size, whatever their top.
    QCOMPARE(m_canvas.element("txtItem")->width, 1000);
    QCOMPARE(m_canvas.element("picCompanyLogo")->width, 1000);
    // Lines are not fitted.
    QCOMPARE(m_canvas.element("lne1")->width, 6000);
}

void tst_LayoutCanvas::collectWritesTheCanvasAndKeepsLines()
{
    m_canvas.select(QStringLiteral("lblTitle"));
    m_canvas.setText(QStringLiteral("Statement"));
    m_canvas.applyCoordinateText(LayoutCanvas::Coordinate::X, QStringLiteral("2040"), 60);
    m_canvas.setBold(true);
    m_canvas.select(QStringLiteral("picCompanyLogo"));
    m_canvas.hideSelected();
    m_canvas.toggleBand(1);
    // The details band is closed and then extended, so the value written back is its open height
    // 420 + 60 = 480, not the 290 it shows.
    m_canvas.extendBand(1, 60);
    m_canvas.setPaperSize(QStringLiteral("Letter"));

    PrintLayout& layout = *m_layout;
    // collectInto writes into the layout the canvas was loaded from, under the name it is given.
    m_canvas.collectInto(layout, QStringLiteral("Renamed"));
    QCOMPARE(layout.LayoutName, QStringLiteral("Renamed"));
    QCOMPARE(layout.PaperSize, QStringLiteral("Letter"));
    // A closed band keeps its open height.
    QCOMPARE(layout.ReportHeightProperty(), QStringLiteral("5820,480,2102,836"));
    const auto title = layout.colLayoutControls.control(QStringLiteral("lblTitle"));
    QCOMPARE(title->PrintOutName, QStringLiteral("Statement"));
    QCOMPARE(title->Co(), QStringLiteral("2040,600"));
    // Justified stays justified: alignment code 4.
    QCOMPARE(title->FontProperty(), QStringLiteral("Arial,8.25,True,False,False,False,0,4"));
    QVERIFY(!layout.colLayoutControls.item(QStringLiteral("picCompanyLogo"))->Visible);
    // A hidden picture is written back with an empty path.
    QCOMPARE(layout.colLayoutControls.picture(QStringLiteral("picCompanyLogo"))
                 ->PictureFullPathAndFileName,
             QString());
    // The line's stored position is kept as loaded, "240,2000".
    QCOMPARE(layout.colLayoutControls.item(QStringLiteral("lne1"))->Co(),
             QStringLiteral("240,2000"));
}

QTEST_GUILESS_MAIN(tst_LayoutCanvas)
#include "tst_LayoutCanvas.moc"
