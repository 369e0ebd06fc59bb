/*
 * Registers a factory under the name "frmLayoutEditor" that creates a new layout editor window on
 * each call.
 */
#include "LayoutEditorWindows.h"

#include "WindowRegistry.h"
#include "frmLayoutEditor.h"

void RegisterLayoutEditor()
{
    WindowRegistry::registerFactory(QStringLiteral("frmLayoutEditor"),
                                    [] { return new frmLayoutEditor; });
}
