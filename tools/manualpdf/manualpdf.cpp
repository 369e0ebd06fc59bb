// Renders the user manual from its HTML source into the PDF the program opens. Pictures are
// looked for beside the HTML file; one that cannot be read stops the rendering, so that the
// manual never ships with a hole where a picture belongs.
#include "ManualPages.h"
#include "ManualPictures.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// Millimetres kept free around the page, and the strip at its foot for the page number.
constexpr qreal kMarginMm = 20;
constexpr qreal kFooterMm = 8;

// The document is laid out at the screen's 96 dots to the inch, the unit in which HTML gives
// its margins, paddings and pictures, and drawn scaled onto the writer's finer dots.
constexpr qreal kDocumentDpi = 96;

int fail(const QString& message)
{
    std::fprintf(stderr, "manualpdf: %s\n", qPrintable(message));
    return 1;
}

// The first text that the layout left without a place, or "": a page that would miss it
// must not be written.
QString unplacedText(QTextDocument& document)
{
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (!block.text().trimmed().isEmpty() && layout->blockBoundingRect(block).isEmpty())
            return block.text().left(60);
    }
    return {};
}

void paintPages(QTextDocument& document, QPdfWriter& pdf, QPainter& painter, const QSizeF& page,
                qreal footer)
{
    painter.scale(pdf.logicalDpiX() / kDocumentDpi, pdf.logicalDpiY() / kDocumentDpi);
    // Sized in the document's dots, which the scale turns into the writer's.
    QFont numberFont = document.defaultFont();
    numberFont.setPixelSize(qRound(8 * kDocumentDpi / 72));
    const int pages = document.pageCount();
    for (int index = 0; index < pages; ++index) {
        if (index > 0)
            pdf.newPage();
        // A hair short of the next page, whose first line starts right on the border: the
        // layout then leaves that line out here instead of writing it clipped away.
        const QRectF view(0, index * page.height(), page.width(), page.height() - 1);
        painter.save();
        painter.translate(0, -view.top());
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        context.palette.setColor(QPalette::Text, Qt::black);
        document.documentLayout()->draw(&painter, context);
        painter.restore();
        painter.setFont(numberFont);
        painter.drawText(QRectF(0, page.height(), page.width(), footer),
                         Qt::AlignHCenter | Qt::AlignBottom,
                         QStringLiteral("%1 / %2").arg(index + 1).arg(pages));
    }
}

// The manual laid out on pages of the given size, with its pictures fitted and a page break
// before each of the given blocks. Every format is final before the layout: a later change
// would leave part of it to be redone.
std::unique_ptr<QTextDocument> layOut(const QString& html, const QUrl& base, const QSizeF& page,
                                      QPaintDevice* screen, const QList<int>& breaks)
{
    auto document = std::make_unique<QTextDocument>();
    document->setBaseUrl(base);
    document->setHtml(html);
    ManualPictures::fitInto(*document, page);
    ManualPages::breakBefore(*document, breaks);
    document->documentLayout()->setPaintDevice(screen);
    document->setDocumentMargin(0);
    document->setPageSize(page);
    // Counting the pages finishes the layout, which would otherwise go on in the event loop.
    document->pageCount();
    return document;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: manualpdf <manual.html> <manual.pdf>\n");
        return 2;
    }
    const QString sourcePath = QString::fromLocal8Bit(argv[1]);
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1").arg(sourcePath));

    const QString html = QString::fromUtf8(source.readAll());
    const QUrl base = QUrl::fromLocalFile(QFileInfo(sourcePath).absolutePath() + u'/');
    QTextDocument plain;
    plain.setBaseUrl(base);
    plain.setHtml(html);
    const QStringList unreadable = ManualPictures::unreadable(plain);
    if (!unreadable.isEmpty()) {
        return fail(QStringLiteral("%1 names pictures that cannot be read: %2")
                        .arg(sourcePath, unreadable.join(QStringLiteral(", "))));
    }

    const QString target = QString::fromLocal8Bit(argv[2]);
    QPdfWriter pdf(target);
    pdf.setTitle(plain.metaInformation(QTextDocument::DocumentTitle));
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                  QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                  QPageLayout::Millimeter));
    const qreal footer = kFooterMm / 25.4 * kDocumentDpi;
    const QSizeF page(pdf.width() * kDocumentDpi / pdf.logicalDpiX(),
                      pdf.height() * kDocumentDpi / pdf.logicalDpiY() - footer);

    QImage screen(1, 1, QImage::Format_RGB32);
    screen.setDotsPerMeterX(qRound(kDocumentDpi / 0.0254));
    screen.setDotsPerMeterY(qRound(kDocumentDpi / 0.0254));
    // A break moves everything after it, so the first stranded block is moved alone and the
    // pages laid out again, until none is left or a break cannot help it.
    QList<int> breaks;
    std::unique_ptr<QTextDocument> document = layOut(html, base, page, &screen, breaks);
    for (;;) {
        const QList<int> stranded = ManualPages::strandedBlocks(*document);
        const auto first = std::find_if(stranded.begin(), stranded.end(),
                                        [&breaks](int block) { return !breaks.contains(block); });
        if (first == stranded.end())
            break;
        breaks.append(*first);
        document = layOut(html, base, page, &screen, breaks);
    }

    if (const QString text = unplacedText(*document); !text.isEmpty())
        return fail(QStringLiteral("the text \"%1\" was not laid out on a page").arg(text));

    QPainter painter;
    if (!painter.begin(&pdf))
        return fail(QStringLiteral("cannot write %1").arg(target));
    paintPages(*document, pdf, painter, page, footer);
    if (!painter.end())
        return fail(QStringLiteral("cannot write %1").arg(target));
    return 0;
}
