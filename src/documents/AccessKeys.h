#pragma once

#include "ControlPartNames.h"

#include <QChar>
#include <QHash>
#include <QString>

class QWidget;

// Gives the labels (of a box that takes the focus) and push buttons of a
// window access keys that no other control, menu title or tool-bar item the
// user meets with it has: the first letter of a word where it is free, else
// another letter of the text. Controls on different pages of a tab or stack
// never show together, so they may share a key; a control on a page does not
// share one with anything outside the stack.
//
// fixedKeys names the key that a control (a box, by its label, or a button)
// always has, whatever its caption: on that letter of the caption, or as
// "(K)" after a caption that lacks it. No other control gets these keys.
//
// The menu titles and tool-bar captions keep the keys they have, and so does a
// caption built with its own key ("&Add Item..."). Run again after captions
// change: the keys it gave are chosen anew.
void AssignAccessKeys(QWidget* window, const QHash<const QWidget*, QChar>& fixedKeys = {});
