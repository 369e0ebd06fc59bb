// The pictures of the manual: each must be readable, and none may be wider or taller
// than the room a page leaves for it.
#pragma once

#include <QSizeF>
#include <QStringList>

class QTextDocument;

namespace ManualPictures {

// The names (as the HTML gives them) of the pictures that cannot be read, each once.
// A picture is looked for relative to the document's base URL.
QStringList unreadable(const QTextDocument& document);

// Shrinks every picture that does not fit into room (in the document's own pixels, 96 to
// the inch) to the largest size that fits, keeping its proportions; smaller ones stay.
void fitInto(QTextDocument& document, const QSizeF& room);

} // namespace ManualPictures
