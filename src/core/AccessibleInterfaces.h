#pragma once

// What screen readers find of the program's controls where Qt's own view of
// them falls short: a combo box is named as Qt and GTK name one on Linux (by
// the text it shows, its caption coming through its label) and also gives
// that text as a text, announced when it changes, so that its value is heard;
// a record grid offers only the columns the user sees. Install once the
// application object exists and before the first window is built; installing
// again does nothing.
void InstallAccessibleInterfaces();
