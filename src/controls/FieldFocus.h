#pragma once

class QWidget;

// Brings the user to a box, as after a value in it was refused: the tab page
// (or any stacked page) that holds it is shown, inner pages too, and the box
// gets the focus with its text selected, so that what is typed replaces it.
void BringToField(QWidget* box);
