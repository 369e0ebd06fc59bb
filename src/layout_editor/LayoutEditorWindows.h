#pragma once

// Registers the layout editor's window factory ("frmLayoutEditor"), by which the
// settings dialog and the document editors open it.
void RegisterLayoutEditor();
