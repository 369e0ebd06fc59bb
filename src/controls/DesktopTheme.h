#pragma once

// The program takes the desktop's platform theme (its fonts, icons, dialogs, button order, key
// bindings) with one exception: Enter and Return press no focused control. GNOME's theme, which
// Qt loads on a GNOME desktop (its GTK theme among them), counts them with Space among the keys
// that press a button, and Qt's check boxes, radio buttons and closed choice boxes then take
// Enter, and a group box takes it from every control inside it: Enter in a dialog never reached
// its default button. Without the theme Enter is the dialog's, as the program's windows expect;
// the push and tool buttons that Enter presses, it presses through ButtonEnterKeyRule alike.
// Called once the application object is there; a second call changes nothing.
void AdoptDesktopTheme();
