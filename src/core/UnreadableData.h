#pragma once

#include "DbResult.h"
#include "OpenDocuments.h"

#include <QString>

class DataControl;

// What windows say of data that could not be read (a damaged page of the file, a failing
// disk): a list cut short says so beside its rows, a command on a list that could not
// be read blames the file and not the list, and a document is used only whole.

// The count text of a list whose rows could not all be read: "116648 invoices could be
// read; the rest of the file is damaged", "No customers could be read; the file is damaged".
QString UnreadRowsText(int rowsRead, const QString& noun, const DbFailure& failure);
// The count text of a list that holds rows which could not be read, after the count:
// "3000 invoices found; some of them cannot be read: the file is damaged".
QString SomeRowsUnreadText(const QString& countText, const DbFailure& failure);
// The count text of a list that shows the rows of a damaged table that could be read,
// while others could not: "2985 invoices could be read; some rows cannot be read: the
// file is damaged".
QString SomeRowsMissingText(int rowsRead, const QString& noun, const DbFailure& failure);
// The count text of a list whose rows could not be sorted: "...; unsorted: shown in the
// order the file holds them".
QString UnsortedRowsText(const QString& countText);
// What a search that met rows it could not read says before the file's trouble: "Some
// invoices could not be read; the search shows those that could.", "The search could not
// be completed." when it shows none; "" when it shows every row it found.
QString SearchTroubleLead(const DataControl& rows, const QString& noun);

// False, after saying why, when rows has no row to work on: when its rows could not be
// read, that failure after "The <subject> cannot be read from the database."; otherwise
// emptyMessage (nothing when it is 0).
bool HasRowsToWorkOn(const DataControl& rows, int emptyMessage, const QString& subject);
// False, after saying why, when row is one of those that could not be read: "The
// <subject> cannot be read from the database.", then the database's message.
bool CheckRowReadable(const DataControl& rows, int row, const QString& subject);

// "invoice" or "quotation", as the texts below name a document of the kind.
QString DocumentWord(OpenDocuments::Kind kind);

// True when the stored invoice or quotation of key can be read whole, or is not there;
// otherwise false after telling that it cannot be <deed> ("opened", "printed") and why:
// "The invoice cannot be printed: its items cannot be read from the database.", then the
// database's message.
bool CheckDocumentReadable(OpenDocuments::Kind kind, const QString& key, const QString& deed);
// What could not be done when <part> of a document cannot be read: "The invoice cannot
// be printed: its print layout cannot be read from the database."
QString DocumentUnreadableText(const QString& document, const QString& deed, const QString& part);
// Tells that the <document> cannot be <deed> because <part> cannot be read:
// DocumentUnreadableText, then the database's message.
void ReportDocumentUnreadable(const QString& document, const QString& deed, const QString& part,
                              const DbFailure& failure);
