#pragma once

class QWidget;

// Names the parts Qt adds inside controls, which a screen reader finds as
// controls of their own: the edit field of an editable combo box takes the
// combo box's name (its own or its label's), and a tool bar's overflow button
// is "More commands". Call once the window's controls are built and named.
void NameControlParts(QWidget* window);
