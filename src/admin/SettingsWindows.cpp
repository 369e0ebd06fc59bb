/*
 * Registers a factory that makes a new frmOptions dialog for each request by that name.
 */
#include "SettingsWindows.h"

#include "WindowRegistry.h"
#include "frmOptions.h"

void RegisterSettingsWindows()
{
    WindowRegistry::registerFactory(QStringLiteral("frmOptions"), [] { return new frmOptions; });
}
