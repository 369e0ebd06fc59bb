#pragma once

#include <QString>

class QWidget;

// Commands that the list and record windows share: the maker's web pages,
// the user manual, the import error log, and the archive and import wizards.
// The about box is ShowAboutBox (frmAbout.h).

// Each opens its target with its associated program for the window the command
// came from, which shows that it is opening until the desktop's opener answers.
// Open the page; message 910 when that fails.
bool OpenFeedbackPage(QWidget* window, const QString& address);
bool OpenHomePage(QWidget* window, const QString& address);
bool OpenProductUpdatePage(QWidget* window, const QString& address);
bool OpenTechnicalSupportPage(QWidget* window, const QString& address);
// Opens the manual; message 911 when that fails (a missing file included).
bool OpenUserManual(QWidget* window, const QString& path);
// Opens the error log of the import; message 915 when that fails.
bool OpenImportErrorLog(QWidget* window, const QString& path);

// Show the archive wizard (frmArchive) or the import wizard
// (frmImportWizard1) modal. Refused with message 907 or 916 while any window
// besides the calling list is loaded; nothing when no such window is available.
void OpenArchiveWizard();
void OpenImportWizard();
