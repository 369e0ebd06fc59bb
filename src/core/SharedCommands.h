#pragma once

#include <QString>

// Commands that the list and record windows share: the maker's web pages,
// the user manual, the import error log, and the archive and import wizards.
// The about box is ShowAboutBox (frmAbout.h).

// Open the page with its associated program; message 910 when that fails.
bool OpenFeedbackPage(const QString& address);
bool OpenHomePage(const QString& address);
bool OpenProductUpdatePage(const QString& address);
bool OpenTechnicalSupportPage(const QString& address);
// Opens the manual; message 911 when that fails (a missing file included).
bool OpenUserManual(const QString& path);
// Opens the error log of the import; message 915 when that fails.
bool OpenImportErrorLog(const QString& path);

// Show the archive wizard (frmArchive) or the import wizard
// (frmImportWizard1) modal. Refused with message 907 or 916 while any window
// besides the calling list is loaded; nothing when no such window is available.
void OpenArchiveWizard();
void OpenImportWizard();
