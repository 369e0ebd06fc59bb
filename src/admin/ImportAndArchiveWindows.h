#pragma once

// Makes the import wizard ("frmImportWizard1") and the archive window
// ("frmArchive") known to the window registry, so that the list windows'
// import and archive commands open them. Safe to call more than once.
void RegisterImportAndArchiveWindows();
