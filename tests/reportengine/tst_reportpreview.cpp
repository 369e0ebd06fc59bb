// The painter on screen and paper: the preview widget, printing, page pictures.

#include "ReportFixture.h"

#include "PageFit.h"
#include "ReportExporter.h"
#include "ReportInstance.h"
#include "ReportPainter.h"
#include "ReportPreviewWidget.h"

#include <QDir>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

// Builds and runs a report over tblSale with a page header holding the title and a grey box,
// detail rows of product and amount, and a "page N of M" footer. It returns null only when
// createSales fails. The tests expect the run to fill three pages.
std::shared_ptr<const ReportDocument> threePages(ReportFixture& fx)
{
    if (!fx.createSales(120))
        return nullptr;
    QJsonArray sections{
        Def::section("PageHeaderSection1", "pageHeader", 600,
                     {Def::text("txtTitle", "Sales Listing", 0, 0, 6000),
                      QJsonObject{{"type", "box"},
                                  {"name", "shpFrame"},
                                  {"left", 0},
                                  {"top", 280},
                                  {"width", 9000},
                                  {"height", 300},
                                  {"fillColor", "#dddddd"}}}),
        Def::section("DetailSection1", "details", 300,
                     {Def::field("fldProduct", "Product", 0, 0, 3000),
                      Def::field("fldAmount", "Amount", 5000, 0, 2000, "##,##0.00", "right")}),
        Def::section("PageFooterSection1", "pageFooter", 400,
                     {Def::special("txtPageNofM", "pageNofM", 0, 100, 3000)})};
    ReportError error;
    ReportDefinition def = ReportDefinition::fromJson(
        Def::bytes(Def::report("crpPreview", "SELECT * FROM tblSale", sections)), QString(),
        &error);
    ReportInstance instance(def);
    auto result = instance.run();
    return result.document;
}

// Runs pdftotext with -layout and "-" so the text goes to standard output, waiting at most 30 s.
// Callers split the result on form feeds, which pdftotext writes between pages.
QString pdfText(const QString& path)
{
    QProcess p;
    p.start("pdftotext", {"-layout", path, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Three pages, "Sheet 1" to "Sheet 3", each with a red box and a green picture.
ReportDocument colouredSheets()
{
    // The pages are built directly from primitives without running a report. Positions are in
    // twips (1440 per inch), so 720 is half an inch.
    ReportDocument doc;
    doc.name = "crpSheets";
    doc.pageSize = doc.pageSetup.pageSizeTwips();
    doc.fonts.push_back(ReportFont());
    QImage picture(40, 40, QImage::Format_ARGB32);
    picture.fill(Qt::green);
    for (int sheet = 1; sheet <= 3; ++sheet) {
        ReportPage page;
        ReportPrimitive text;
        text.text = QStringLiteral("Sheet %1").arg(sheet);
        text.rect = QRect(720, 720, 4000, 300);
        ReportPrimitive box;
        box.type = ReportPrimitive::Type::Box;
        box.fillColor = qRgb(255, 0, 0);
        box.rect = QRect(720, 1440, 4000, 2000);
        ReportPrimitive image;
        image.type = ReportPrimitive::Type::Image;
        image.image = picture;
        image.rect = QRect(720, 4000, 2000, 2000);
        page.primitives = {text, box, image};
        doc.pages.push_back(page);
    }
    return doc;
}

// Whether a page of a PDF file shows any colour that is not a grey.
bool showsColour(const QString& pdf)
{
    QProcess p;
    // Renders only page 1 at 20 dpi. With -singlefile, pdftoppm names the image after the prefix
    // plus ".png", which is why the next line loads pdf + ".png".
    p.start("pdftoppm", {"-r", "20", "-f", "1", "-l", "1", "-png", "-singlefile", pdf, pdf});
    p.waitForFinished(30000);
    const QImage page(pdf + ".png");
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QRgb c = page.pixel(x, y);
            // A grey pixel has equal channels. The allowance of 8 keeps small channel differences
            // from counting, while the red box and green picture differ by far more.
            if (std::abs(qRed(c) - qGreen(c)) > 8 || std::abs(qGreen(c) - qBlue(c)) > 8)
                return true;
        }
    }
    return false;
}

} // namespace

class TestReportPreview : public QObject
{
    Q_OBJECT

private slots:
    void navigationAndZoom();
    void controlsByMouseAndKeyboard();
    void pageFitShowsTheBarsItsPageNeeds_data();
    void pageFitShowsTheBarsItsPageNeeds();
    void pagePicture();
    void printToPdfPrinter();
    void printerSettingsReachThePdfFile_data();
    void printerSettingsReachThePdfFile();
};

// currentPage is 0 with no document and counts pages from 1 once one is set. setDocument emits
// currentPageChanged once, with the page and the page count as its arguments.
void TestReportPreview::navigationAndZoom()
{
    ReportFixture fx;
    auto doc = threePages(fx);
    QVERIFY(doc);
    QCOMPARE(doc->pageCount(), 3);
    ReportPreviewWidget preview;
    QSignalSpy spy(&preview, &ReportPreviewWidget::currentPageChanged);
    preview.resize(800, 600);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    QCOMPARE(preview.currentPage(), 0);
    preview.setDocument(doc);
    QCOMPARE(preview.pageCount(), 3);
    QCOMPARE(preview.currentPage(), 1);
    QCOMPARE(spy.count(), 1);

    // The page must fit inside the viewport both ways and fill its height to within 40 pixels.
    preview.setZoom(2); // whole page
    QWidget* page = preview.findChild<QWidget*>("reportPage");
    QVERIFY(page);
    QVERIFY(page->height() <= preview.viewport()->height());
    QVERIFY(page->width() <= preview.viewport()->width());
    QVERIFY(page->height() > preview.viewport()->height() - 40);

    preview.nextPage();
    QCOMPARE(preview.currentPage(), 2);
    QCOMPARE(spy.last().at(0).toInt(), 2);
    QCOMPARE(spy.last().at(1).toInt(), 3);
    preview.lastPage();
    QCOMPARE(preview.currentPage(), 3);
    // nextPage on the last page leaves it there.
    preview.nextPage();
    QCOMPARE(preview.currentPage(), 3);
    QTest::keyClick(&preview, Qt::Key_PageUp);
    QCOMPARE(preview.currentPage(), 2);
    QTest::keyClick(&preview, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(preview.currentPage(), 1);

    // In page-width mode the page fills the viewport width to within 40 pixels. A number above the
    // mode values is a percentage, so 150 gives a factor of 1.5.
    preview.setZoom(1); // page width
    QVERIFY(page->width() <= preview.viewport()->width());
    QVERIFY(page->width() > preview.viewport()->width() - 40);
    preview.setZoom(150);
    QCOMPARE(preview.zoomMode(), ReportPreviewWidget::ZoomMode::Percent);
    QCOMPARE(preview.zoomFactor(), 1.5);

    // The widget paints the page (white paper with dark text on it).
    const QImage shot = page->grab().toImage();
    // Samples every second pixel in both directions and needs more than 20 dark ones, which shows
    // text was drawn.
    int dark = 0;
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2)
            dark += qGray(shot.pixel(x, y)) < 128;
    QVERIFY(dark > 20);
}

void TestReportPreview::controlsByMouseAndKeyboard()
{
    ReportFixture fx;
    auto doc = threePages(fx);
    QVERIFY(doc);
    ReportPreviewWidget preview;
    preview.resize(800, 600);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    preview.setDocument(doc);
    preview.setZoom(2);
    // Finds a tool button by its action's text. A name that matches no action gives a null
    // pointer, which the checks below would dereference.
    auto button = [&preview](const QString& text) {
        for (QAction* a : preview.controlBar()->actions())
            if (a->text() == text)
                return qobject_cast<QToolButton*>(preview.controlBar()->widgetForAction(a));
        return static_cast<QToolButton*>(nullptr);
    };
    auto* pageText = preview.findChild<QLabel*>("lblPageNofM");
    auto* zoomText = preview.findChild<QLabel*>("lblZoom");
    QCOMPARE(pageText->text(), QStringLiteral("Page 1 of 3"));
    // On page 1 only the forward buttons are enabled.
    QVERIFY(!button("First Page")->isEnabled() && !button("Previous Page")->isEnabled());

    QTest::mouseClick(button("Next Page"), Qt::LeftButton);
    QCOMPARE(pageText->text(), QStringLiteral("Page 2 of 3"));
    QTest::mouseClick(button("Last Page"), Qt::LeftButton);
    QCOMPARE(preview.currentPage(), 3);
    QVERIFY(!button("Next Page")->isEnabled() && !button("Last Page")->isEnabled());
    QTest::mouseClick(button("Previous Page"), Qt::LeftButton);
    QCOMPARE(preview.currentPage(), 2);
    QTest::mouseClick(button("First Page"), Qt::LeftButton);
    QCOMPARE(preview.currentPage(), 1);
    // PageDown then Ctrl+End both land on page 3, which the label reports.
    QTest::keyClick(&preview, Qt::Key_PageDown);
    QTest::keyClick(&preview, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(pageText->text(), QStringLiteral("Page 3 of 3"));

    QTest::mouseClick(button("100 %"), Qt::LeftButton);
    QCOMPARE(preview.zoomFactor(), 1.0);
    QCOMPARE(zoomText->text(), QStringLiteral("100 %"));
    // Zoom In moves 100 % to 125 %, so steps are 25 points. Two Ctrl+Minus presses then reach 75
    // %.
    QTest::mouseClick(button("Zoom In"), Qt::LeftButton);
    QCOMPARE(preview.zoomFactor(), 1.25);
    QTest::keyClick(&preview, Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(&preview, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(preview.zoomFactor(), 0.75);
    QTest::mouseClick(button("Page Width"), Qt::LeftButton);
    QCOMPARE(preview.zoomMode(), ReportPreviewWidget::ZoomMode::PageWidth);
    // Ctrl+0 selects whole page, Ctrl+1 selects 100 %, and Ctrl+2 selects page width.
    QTest::keyClick(&preview, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(preview.zoomMode(), ReportPreviewWidget::ZoomMode::WholePage);
    QTest::keyClick(&preview, Qt::Key_1, Qt::ControlModifier);
    QCOMPARE(preview.zoomFactor(), 1.0);
    QTest::keyClick(&preview, Qt::Key_2, Qt::ControlModifier);
    QCOMPARE(preview.zoomMode(), ReportPreviewWidget::ZoomMode::PageWidth);

    // The page lies below the bar, not under it.
    QWidget* page = preview.findChild<QWidget*>("reportPage");
    // Maps the viewport's top-left corner into the preview's coordinates. It must not be above the
    // bottom of the control bar.
    QVERIFY(preview.viewport()->mapTo(&preview, QPoint(0, 0)).y() >=
            preview.controlBar()->geometry().bottom());
    QVERIFY(page->isVisible());
}

void TestReportPreview::pageFitShowsTheBarsItsPageNeeds_data()
{
    // percent is read only in Percent rows. A4 is 210 × 297 mm, which at 96 dpi is about 794 ×
    // 1123 pixels.
    QTest::addColumn<PageFit::Zoom>("zoom");
    QTest::addColumn<double>("percent");
    QTest::addColumn<QSizeF>("natural"); // A4 at 96 dpi
    QTest::newRow("page width, landscape") << PageFit::Zoom::PageWidth << 0.0 << QSizeF(1123, 794);
    QTest::newRow("page width, portrait") << PageFit::Zoom::PageWidth << 0.0 << QSizeF(794, 1123);
    QTest::newRow("whole page, landscape") << PageFit::Zoom::WholePage << 0.0 << QSizeF(1123, 794);
    QTest::newRow("whole page, portrait") << PageFit::Zoom::WholePage << 0.0 << QSizeF(794, 1123);
    QTest::newRow("75 %, landscape") << PageFit::Zoom::Percent << 75.0 << QSizeF(1123, 794);
    QTest::newRow("100 %, portrait") << PageFit::Zoom::Percent << 100.0 << QSizeF(794, 1123);
}

// At every size of the desk the bars chosen are exactly those the page needs in the viewport
// they leave, so neither would come or go once shown; whole page needs none, page width no
// horizontal one.
void TestReportPreview::pageFitShowsTheBarsItsPageNeeds()
{
    QFETCH(PageFit::Zoom, zoom);
    QFETCH(double, percent);
    QFETCH(QSizeF, natural);
    const QSize bars(15, 15);
    // Sweeps about 434 widths by 661 heights, nearly 287,000 room sizes for each row.
    for (int width = 100; width <= 1400; width += 3) {
        for (int height = 80; height <= 1400; height += 2) {
            const QSize room(width, height);
            const PageFit fit = PageFit::of(zoom, percent, natural, room, bars);
            // The viewport is the room less whichever bars were chosen. Each bar must be present
            // exactly when the page overflows that viewport in its direction.
            const QSize viewport = room - QSize(fit.verticalBar ? bars.width() : 0,
                                                fit.horizontalBar ? bars.height() : 0);
            const QString where = QStringLiteral("%1 x %2").arg(width).arg(height);
            QVERIFY2(fit.verticalBar == (fit.page.height() > viewport.height()), qPrintable(where));
            QVERIFY2(fit.horizontalBar == (fit.page.width() > viewport.width()), qPrintable(where));
            switch (zoom) {
            case PageFit::Zoom::WholePage:
                QVERIFY2(!fit.verticalBar && !fit.horizontalBar, qPrintable(where));
                break;
            case PageFit::Zoom::PageWidth:
                // Page width leaves PageFit::Margin free and allows a shortfall of at most one bar
                // width plus one pixel.
                QVERIFY2(fit.page.width() <= viewport.width() - PageFit::Margin &&
                             fit.page.width() >=
                                 viewport.width() - PageFit::Margin - bars.width() - 1,
                         qPrintable(where));
                break;
            case PageFit::Zoom::Percent:
                // The factor is the percent over 100, so 75 gives 0.75 at every room size.
                QCOMPARE(fit.factor, percent / 100);
                break;
            }
        }
    }
}

void TestReportPreview::pagePicture()
{
    ReportFixture fx;
    auto doc = threePages(fx);
    QVERIFY(doc);
    // renderPage counts pages from 0, unlike the preview widget.
    const QImage image = ReportPainter::renderPage(*doc, 0, 96);
    // A4 is 11906 × 16838 twips. At 96 dpi, with integer division, that is 793 × 1122 pixels.
    QCOMPARE(image.size(), QSize(11906 * 96 / 1440, 16838 * 96 / 1440));
    // The grey box of the page header lies at (0 + 0, 720 + 280) twips.
    const QColor grey = image.pixelColor(QPoint((720 + 4000) * 96 / 1440, (720 + 290) * 96 / 1440));
    QVERIFY2(qGray(grey.rgb()) > 180 && qGray(grey.rgb()) < 240, qPrintable(grey.name()));
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 100;
    // More than 200 pixels darker than 100 show that the text was painted.
    QVERIFY(dark > 200);
}

void TestReportPreview::printToPdfPrinter()
{
    ReportFixture fx;
    auto doc = threePages(fx);
    QVERIFY(doc);
    const QString path = QDir(fx.path()).filePath("printed.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    const ReportError error = ReportExporter::printToFile(*doc, printer);
    QVERIFY2(!error, qPrintable(error.message()));
    QVERIFY(QFile::exists(path));
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        QSKIP("pdftotext is not installed");
    QStringList pages = pdfText(path).split(u'\f', Qt::SkipEmptyParts);
    QCOMPARE(pages.size(), 3);
    QVERIFY(pages[0].contains("Sales Listing"));
    // The trailing space keeps "Product 1" from matching "Product 10" and the like.
    QVERIFY(pages[0].contains("Product 1 "));
    QVERIFY(pages[2].contains("Page 3 of 3"));
    // The painter writes no file itself: Qt's engine would write it in place.
    QCOMPARE(ReportPainter::print(*doc, &printer).kind(), ReportError::Print);
    QCOMPARE(pdfText(path).split(u'\f', Qt::SkipEmptyParts).size(), 3);

    // A page range prints those pages only.
    printer.setFromTo(2, 3);
    QVERIFY(!ReportExporter::printToFile(*doc, printer));
    pages = pdfText(path).split(u'\f', Qt::SkipEmptyParts);
    QCOMPARE(pages.size(), 2);
    QVERIFY(pages[0].contains("Page 2 of 3"));

    // A range past the last page is refused, and the last file printed stays as it was.
    printer.setFromTo(4, 5);
    const ReportError past = ReportExporter::printToFile(*doc, printer);
    QCOMPARE(past.kind(), ReportError::Print);
    QVERIFY2(past.message().contains("last page is 3"), qPrintable(past.message()));
    QCOMPARE(pdfText(path).split(u'\f', Qt::SkipEmptyParts).size(), 2);

    // Without a printer of the print service, Qt's fallback has no file to write.
    printer.setFromTo(0, 0);
    printer.setOutputFileName(QString());
    printer.setOutputFormat(QPrinter::PdfFormat);
    const ReportError none = ReportPainter::print(*doc, &printer);
    QCOMPARE(none.kind(), ReportError::Print);
    QCOMPARE(none.message(), QStringLiteral("no printer is set up on this computer"));
}

void TestReportPreview::printerSettingsReachThePdfFile_data()
{
    QTest::addColumn<bool>("lastFirst");
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("collate");
    QTest::addColumn<bool>("grey");
    QTest::addColumn<QString>("sheets");
    // sheets lists the sheet numbers in printed order. A collated copy repeats the whole set, and
    // an uncollated copy repeats each page in place.
    QTest::newRow("as set up") << false << 1 << true << false << "123";
    QTest::newRow("last page first, in grey") << true << 1 << true << true << "321";
    QTest::newRow("two copies collated") << false << 2 << true << false << "123123";
    QTest::newRow("two copies of each page, last first") << true << 2 << false << true << "332211";
}

// What the print dialog offers for a PDF file and Qt's PDF engine leaves to the program
// (page order, copies, which a file cannot make itself) or does itself (grey) reaches the file.
void TestReportPreview::printerSettingsReachThePdfFile()
{
    QFETCH(bool, lastFirst);
    QFETCH(int, copies);
    QFETCH(bool, collate);
    QFETCH(bool, grey);
    QFETCH(QString, sheets);
    if (QStandardPaths::findExecutable("pdftotext").isEmpty() ||
        QStandardPaths::findExecutable("pdftoppm").isEmpty())
        QSKIP("pdftotext or pdftoppm is not installed");
    ReportFixture fx;
    const ReportDocument doc = colouredSheets();
    const QString path = QDir(fx.path()).filePath("printed.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageOrder(lastFirst ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
    printer.setCopyCount(copies);
    printer.setCollateCopies(collate);
    printer.setColorMode(grey ? QPrinter::GrayScale : QPrinter::Color);
    const ReportError error = ReportExporter::printToFile(doc, printer);
    QVERIFY2(!error, qPrintable(error.message()));
    QString printed;
    // Each page's text, trimmed and stripped of "Sheet ", leaves its number. Two collated copies
    // therefore read "123123".
    for (const QString& page : pdfText(path).split(u'\f', Qt::SkipEmptyParts))
        printed += page.trimmed().remove(QStringLiteral("Sheet "));
    QCOMPARE(printed, sheets);
    // Only the first page is rendered. In grey mode neither the red box nor the green picture may
    // show colour.
    QCOMPARE(showsColour(path), !grey);
}

QTEST_MAIN(TestReportPreview)
#include "tst_reportpreview.moc"
