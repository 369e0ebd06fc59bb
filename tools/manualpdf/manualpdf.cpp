// Renders the user manual from its HTML source into the PDF the program opens. Pictures are
// looked for beside the HTML file; one that cannot be read stops the rendering, so that the
// manual never ships with a hole where a picture belongs.
#include "ManualPictures.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>

#include <cstdio>

namespace {

// Millimetres kept free around the page, and the strip at its foot for the page number.
constexpr qreal kMarginMm = 20;
constexpr qreal kFooterMm = 8;

// The document's pictures and the sizes of pages are measured at the screen's 96 dots to
// the inch; the writer's dots are finer.
constexpr qreal kDocumentDpi = 96;

int fail(const QString& message)
{
    std::fprintf(stderr, "manualpdf: %s\n", qPrintable(message));
    return 1;
}

void paintPages(QTextDocument& document, QPdfWriter& pdf, QPainter& painter, const QSizeF& page,
                qreal footer)
{
    const int pages = document.pageCount();
    for (int index = 0; index < pages; ++index) {
        if (index > 0)
            pdf.newPage();
        const QRectF view(0, index * page.height(), page.width(), page.height());
        painter.save();
        painter.translate(0, -view.top());
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        context.palette.setColor(QPalette::Text, Qt::black);
        document.documentLayout()->draw(&painter, context);
        painter.restore();
        painter.setFont(document.defaultFont());
        painter.drawText(QRectF(0, page.height(), page.width(), footer),
                         Qt::AlignHCenter | Qt::AlignBottom,
                         QStringLiteral("%1 / %2").arg(index + 1).arg(pages));
    }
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

    QTextDocument document;
    document.setBaseUrl(QUrl::fromLocalFile(QFileInfo(sourcePath).absolutePath() + u'/'));
    document.setHtml(QString::fromUtf8(source.readAll()));
    const QStringList unreadable = ManualPictures::unreadable(document);
    if (!unreadable.isEmpty()) {
        return fail(QStringLiteral("%1 names pictures that cannot be read: %2")
                        .arg(sourcePath, unreadable.join(QStringLiteral(", "))));
    }

    const QString target = QString::fromLocal8Bit(argv[2]);
    QPdfWriter pdf(target);
    pdf.setTitle(document.metaInformation(QTextDocument::DocumentTitle));
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                  QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                  QPageLayout::Millimeter));
    const qreal footer = kFooterMm / 25.4 * pdf.logicalDpiY();
    const QSizeF page(pdf.width(), pdf.height() - footer);

    document.documentLayout()->setPaintDevice(&pdf);
    document.setDocumentMargin(0);
    document.setPageSize(page);
    ManualPictures::fitInto(document, QSizeF(page.width() * kDocumentDpi / pdf.logicalDpiX(),
                                             page.height() * kDocumentDpi / pdf.logicalDpiY()));

    QPainter painter;
    if (!painter.begin(&pdf))
        return fail(QStringLiteral("cannot write %1").arg(target));
    paintPages(document, pdf, painter, page, footer);
    if (!painter.end())
        return fail(QStringLiteral("cannot write %1").arg(target));
    return 0;
}
