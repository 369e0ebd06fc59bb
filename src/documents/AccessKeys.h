#pragma once

#include "ControlPartNames.h"

#include <QChar>
#include <QString>

class QWidget;

// Gives the labels (with a buddy) and push buttons of a window access keys
// that no other control, menu title or tool-bar item of the window has: the
// first letter of a word where it is free, else another letter of the text.
// The menu titles and tool-bar captions keep the keys they have, and so does a
// caption built with its own key ("&Add Item..."). Run again after captions
// change: the keys it gave are chosen anew.
void AssignAccessKeys(QWidget* window);

// The access key of a caption in upper case, a null QChar when it has none.
QChar accessKeyOf(const QString& text);
