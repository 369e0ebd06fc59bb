#pragma once

// What screen readers find of the program's controls where Qt's own view of
// them falls short: a combo box is named by its caption as other inputs are
// (Qt on Linux names it by the text it shows), and a record grid offers only
// the columns the user sees. Install once the application object exists and
// before the first window is built; installing again does nothing.
void InstallAccessibleInterfaces();
