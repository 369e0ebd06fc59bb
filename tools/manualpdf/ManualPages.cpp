#include "ManualPages.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextLayout>

#include <cmath>

namespace {

bool isPictureAlone(const QTextBlock& block)
{
    return block.text() == QString(QChar::ObjectReplacementCharacter) &&
           block.begin().fragment().charFormat().isImageFormat();
}

bool mustStayWithNext(const QTextBlock& block)
{
    return block.blockFormat().headingLevel() > 0 || isPictureAlone(block);
}

// The page on which the block's first or last line stands; the layout moves whole lines
// to the next page, so a line never straddles two. Lines are placed relative to their
// block, the block in page coordinates also inside a table.
int pageOfLine(const QTextDocument& document, const QTextBlock& block, bool last)
{
    const QTextLayout* layout = block.layout();
    if (layout->lineCount() == 0)
        return -1;
    const QTextLine line = layout->lineAt(last ? layout->lineCount() - 1 : 0);
    const qreal top = document.documentLayout()->blockBoundingRect(block).top() + line.y();
    // A line moved to a new page starts on its border, up to the layout's rounding.
    return int(std::floor((top + 1) / document.pageSize().height()));
}

} // namespace

namespace ManualPages {

QList<int> strandedBlocks(const QTextDocument& document)
{
    QList<int> stranded;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlock next = block.next();
        if (!next.isValid() || !mustStayWithNext(block))
            continue;
        const int page = pageOfLine(document, block, true);
        const int nextPage = pageOfLine(document, next, false);
        if (page >= 0 && nextPage > page)
            stranded.append(block.blockNumber());
    }
    return stranded;
}

void breakBefore(QTextDocument& document, const QList<int>& blocks)
{
    for (const int number : blocks) {
        QTextCursor cursor(document.findBlockByNumber(number));
        QTextBlockFormat format;
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        cursor.mergeBlockFormat(format);
    }
}

} // namespace ManualPages
