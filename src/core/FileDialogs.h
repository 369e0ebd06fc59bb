#pragma once

#include <QString>

class QWidget;

// The program's file dialogs, asked through MessageService. Each
// returns the chosen full path, or "" when the user cancels or the dialog fails.
// `parent` is the calling window (the active window when null).

// Save dialog "Export data in other format" with an overwrite prompt, the name
// preset to fileNameFrom(defaultName) (an invoice or quotation ID, a list's
// title); filter exportFileFilter(). It starts in saveStartFolder().
QString ShowExportFileDialog(QWidget* parent, const QString& defaultName);

// openMode: open dialog "Open an archived Invoice and Quotation file", the name
// not preset but the last one chosen in it offered again. Otherwise save dialog
// "Save an Archived Invoice and Quotation file" with an overwrite prompt, the
// name preset to defaultName, starting in saveStartFolder(). Filter archiveFileFilter().
QString ShowArchiveFileDialog(QWidget* parent, bool openMode, const QString& defaultName);

// Where the save dialog of an export or an archive starts: the folder of the file last
// chosen in one of them, else the user's documents folder, else the home folder; never a
// folder that holds the program's own files (ProgramFiles::holdsOwnFiles), where a file saved
// would lie among the databases.
QString saveStartFolder();

// Open dialog "Import Data from a CSV (comma delimited) file"; filter csvFileFilter(). It
// starts in the program folder's Db, where the sample lists are, until a file dialog of this
// run has been taken to a folder.
QString ShowCSVFileDialog(QWidget* parent);

// Save dialog "Print to File" of the print dialog's Browse button, without an overwrite
// prompt (Print asks before it replaces a file), the name preset to defaultName (a full path:
// the dialog opens in its folder); filter printFileFilter().
QString ShowPrintFileDialog(QWidget* parent, const QString& defaultName);

// A text (a record's ID) as the name of a file: every character that a file
// name cannot hold on one of the common systems ("/", "\", ":", "*", "?", """,
// "<", ">", "|" and control characters) becomes "-", so "INV/2026/001" gives
// "INV-2026-001".
QString fileNameFrom(const QString& text);

// The filters in Qt's syntax, entries separated by ";;". The export filter adds
// real Word and Excel workbooks, which the report engine writes for those names.
QString exportFileFilter();
QString archiveFileFilter();
QString csvFileFilter();
QString printFileFilter();
