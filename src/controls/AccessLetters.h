#pragma once

#include "KeyRule.h"

#include <QChar>
#include <QString>

#include <functional>

class QMenu;

// Access keys: the letter after "&" in a caption ("&&" is a literal "&").

// The access key of a caption in upper case, a null QChar when it has none.
QChar accessKeyOf(const QString& text);

// The position of the first letter of a plain text that fits: at the start of
// a word where one does, else anywhere; -1 for none.
qsizetype accessLetterFor(const QString& plain, const std::function<bool(QChar upper)>& fits);

// The caption of a plain text with its access key on the letter at position at
// (none when at is negative).
QString withAccessKeyAt(const QString& plain, qsizetype at);

// Gives every item of the menu and of its submenus an access key that no
// other item of its menu has. An item built with its own key keeps it; an
// item of the menus' table takes its letter there (MenuLetterOf); the others
// take the first free letter that starts a word, else another free letter.
// Run again after items change: the keys it gave are chosen anew. Only the
// caption changes: commands go by their command text.
void GiveMenuItemsAccessKeys(QMenu* menu);

// Gives the menu's items their keys whenever it is about to open, so that
// items added later have theirs too.
void KeyMenuItemsWhenShown(QMenu* menu);

// A label's access key takes the user to its box with the box's text selected,
// so that what is typed next replaces it, also where the box has the focus
// already: Qt selects the text only when the key moves the focus, and on the
// focused box the key did nothing, what was typed going in at the caret. One
// rule for every box that shows one line: text, number and date boxes, and
// choice boxes whose text can be typed. (A multi-line box keeps its caret, as
// it does when the key moves the focus to it.)
//
// Alt with a letter that no shown, enabled label, button, tab or menu of the
// window takes (a free letter, or one of a page not shown) types nothing into
// any box, nor chooses an entry of a drop-down list: it is a command that
// nothing took, never text. Characters typed with AltGr are typed. (Alt after a dead key:
// ComposedLetters.h.)
//
// A box whose text is selected has it selected again when the menu bar (Alt
// alone, or a menu opened by its key) gives the focus back, unless a command
// changed the text meanwhile: what is typed then replaces it, as before.
KeyRulePtr BoxAccessKeysRule();
