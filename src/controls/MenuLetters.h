#pragma once

#include <QChar>
#include <QString>

// The access letter that an item of the program's menu bars takes, by its
// caption as the user reads it (its key, a closing "..." and case aside): one
// table for the menus of every window, so that an item that several menus
// show has one letter in all of them, as File > Print Preview is R in both
// editors and in every list. A null QChar for an item the table leaves to
// the first free letter.
QChar MenuLetterOf(const QString& caption);
