// Where the manual's pages break: a heading stays with the text it heads, a picture with
// its caption.
#pragma once

#include <QList>

class QTextDocument;

namespace ManualPages {

// The numbers of the blocks, a heading or a picture alone in its paragraph, that the laid-out
// document leaves at the foot of a page while the block after them begins on a later one.
QList<int> strandedBlocks(const QTextDocument& document);

// Makes each of the given blocks begin a new page.
void breakBefore(QTextDocument& document, const QList<int>& blocks);

} // namespace ManualPages
