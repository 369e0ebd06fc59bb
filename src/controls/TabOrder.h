#pragma once

#include <QList>

class QToolBar;
class QWidget;

// The order of the keyboard follows the screen.

// The controls under root that Tab can reach, in the order a reader meets them
// on the screen, read from the layouts (so also on pages not shown yet): a grid
// row by row, each row from the left, where cells that span several rows are
// read a column at a time; a box layout or a form in its own order; a frame,
// panel, page or tool bar where it stands, its own controls in turn; a tab
// widget's tabs before its pages. Children that no layout places follow in the
// order they were made.
QList<QWidget*> ReadingOrder(QWidget* root);

// Chains the controls for Tab in the order given.
void ChainTabOrder(const QList<QWidget*>& controls);

// Puts the focus into the first of the controls that takes typing and can
// take it now (a text box, a number or date box or a choice box that can be
// typed in, shown, enabled and not read-only), its text selected so that what
// is typed replaces a proposed value. Nothing when there is none.
void FocusFirstEntryBox(const QList<QWidget*>& controls);

// Puts every button of the tool bar into the Tab order: some of their commands
// are on no menu, and the keyboard must reach them all.
void ReachToolBarByTab(QToolBar* bar);
