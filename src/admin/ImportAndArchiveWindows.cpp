/*
 * Registers, under its class name, a factory for each of the two windows; each factory call builds
 * a new window.
 */
#include "ImportAndArchiveWindows.h"

#include "WindowRegistry.h"
#include "frmArchive.h"
#include "frmImportWizard1.h"

void RegisterImportAndArchiveWindows()
{
    WindowRegistry::registerFactory(QStringLiteral("frmImportWizard1"),
                                    [] { return new frmImportWizard1(); });
    WindowRegistry::registerFactory(QStringLiteral("frmArchive"), [] { return new frmArchive(); });
}
