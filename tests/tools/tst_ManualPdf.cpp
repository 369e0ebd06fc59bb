/*
 * Tests the path from HTML manual to PDF: ManualPictures finding pictures that cannot be read and
 * shrinking the rest into a given room, ManualPages finding headings and pictures that end a page
 * while what follows starts the next, and breaking pages before them. It also runs the renderer as
 * a separate program. initTestCase fills one temporary folder with pictures, and every later test
 * reads them through documents whose base URL is that folder. The page tests lay documents out at
 * a fixed width and resolution, so block positions depend only on the HTML and the page height.
 */
#include "ManualPages.h"
#include "ManualPictures.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QtTest>

#include <cmath>
#include <memory>

class TestManualPdf : public QObject
{
    Q_OBJECT

private:
    // Holds every picture and HTML file the tests read and every PDF the renderer writes; the
    // folder and its contents go when the test object is destroyed.
    QTemporaryDir m_folder;

    QString path(const QString& name) const { return m_folder.filePath(name); }

    void writePicture(const QString& name, int width, int height) const
    {
        // Only the size matters to the tests; one fill colour is enough for a valid picture file.
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(picture.save(path(name)));
    }

    void writeText(const QString& name, const QByteArray& text) const
    {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Comparing the count written catches a short write before a later test reads a truncated
        // file.
        QCOMPARE(file.write(text), text.size());
    }

    // A document read as the manual is: pictures found beside its HTML file.
    void load(QTextDocument& document, const QString& html) const
    {
        // The trailing slash makes the folder itself the base, so "wide.png" resolves inside it;
        // without the slash it would resolve in the parent folder.
        document.setBaseUrl(QUrl::fromLocalFile(m_folder.path() + u'/'));
        document.setHtml(html);
    }

    static QList<QSizeF> shownSizes(const QTextDocument& document)
    {
        QList<QSizeF> sizes;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            // Each fragment with an image format is one picture, and sizes come out in document
            // order, so tests compare the lists position by position.
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                if (format.isImageFormat()) {
                    const QTextImageFormat image = format.toImageFormat();
                    sizes.append({image.width(), image.height()});
                }
            }
        }
        return sizes;
    }

    // The document laid out as the renderer lays it out: at 96 dots to the inch, on pages of
    // the given height, with a page break before the given blocks.
    std::unique_ptr<QTextDocument> laidOut(const QString& html, qreal pageHeight,
                                           const QList<int>& breaks = {}) const
    {
        // 3780 dots per metre is 96 per inch (3780 × 0.0254 ≈ 96). The image is static because the
        // layout keeps a pointer to its paint device for as long as the returned document lives.
        static QImage screen = [] {
            QImage image(1, 1, QImage::Format_RGB32);
            image.setDotsPerMeterX(3780);
            image.setDotsPerMeterY(3780);
            return image;
        }();
        auto document = std::make_unique<QTextDocument>();
        load(*document, html);
        ManualPages::breakBefore(*document, breaks);
        document->documentLayout()->setPaintDevice(&screen);
        // With no margin, page n starts at exactly n times the page height, which pageOf relies
        // on.
        document->setDocumentMargin(0);
        document->setPageSize(QSizeF(400, pageHeight));
        // Forces the whole layout now, so block rectangles are final before the caller reads them.
        document->pageCount();
        return document;
    }

    static int pageOf(const QTextDocument& document, int block)
    {
        const QTextBlock found = document.findBlockByNumber(block);
        const qreal top = document.documentLayout()->blockBoundingRect(found).top() +
                          found.layout()->lineAt(0).y();
        // The extra unit counts a line within 1 of a page boundary as on the next page: with a
        // page height of 200, a top of 199.5 gives floor(200.5 / 200) = 1.
        return int(std::floor((top + 1) / document.pageSize().height()));
    }

    // Runs the renderer as the build does; its exit code and what it said.
    static int render(const QString& html, const QString& pdf, QByteArray* said)
    {
        QProcess renderer;
        renderer.start(QStringLiteral(ZAP_MANUALPDF), {html, pdf});
        // A renderer still running after 60 s, or one that crashes, gives -1, which no test
        // expects.
        if (!renderer.waitForFinished(60000))
            return -1;
        *said = renderer.readAllStandardError();
        return renderer.exitStatus() == QProcess::NormalExit ? renderer.exitCode() : -1;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        // Sizes set against the 500 × 600 room of the shrink test: one too wide, one that fits,
        // one too tall. broken.png has a picture's name but not a picture's bytes.
        writePicture(QStringLiteral("wide.png"), 800, 200);
        writePicture(QStringLiteral("small.png"), 100, 50);
        writePicture(QStringLiteral("tall.png"), 200, 1000);
        writeText(QStringLiteral("broken.png"), "not a picture");
    }

    void unreadablePicturesAreNamedOnce()
    {
        QTextDocument document;
        load(document, QStringLiteral("<p><img src=\"wide.png\"> <img src=\"gone.png\"></p>"
                                      "<p><img src=\"broken.png\"> <img src=\"gone.png\"></p>"));
        // gone.png appears twice but is named once, and names keep the order of first appearance,
        // so it comes before broken.png.
        QCOMPARE(ManualPictures::unreadable(document),
                 QStringList({QStringLiteral("gone.png"), QStringLiteral("broken.png")}));

        // Loading again replaces the whole content, so this check sees only the two readable
        // pictures.
        load(document, QStringLiteral("<p><img src=\"wide.png\"><img src=\"small.png\"></p>"));
        QVERIFY(ManualPictures::unreadable(document).isEmpty());
    }

    void picturesShrinkIntoTheRoomKeepingTheirProportions()
    {
        QTextDocument document;
        load(document, QStringLiteral("<p><img src=\"wide.png\"></p><p><img src=\"small.png\"></p>"
                                      "<p><img src=\"tall.png\"></p>"
                                      "<p><img src=\"wide.png\" width=\"400\"></p>"));
        ManualPictures::fitInto(document, QSizeF(500, 600));
        // wide 800 × 200 scaled by 500/800 gives 500 × 125; small fits and stays; tall 200 × 1000
        // scaled by 600/1000 gives 120 × 600; wide given width 400 already fits and keeps its
        // proportions at 400 × 100.
        QCOMPARE(shownSizes(document), QList<QSizeF>({QSizeF(500, 125), QSizeF(100, 50),
                                                      QSizeF(120, 600), QSizeF(400, 100)}));
    }

    void headingsAndPicturesStayWithWhatFollows_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<bool>("mustStay");
        // The two filler paragraphs make the block under test the third (index 2) and what follows
        // it the fourth.
        const QString filler = QStringLiteral("<p>one</p><p>two</p>");
        QTest::newRow("heading") << filler + QStringLiteral("<h3>Heading</h3><p>text</p>") << true;
        QTest::newRow("picture and caption")
            << filler + QStringLiteral("<p><img src=\"small.png\"></p><p>caption</p>") << true;
        QTest::newRow("paragraph") << filler + QStringLiteral("<p>plain</p><p>text</p>") << false;
    }

    // The third block is the last that fits on the first page; the fourth begins the next.
    void headingsAndPicturesStayWithWhatFollows()
    {
        QFETCH(QString, html);
        QFETCH(bool, mustStay);
        const int third = 2;
        const qreal bottom = [&] {
            // On a page 10000 high everything fits on one page, so the third block's bottom is its
            // distance from the top.
            const std::unique_ptr<QTextDocument> tall = laidOut(html, 10000);
            return tall->documentLayout()
                ->blockBoundingRect(tall->findBlockByNumber(third))
                .bottom();
        }();
        // A page one unit taller than that bottom holds the first three blocks and pushes the
        // fourth onto page 1.
        const std::unique_ptr<QTextDocument> document = laidOut(html, bottom + 1);
        QCOMPARE(pageOf(*document, third), 0);
        QCOMPARE(pageOf(*document, third + 1), 1);
        QCOMPARE(ManualPages::strandedBlocks(*document).contains(third), mustStay);
        if (!mustStay)
            return;

        // A break before the third block carries it onto the page of the block that follows, after
        // which nothing is stranded.
        const std::unique_ptr<QTextDocument> moved = laidOut(html, bottom + 1, {third});
        QCOMPARE(pageOf(*moved, third), 1);
        QCOMPARE(pageOf(*moved, third + 1), 1);
        QVERIFY(ManualPages::strandedBlocks(*moved).isEmpty());
    }

    void rendererRefusesAManualWithAMissingPicture()
    {
        writeText(QStringLiteral("holes.html"),
                  "<html><body><p>Text</p><p><img src=\"wide.png\"></p>"
                  "<p><img src=\"gone.png\"></p></body></html>");
        QByteArray said;
        // Exit code 1 is the refusal: the message must name the missing picture, and no PDF may be
        // written.
        QCOMPARE(
            render(path(QStringLiteral("holes.html")), path(QStringLiteral("holes.pdf")), &said),
            1);
        QVERIFY2(said.contains("gone.png"), said.constData());
        QVERIFY(!QFile::exists(path(QStringLiteral("holes.pdf"))));
    }

    void rendererWritesAManualWithItsPictures()
    {
        writeText(QStringLiteral("whole.html"),
                  "<html><head><title>Guide</title></head><body><h1>Guide</h1>"
                  "<p><img src=\"wide.png\"></p><p><img src=\"tall.png\"></p></body></html>");
        QByteArray said;
        QCOMPARE(
            render(path(QStringLiteral("whole.html")), path(QStringLiteral("whole.pdf")), &said),
            0);
        QFile pdf(path(QStringLiteral("whole.pdf")));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // Only the "%PDF-" header is checked, not what the pages show.
        QVERIFY(pdf.read(5) == "%PDF-");
    }
};

QTEST_MAIN(TestManualPdf)
#include "tst_ManualPdf.moc"
